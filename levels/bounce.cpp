/*
 * Hides the object on awake, then on start queues one delayed tween that brings it back: with the
 * default speed, number 14 waits 14 x 1.2 / 28 + 0.3 = 0.9 s.
 */
#include "levels/bounce.h"

#include <charconv>
#include <string_view>

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "shell/sound_manager.h"

namespace lawh {

namespace {

// "Level_12" gives 12; without digits after the first underscore from_chars leaves n at 0.
int numberInName(std::string_view name) {
  auto cut = name.find('_');
  if (cut == std::string_view::npos) return 0;
  std::string_view piece = name.substr(cut + 1);
  int n = 0;
  std::from_chars(piece.data(), piece.data() + piece.size(), n);
  return n;
}

}  // namespace

void Bounce::awake() {
  object().setLocalScale({0, 0, 0});
}

void Bounce::start() {
  engine()
      .tweens()
      .scale(object(), Vec3::one(), kPopSeconds)
      .setEase(Ease::OutBounce)
      .setDelay(delayFor(numberInName(object().name())))
      .onStart(object(), [](Object& o) {
        auto* sound = o.get<AudioSource>();
        if (sound && !SoundManager::Instance(o.engine()).isSoundMuted) sound->play();
      });
}

}  // namespace lawh
