#pragma once

// The story screen in a headless runner, with the steps its tests share: start the story, turn pages
// and read what the sound channels played.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_source.h"
#include "engine/controls/button.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "scenes/menu_scenes.h"
#include "scenes/story_scene.h"
#include "shell/sound_manager.h"
#include "stories/animation_manager.h"
#include "stories/navigate_with_flip.h"

namespace lawh {

struct HeardClip {
  double at;  // seconds from the mark
  std::string clip;
  int channel;
  float volume;
};

class StoryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    registerMenuScenes(run.engine());
    run.start(std::string(kStoryScene));
    run.step();  // the components' start()
  }

  AnimationManager& story() { return *run.find(AnimationManager::kObjectName)->get<AnimationManager>(); }
  NavigateWithFlip& book() { return *run.find("Book")->get<NavigateWithFlip>(); }
  Button& forward() { return *book().BtnBack; }
  Button& backward() { return *book().BtnNext; }

  void startStory() {
    book().StartStory();
    mark();
  }
  // Waits for the lock of the running turn to clear, then turns and waits for the new page's script.
  void turn(bool forwardTurn) {
    ASSERT_TRUE(run.stepUntil([&] { return !book().IsAnimatingThePage; }, 200));
    const int target = book().CurrentSceneIndex + (forwardTurn ? 1 : -1);
    forwardTurn ? book().StartFlipNext() : book().StartFlipBack();
    auto curling = [&] { return book().IsFlipping_Next || book().IsFlipping_Back; };
    ASSERT_TRUE(run.stepUntil(curling, 10));
    ASSERT_TRUE(run.stepUntil([&] { return !curling(); }, 200));  // the new page's script starts here
    ASSERT_EQ(book().CurrentSceneIndex, target);
    mark();
  }
  void turnForwardTo(int pageIndex) {
    while (book().CurrentSceneIndex < pageIndex) turn(true);
  }
  // From now on plays are timed from here (the frame in which the current script started).
  void mark() {
    markTime_ = run.audio().time();
    run.audio().clearEvents();
  }
  // Seconds since the mark, as a script counts them.
  double sinceMark() { return run.audio().time() - markTime_; }
  void stepTo(double scriptSeconds) {
    const int frames = int(std::lround((scriptSeconds - sinceMark()) / HeadlessRunner::kStep));
    ASSERT_GT(frames, 0) << "already past " << scriptSeconds << " s";
    run.step(frames);
  }

  int channelOf(AudioSourceId id) {
    const auto& channels = SoundManager::Instance(run.engine()).Arr_AudioSrc();
    for (std::size_t i = 0; i < channels.size(); ++i)
      if (channels[i] && channels[i]->sourceId() == id) return int(i);
    return -1;
  }
  // The plays since the mark, with their script time, leaving out those `skip` rejects.
  std::vector<HeardClip> heard(const std::function<bool(const HeardClip&)>& skip = {}) {
    std::vector<HeardClip> out;
    for (const auto& e : run.audio().eventsOf(AudioEvent::Kind::Play)) {
      HeardClip h{e.time - markTime_ + HeadlessRunner::kStep, e.clip, channelOf(e.source), e.volume};
      if (!skip || !skip(h)) out.push_back(h);
    }
    return out;
  }

  HeadlessRunner run;

 private:
  double markTime_ = 0;
};

}  // namespace lawh
