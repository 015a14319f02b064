#pragma once

// What the app asks of the device: the data folder, orientation, sleep, quitting and the browser.
// The desktop implementation lives in platform/; HeadlessAppServices records every call for tests.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lawh {

enum class Orientation { LandscapeLeft, Portrait };

class AppServices {
 public:
  virtual ~AppServices() = default;
  virtual std::filesystem::path persistentDataPath() const = 0;
  virtual void setOrientation(Orientation o) = 0;
  virtual Orientation orientation() const = 0;
  virtual void setNeverSleep(bool neverSleep) = 0;
  virtual void quit() = 0;
  virtual bool quitRequested() const = 0;
  // Opens an http or https address in the system browser; anything else is refused (returns false).
  virtual bool openUrl(std::string_view url) = 0;
  // Free space of the file system that holds the data folder, in megabytes.
  virtual double freeSpaceMegabytes() const = 0;
};

// True for "http://..." and "https://..." addresses without spaces or control characters.
bool isWebAddress(std::string_view url);

class HeadlessAppServices : public AppServices {
 public:
  explicit HeadlessAppServices(std::filesystem::path dataFolder) : data_(std::move(dataFolder)) {}
  std::filesystem::path persistentDataPath() const override { return data_; }
  void setOrientation(Orientation o) override { orientation_ = o; }
  Orientation orientation() const override { return orientation_; }
  void setNeverSleep(bool neverSleep) override { neverSleep_ = neverSleep; }
  void quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }
  bool openUrl(std::string_view url) override;
  double freeSpaceMegabytes() const override { return freeSpace_; }

  // Test controls and observations.
  bool neverSleep() const { return neverSleep_; }
  const std::vector<std::string>& openedUrls() const { return opened_; }
  void setFreeSpaceMegabytes(double mb) { freeSpace_ = mb; }

 private:
  std::filesystem::path data_;
  Orientation orientation_ = Orientation::LandscapeLeft;
  bool neverSleep_ = false, quit_ = false;
  double freeSpace_ = 1024;
  std::vector<std::string> opened_;
};

}  // namespace lawh
