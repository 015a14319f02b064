/*
 * Gives a sprite press feedback and opens a scene on release; both handlers go through look, so
 * scale and picture change together.
 */
#include "shell/start_game.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"

namespace lawh {

void StartGame::onTouchDown() {
  look(kPressedScale, down);
}

void StartGame::onTouchUp() {
  look(1, up);
  engine().loadScene(levelName);
}

void StartGame::look(float scale, const std::shared_ptr<Sprite>& sprite) {
  object().setLocalScale({scale, scale, scale});
  // Without a renderer only the scale changes.
  if (auto* renderer = object().get<SpriteRenderer>()) renderer->sprite = sprite;
}

}  // namespace lawh
