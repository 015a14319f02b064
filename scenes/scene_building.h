#pragma once

// Small builders the scene recipes share: canvases, screen-space boxes, images and Arabic texts.
// Positions and sizes are canvas units (the canvases scale a 1920 x 1080 layout to the screen).

#include <memory>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace lawh {

class Object;
class Scene;
class Text;
class UiImage;
struct Sprite;

// A root object with a Canvas drawn at `sortingOrder`.
Object& makeCanvas(Scene& scene, std::string name, int sortingOrder);
// A child whose pivot sits at `anchor` (fractions of the parent) moved by `position`, `size` big.
Object& uiBox(Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// A child covering its parent.
Object& uiFill(Object& parent, std::string name);
UiImage& addImage(Object& o, std::shared_ptr<Sprite> sprite, Color color = Color::white(),
                  bool touchable = false);
// A text showing `logical` (as typed) shaped for display, right to left where Arabic.
Text& addArabicText(Object& o, std::string_view logical, int fontSize, Color color = Color::white());

}  // namespace lawh
