#pragma once

// A folder chooser without a dialog: answers every question at once with the same folder, or as a
// cancel when it holds none. Headless runs put pictures in the pictures folder this way; tests use it
// to play the parent. Remembers what it was asked.

#include <string>
#include <vector>

#include "platform/folder_chooser.h"

namespace lawh {

class FixedFolderChooser : public FolderChooser {
 public:
  explicit FixedFolderChooser(FolderChoice::Answer folder) : folder_(std::move(folder)) {}
  std::shared_ptr<FolderChoice> choose(const std::string& title) override {
    asked_.push_back(title);
    return FolderChoice::answered(folder_);
  }
  const std::vector<std::string>& asked() const { return asked_; }

 private:
  FolderChoice::Answer folder_;
  std::vector<std::string> asked_;
};

}  // namespace lawh
