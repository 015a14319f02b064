#pragma once

// A letter or number screen built by its scene recipe, with the touches and sounds the level map
// tests look at.

#include <optional>
#include <string>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_source.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "levels/level_selection.h"
#include "scenes/level_map_scene.h"
#include "shell/sound_manager.h"

namespace lawh {

class LevelMapFixture {
 public:
  // The scene's name tells the map which it is; `levels` buttons are built.
  LevelMapFixture(bool numbers, int levels) {
    scene = numbers ? "Number" : "Letter";
    run.engine().registerScene(scene, [numbers, levels](Scene& s) { buildLevelMap(s, {numbers, levels}); });
  }

  void open() { run.start(scene); }
  // Opens the screen and waits for its first refresh (2 s) and the buttons' pop-in.
  void openRefreshed() {
    open();
    run.stepSeconds(2.2f);
  }

  LevelSelection& levels() { return *run.engine().findComponent<LevelSelection>(); }
  Object& button(int n) { return *run.engine().find("Level_" + std::to_string(n), true); }
  bool shows(int n, const char* look) { return button(n).find(look)->activeSelf(); }
  void touch(int n) { run.tap(screenRect(button(n)).center()); }
  std::optional<RecordedAudioEvent> lastPlayOn(int channel) {
    return run.audio().lastPlay(SoundManager::Instance(run.engine()).channel(channel)->sourceId());
  }
  int playsOn(int channel) {
    return int(run.audio()
                   .eventsOf(AudioEvent::Kind::Play,
                             SoundManager::Instance(run.engine()).channel(channel)->sourceId())
                   .size());
  }
  float faderAlpha() { return run.engine().find("FaderBG", true)->get<UiGraphic>()->color.a; }
  bool levelStored() { return run.engine().settings().hasKey("SelectedLevel"); }

  std::string scene;
  HeadlessRunner run;
};

}  // namespace lawh
