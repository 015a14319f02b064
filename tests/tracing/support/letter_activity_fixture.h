#pragma once

// A headless run of the "Letter" or "Number" activity as the app builds it (scenes/letter_activity),
// opened straight into a chosen level, with recording usage events and a recording of the progress
// posts, and look-ups of the activity's parts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_source.h"
#include "engine/controls/button.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "platform/usage_events_service.h"
#include "scenes/letter_activity.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"
#include "tracing/letter_controller.h"
#include "tracing/letter_word_animation.h"
#include "tracing/number_word_animation.h"
#include "tracing/select_stage.h"
#include "tracing/tracing_engine.h"

namespace lawh::testing {

struct Post {
  int contentId, progress;
  bool operator==(const Post&) const = default;
};

inline Routine recordPost(std::vector<Post>* posts, int contentId, int progress) {
  posts->push_back({contentId, progress});
  co_return;
}

class LetterActivityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerStandaloneTracingScenes(run.engine());
    events = &UsageEventsService::install(run.engine(), UsageEvents::recording());
  }

  SettingsStore& settings() { return run.engine().settings(); }

  // Loads the scene with "SelectedLevel" = level; the components start on the next frame, so fields
  // may still be changed before step().
  void open(const std::string& scene, int level) {
    settings().setInt(keys::kSelectedLevel, level);
    run.start(scene);
    recordPosts();
  }
  void openLetters(int level) { open("Letter", level); }
  void openNumbers(int level) { open("Number", level); }
  void recordPosts() {
    stages()->postlevel = [this](Engine&, int id, int progress) { return recordPost(&posts, id, progress); };
  }

  LetterController* controller() {
    Object* o = run.engine().find("LetterManager", true);
    return o ? o->get<LetterController>() : nullptr;
  }
  SelectStage* stages() {
    Object* o = run.engine().find("StagesBtns", true);
    return o ? o->get<SelectStage>() : nullptr;
  }
  LetterWordAnimation* letterAnimation() { return controller()->TSScript.get(); }
  NumberWordAnimation* numberAnimation() { return controller()->TSNumScript.get(); }
  TracingEngine* tracing() { return controller()->tracingEngine.get(); }
  Object* letterObject() { return controller()->LetterObj.get(); }
  Button& stageButton(int stage) {
    return *run.engine().find("Btn_" + std::to_string(stage), true)->get<Button>();
  }
  AudioSourceId channel(int i) { return SoundManager::Instance(run.engine()).channel(i)->sourceId(); }
  // Whether the clip resource `path` ("Voices/Letters/12/Elem") was played on channel `ch` later than
  // `since` seconds of game time. Clips are named after their file, so the channel's clip tells levels
  // apart: it must be that resource now.
  bool played(const std::string& path, int ch, double since = -1) {
    const std::string name = path.substr(path.rfind('/') + 1);
    bool named = false;
    for (auto& e : run.audio().eventsOf(AudioEvent::Kind::Play, channel(ch)))
      if (e.clip == name && e.time > since) named = true;
    return named && SoundManager::Instance(run.engine()).channel(ch)->clip() == clip(path);
  }
  AudioClipPtr clip(const std::string& path) { return run.engine().resources().load<AudioClip>(path); }
  // Steps `frames` frames and lists the clips that started on the channels 1 to 5 meanwhile.
  std::vector<AudioClipPtr> stepListening(int frames) {
    std::vector<AudioClipPtr> started;
    SoundManager& sound = SoundManager::Instance(run.engine());
    for (int i = 0; i < frames; ++i) {
      std::vector<std::size_t> before;
      for (int ch = 1; ch <= 5; ++ch)
        before.push_back(run.audio().eventsOf(AudioEvent::Kind::Play, channel(ch)).size());
      run.step();
      for (int ch = 1; ch <= 5; ++ch)
        if (run.audio().eventsOf(AudioEvent::Kind::Play, channel(ch)).size() > before[ch - 1])
          started.push_back(sound.channel(ch)->clip());
    }
    return started;
  }
  // Steps until the letter object shows (the word animation's end); false after maxFrames.
  bool stepUntilGlyphShows(int maxFrames = 60 * 30) {
    return run.stepUntil([&] { return letterObject() && letterObject()->activeSelf(); }, maxFrames);
  }
  // Steps until stage one accepts taps (the entry zoom is over and its instruction has played).
  bool stepUntilStageOne(int maxFrames = 60 * 30) {
    return run.stepUntil(
        [&] {
          TracingEngine* w = tracing();
          return w && w->state().currentStage == TracingEngine::Stage::one &&
                 w->state().currentStatus == TracingEngine::Status::Idle && w->state().tipPlayed1;
        },
        maxFrames);
  }

  HeadlessRunner run;
  UsageEvents* events = nullptr;
  std::vector<Post> posts;
};

}  // namespace lawh::testing
