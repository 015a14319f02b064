/*
 * Sends the button's click and the back key down one path, open(), which resets the selected page
 * in the ColoringKit before it asks for the scene.
 */
#include "coloring/book/open_scene_button.h"

#include "coloring/book/coloring_kit.h"
#include "engine/controls/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"

namespace lawh {

void OpenSceneButton::start() {
  if (Button* button = object().get<Button>()) button->onClick.add(*this, &OpenSceneButton::open);
}

void OpenSceneButton::update() {
  if (engine().input().backPressed()) open();
}

void OpenSceneButton::open() {
  ColoringKit::of(engine()).selectedPage.reset();
  engine().loadScene(scene);
}

}  // namespace lawh
