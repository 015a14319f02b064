#pragma once

// Small builders the scene recipes share: canvases, screen-space boxes, images, picture and text buttons
// and Arabic texts.
// Positions and sizes are canvas units (the canvases scale a 1920 x 1080 layout to the screen).

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/math.h"

namespace lawh {

class Button;
class Camera;
class Object;
class Scene;
class Text;
class UiImage;
struct ArtRecipe;
struct Sprite;

// The scene's orthographic "Main Camera" (tag "MainCamera") at z = -10, `halfHeight` world units from
// the centre to the top edge, clearing to `background`.
Camera& addMainCamera(Scene& scene, float halfHeight, Color background);
// The scene's perspective "Main Camera" (tag "MainCamera") at `position` looking at `target`,
// `fieldOfView` degrees from the bottom edge to the top, clearing to `background`.
Camera& addMainCamera(Scene& scene, Vec3 position, Vec3 target, float fieldOfView, Color background);
// Makes `holder` the scene's perspective main camera (tag "MainCamera"), looking along its forward axis,
// for a camera that belongs under another object.
Camera& addMainCamera(Object& holder, float fieldOfView, Color background);
// An audio clip resource (null, with one log line, when it is missing).
AudioClipPtr loadClip(Scene& scene, std::string_view resource);

// A root object with a Canvas drawn at `sortingOrder`.
Object& makeCanvas(Scene& scene, std::string name, int sortingOrder);
// A child whose pivot sits at `anchor` (fractions of the parent) moved by `position`, `size` big.
Object& uiBox(Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// A child covering its parent.
Object& uiFill(Object& parent, std::string name);
UiImage& addImage(Object& o, std::shared_ptr<Sprite> sprite, Color color = Color::white(),
                  bool touchable = false);
// A button `size` big showing `art` (painted by the build; see shell/art_shelf.h) over its whole box,
// which takes the touches.
Button& artButton(Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                  const ArtRecipe& art);
// A button `size` big filled with `colour`, its `words` in white at `fontSize`, centred on it (a child
// "Text").
Button& textButton(Object& parent, std::string name, std::string_view words, Vec2 anchor, Vec2 position,
                   Vec2 size, Color colour, int fontSize);
// A text showing `logical` (as typed) shaped for display, right to left where Arabic.
Text& addArabicText(Object& o, std::string_view logical, int fontSize, Color color = Color::white());

}  // namespace lawh
