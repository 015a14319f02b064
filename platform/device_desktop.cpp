/*
 * Supplies the device functions for the desktop: the data folder, services and folder chooser come
 * from the Desktop classes, and runFrames() is a blocking loop paced by SDL's performance counter.
 */
#include <SDL.h>

#include "platform/desktop_app_services.h"
#include "platform/desktop_folder_chooser.h"
#include "platform/device.h"

namespace lawh::device {

std::filesystem::path dataFolder() {
  return DesktopAppServices::defaultDataFolder();
}

std::unique_ptr<AppServices> appServices(std::filesystem::path dataFolder, Log& log) {
  return std::make_unique<DesktopAppServices>(std::move(dataFolder), log);
}

std::shared_ptr<FolderChooser> folderChooser(const std::filesystem::path&, Log& log) {
  return std::make_shared<DesktopFolderChooser>(log);
}

void dataWritten() {}

void runFrames(std::function<bool()> frame, std::function<void()> finished, bool unpaced) {
  const double frequency = double(SDL_GetPerformanceFrequency());
  for (;;) {
    const Uint64 start = SDL_GetPerformanceCounter();
    if (!frame()) break;
    // The software renderer rarely needs the whole 1/60 s.
    const double spent = double(SDL_GetPerformanceCounter() - start) / frequency;
    // Sleeps for what is left of the frame, cut to whole milliseconds: after 4 ms of work, 12.67
    // ms remain and the delay is 12. A frame that took longer gets no delay, and the lost time is
    // not made up.
    if (!unpaced && spent < 1.0 / 60) SDL_Delay(Uint32((1.0 / 60 - spent) * 1000));
  }
  finished();
}

}  // namespace lawh::device
