#pragma once

// The desktop's answers to what the app asks of the device: the XDG data folder, the system browser
// (xdg-open, started without a shell), free disk space, never-sleep (the screen saver is held off
// while the app runs) and quitting.

#include "engine/app_services.h"

namespace lawh {

class Log;

class DesktopAppServices : public AppServices {
 public:
  DesktopAppServices(std::filesystem::path dataFolder, Log& log) : data_(std::move(dataFolder)), log_(log) {}
  std::filesystem::path persistentDataPath() const override { return data_; }
  void setOrientation(Orientation o) override { orientation_ = o; }
  Orientation orientation() const override { return orientation_; }
  void setNeverSleep(bool neverSleep) override;
  void quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }
  bool openUrl(std::string_view url) override;
  double freeSpaceMegabytes() const override;

  // $XDG_DATA_HOME/lawh, else ~/.local/share/lawh.
  static std::filesystem::path defaultDataFolder();

 private:
  std::filesystem::path data_;
  Log& log_;
  Orientation orientation_ = Orientation::LandscapeLeft;
  bool quit_ = false;
};

}  // namespace lawh
