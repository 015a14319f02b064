#pragma once

// The painter's screen "Paint": a camera, the sound manager, and the object "Painter" with the
// painter (a canvas one pixel wider than the screen, so it paints screen pixels, the chosen picture's
// outline, a pencil per palette colour)
// and the print button with the drawing sound (ScreenShot). The back button loads "ColoringMain".

#include <string_view>

namespace lawh {

class Engine;
class Scene;

inline constexpr std::string_view kPaintScene = "Paint";

void buildPaintScene(Scene& scene);
void registerPaintScene(Engine& engine);

}  // namespace lawh
