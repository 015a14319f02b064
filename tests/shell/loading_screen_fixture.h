#pragma once

// A scene with the sound manager and the loading screen, for the tests of the balloons: open() stores
// the activity (when given), shows the balloons parent so its spawner starts, and steps one frame.

#include <optional>
#include <string>

#include "engine/audio/recording_audio_backend.h"
#include "engine/controls/image.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "scenes/loading_screen.h"
#include "scenes/shell_scenes.h"
#include "shell/balloon.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"
#include "shell/stars_controller.h"

namespace lawh {

class LoadingScreenFixture {
 public:
  LoadingScreenFixture() {
    run.engine().registerScene("Loading", [](Scene& s) {
      buildSoundManager(s);
      buildLoadingScreen(s, {});
    });
    run.start("Loading");
    run.stepSeconds(1);  // past the opening fade
  }

  void open(std::optional<std::string> activity) {
    if (activity) run.engine().settings().setString(keys::kLoadingAnimToPlay, *activity);
    balloons().setActive(true);
    run.step();
  }

  Object& balloons() { return *run.engine().find("Balloons", true); }
  template <class B>
  B& balloon(int i) {
    return *balloons().child(i)->get<B>();
  }
  // Puts balloon `i` in the middle of the screen and sends the others far below it.
  template <class B>
  B& alone(int i) {
    for (int k = 0; k < balloons().childCount(); ++k) {
      auto* b = balloons().child(k)->get<Balloon>();
      const float x = k == i ? 0.0f : -900.0f, y = k == i ? 0.0f : -5000.0f;
      b->StartX = x;
      b->setPosition({x, y});
    }
    return balloon<B>(i);
  }
  Vec2 centreOf(const Object& o) { return screenRect(o).center(); }
  int popsHeard() {
    int pops = 0;
    for (const auto& e : run.audio().eventsOf(AudioEvent::Kind::Play)) pops += e.clip == "BalloonPop";
    return pops;
  }

  HeadlessRunner run;
};

}  // namespace lawh
