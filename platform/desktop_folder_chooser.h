#pragma once

// The desktop's folder dialog: zenity (GNOME and most desktops) or kdialog (KDE), whichever is on the
// PATH, started without a shell and read on a thread of its own, so the frame never waits for the
// parent. Without either, the answer is the pictures folder, at once. The dialog opens in the
// pictures folder.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/folder_chooser.h"

namespace lawh {

class Log;

class DesktopFolderChooser : public FolderChooser {
 public:
  explicit DesktopFolderChooser(Log& log) : log_(log) {}
  std::shared_ptr<FolderChoice> choose(const std::string& title) override;

  // The dialog program's command line for the first of zenity and kdialog on `path` (a PATH value);
  // nullopt when neither is there.
  static std::optional<std::vector<std::string>> dialogCommand(const std::string& path,
                                                               const std::string& title,
                                                               const std::filesystem::path& startIn);

 private:
  Log& log_;
};

}  // namespace lawh
