#pragma once

// The scene pass of the renderer: sprites, lines, trails, particles and text meshes as a camera sees
// them.

#include <vector>

#include "platform/sdl_render_canvas.h"

namespace lawh {

class Camera;
class Component;
class Engine;

namespace raster {

struct SceneItem {
  enum class Kind { Sprite, Line, Trail, Particles, Text };
  Kind kind;
  Component* component;
  int sortingOrder;
  int layer;
};

// The visible scene renderers of the loaded scenes in drawing order: by sorting order, ties in scene
// order.
std::vector<SceneItem> collectSceneItems(Engine& engine);

// Fills the camera's viewport with its background colour, opaque.
void clearView(FrameCanvas& canvas, const Camera& camera);

// Draws the items on the camera's culling layers, projected by the camera into its viewport.
void drawScene(FrameCanvas& canvas, const Camera& camera, const std::vector<SceneItem>& items);

}  // namespace raster
}  // namespace lawh
