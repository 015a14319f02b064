// The story screen at 1280x720 with a recording from scripts/ fed in as a finger would, for the tests
// that replay a whole reading or a round of touches.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/input_script.h"
#include "scenes/menu_scenes.h"
#include "scenes/story_scene.h"

namespace lawh {

class StoryRecording {
 public:
  // Fails the calling test when the recording cannot be read; script() is then null.
  explicit StoryRecording(const std::string& recordingName) : run_(screen()) {
    const auto path = std::filesystem::path(LAWH_SOURCE_DIR) / "scripts" / recordingName;
    std::string error;
    auto events = readInputScriptFile(path, error);
    if (!events) {
      ADD_FAILURE() << error;
      return;
    }
    registerMenuScenes(run_.engine());
    auto replay = std::make_unique<InputReplay>(std::move(*events));
    script_ = replay.get();
    run_.engine().addInputSource(std::move(replay));
    run_.start(std::string(kStoryScene));
  }

  HeadlessRunner& run() { return run_; }
  InputReplay* script() { return script_; }

 private:
  static HeadlessOptions screen() {
    HeadlessOptions options;
    options.width = 1280;
    options.height = 720;
    return options;
  }

  HeadlessRunner run_;
  InputReplay* script_ = nullptr;  // owned by the engine
};

}  // namespace lawh
