#pragma once

// The colouring book "ColoringBook": the page of the kit's selected picture in the drawing area (the
// left of the screen), the palette of sixteen colours and the eraser on the right, undo, the arrows to
// the previous and the next picture, the full-screen switch, and the way back to "ColoringMain".

#include <string_view>
#include <vector>

namespace lawh {

class Engine;
class Scene;
struct ArtRecipe;

void buildColoringBookScene(Scene& scene);
void registerColoringBookScene(Engine& engine);

// The pictures the colouring book draws in code, for the build to paint ahead.
std::vector<ArtRecipe> coloringBookArt();

}  // namespace lawh
