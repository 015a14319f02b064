/*
 * Makes a sprite act as a button that leads to the painter. Each update sets its collider and
 * sprite by its world x; a press only changes the scale, and the release stores the choice and
 * starts the load.
 */
#include "coloring/open_level.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/settings_store.h"
#include "shell/settings_keys.h"

namespace lawh {

void OpenLevel::update() {
  const bool touchable = std::abs(object().position().x) <= kTouchableHalfWidth;
  for (Collider* c : object().getAll<Collider>()) c->setEnabled(touchable);
  if (SpriteRenderer* sprite = object().get<SpriteRenderer>()) sprite->setEnabled(touchable);
}

void OpenLevel::onTouchDown() {
  object().setLocalScale({kPressedScale, kPressedScale, kPressedScale});
}

void OpenLevel::onTouchUp() {
  object().setLocalScale({1, 1, 1});
  const std::string& name = object().name();
  int number = 0;
  // "12" gives 12 and stores 11, as Painter counts pictures from 0.
  std::from_chars(name.data(), name.data() + name.size(), number);
  SettingsStore& settings = engine().settings();
  settings.setInt(keys::kPaintSelected, number - 1);
  settings.flush();
  if (Object* loading = Loading.get()) loading->setActive(true);
  engine().loadSceneAsync("Paint");
}

}  // namespace lawh
