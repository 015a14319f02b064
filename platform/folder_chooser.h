#pragma once

// Asking the parent for a folder to put a picture in. The answer comes off the frame (a desktop
// dialog may stay open a long time): a FolderChoice is awaited like any AsyncOperation and then
// holds the folder, or none when the parent cancelled. The app provides its chooser to the engine
// (engine.provide<FolderChooser>); DesktopFolderChooser shows the desktop's dialog, FixedFolderChooser
// answers at once (headless runs and tests).

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/async_operation.h"

namespace lawh {

class FolderChoice : public AsyncOperation {
 public:
  using Answer = std::optional<std::filesystem::path>;

  // Already answered.
  static std::shared_ptr<FolderChoice> answered(Answer folder);
  // Answered when `answer` is ready.
  static std::shared_ptr<FolderChoice> pending(std::future<Answer> answer);

  bool isDone() const override;
  void waitUntilDone() const override;
  // Once done: the chosen folder; nullopt when cancelled (or not done yet).
  Answer folder() const;

 private:
  std::shared_future<Answer> answer_;
};

class FolderChooser {
 public:
  virtual ~FolderChooser() = default;
  // `title`: what the dialog asks, shown to the parent.
  virtual std::shared_ptr<FolderChoice> choose(const std::string& title) = 0;
};

}  // namespace lawh
