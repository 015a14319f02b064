#pragma once

// The picture chooser "ColoringMain": under the title, a window of two rows of five pictures (the grid
// with SelectColorImage, clipped to the window), paging arrows at its sides, and the loading screen
// with the back button to the main menu. A picture opens the colouring book "ColoringBook" on its
// page; its brush badge opens the painter "Paint". Under the grid, the painter's strip of picture
// sprites (scenes/paint_strip.h) opens the painter too.

#include <string_view>
#include <vector>

namespace lawh {

class Engine;
class Scene;
struct ArtRecipe;

inline constexpr std::string_view kColoringMainScene = "ColoringMain";
inline constexpr std::string_view kPictureTemplate = "ColoringPicture";

void buildColoringMainScene(Scene& scene);
// Registers the picture template and the scene.
void registerColoringMainScene(Engine& engine);

// The pictures the picture chooser draws in code, for the build to paint ahead.
std::vector<ArtRecipe> coloringMainArt();

}  // namespace lawh
