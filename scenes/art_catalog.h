#pragma once

// Every picture the app's scenes draw in code, each once. The build paints them all into the asset
// folder's Art/ (tools/generate_art), the app reads them from there (shell/art_shelf.h) and preloads
// them while the splash plays, so no screen paints pixels on the frame thread.

#include <vector>

namespace lawh {

struct ArtRecipe;

std::vector<ArtRecipe> artCatalog();

}  // namespace lawh
