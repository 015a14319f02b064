#pragma once

// What the app's loop asks of the device it runs on. The desktop build answers with device_desktop.cpp;
// the web build compiles platform/web/device_browser.cpp in its place, where a browser tab holds the
// loop and the data folder lives in the browser's storage.

#include <filesystem>
#include <functional>
#include <memory>

namespace lawh {

class AppServices;
class FolderChooser;
class Log;

namespace device {

// Where the app keeps its data unless --data says otherwise: $XDG_DATA_HOME/lawh on the desktop,
// /data (kept in IndexedDB) in a browser.
std::filesystem::path dataFolder();
// The browser, disk space, orientation and quitting of this device. `log` must outlive them.
std::unique_ptr<AppServices> appServices(std::filesystem::path dataFolder, Log& log);
// Where a parent's exported pictures go: the desktop's folder dialog; in a browser, which lets a page
// write into no folder of the device, the Pictures folder of the app's own stored data.
std::shared_ptr<FolderChooser> folderChooser(const std::filesystem::path& dataFolder, Log& log);
// Called after the app wrote to its data folder at a commit point: the browser copies the folder to
// its persistent storage (coalesced, off the frame); the desktop's disk needs nothing.
void dataWritten();
// Calls frame() once per displayed frame until it returns false, then finished() once. The desktop
// paces at about 60 frames a second and returns after finished(); a browser paces by its animation
// frames (or as fast as it can with `unpaced`, for replays that measure) and returns at once, since the
// page's event loop runs the frames: whatever the two functions use must outlive the loop.
void runFrames(std::function<bool()> frame, std::function<void()> finished, bool unpaced);

}  // namespace device

}  // namespace lawh
