#pragma once

// The chooser's strip of pictures for the painter, under its grid: the pictures as world sprites "1"
// to "29" (OpenLevel, on a PictureStrip) on an orange shelf, seen through a camera of their own that
// draws the middle half of the screen's width (HalfWidthCamera), five to a page, with round arrows
// beside the shelf. A picture in the middle opens the painter "Paint" on it, behind "Loading".

#include <vector>

namespace lawh {

class Scene;
struct ArtRecipe;

inline constexpr int kPaintStripLayer = 9;  // only the strip's camera draws and touches it

void buildPaintStrip(Scene& scene);

// The pictures the strip draws in code, for the build to paint ahead.
std::vector<ArtRecipe> paintStripArt();

}  // namespace lawh
