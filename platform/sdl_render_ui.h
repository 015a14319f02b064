#pragma once

// The screen-space passes of the renderer: the UI (images, raw images, texts) and the immediate-mode GUI.

#include <vector>

#include "engine/render/gui.h"
#include "platform/sdl_render_canvas.h"

namespace lawh {

class Engine;

namespace raster {

// The engine's UI graphics in the UI's draw order.
void drawUi(FrameCanvas& canvas, Engine& engine);
// The GUI's draws in the order given (GUI pixels are target pixels).
void drawGui(FrameCanvas& canvas, const std::vector<GuiDraw>& draws);

}  // namespace raster
}  // namespace lawh
