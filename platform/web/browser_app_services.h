#pragma once

// A browser tab's answers to what the app asks of the device: the data folder (kept in IndexedDB by
// the page), web links in a new tab, the screen kept awake (a wake lock) and turned to landscape where
// the browser lets a page do so, the storage the browser grants the page as free space. A page cannot
// close itself: quit() only ends the app's frames.

#include "engine/app_services.h"

namespace lawh {

class Log;

class BrowserAppServices : public AppServices {
 public:
  BrowserAppServices(std::filesystem::path dataFolder, Log& log) : data_(std::move(dataFolder)), log_(log) {}
  std::filesystem::path persistentDataPath() const override { return data_; }
  void setOrientation(Orientation o) override;
  Orientation orientation() const override { return orientation_; }
  void setNeverSleep(bool neverSleep) override;
  void quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }
  bool openUrl(std::string_view url) override;
  // What the browser's storage estimate leaves of the page's quota (the page asks for it before the
  // app starts and again after every save).
  double freeSpaceMegabytes() const override;

 private:
  std::filesystem::path data_;
  Log& log_;
  Orientation orientation_ = Orientation::LandscapeLeft;
  bool quit_ = false;
};

}  // namespace lawh
