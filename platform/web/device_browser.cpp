// The device in a browser tab: the frames run from the page's event loop (emscripten's main loop), and
// the data folder is an IndexedDB-backed file system that the page mounted and loaded before main().

#include <emscripten.h>

#include "platform/device.h"
#include "platform/fixed_folder_chooser.h"
#include "platform/web/browser_app_services.h"

namespace lawh::device {
namespace {

struct Frames {
  std::function<bool()> frame;
  std::function<void()> finished;
  bool first = true;
};

void runOne(void* state) {
  auto* frames = static_cast<Frames*>(state);
  const bool more = frames->frame();
  EM_ASM({ Module.lawhFrames = (Module.lawhFrames || 0) + 1; });  // what a page or a test waits on
  if (frames->first) {
    frames->first = false;
    EM_ASM({
      if (Module.lawhFirstFrame) Module.lawhFirstFrame();
    });
  }
  if (more) return;
  emscripten_cancel_main_loop();
  frames->finished();
  delete frames;
  EM_ASM({
    if (Module.lawhFramesFinished) Module.lawhFramesFinished();
  });
}

}  // namespace

std::filesystem::path dataFolder() {
  return "/data";
}

std::unique_ptr<AppServices> appServices(std::filesystem::path dataFolder, Log& log) {
  return std::make_unique<BrowserAppServices>(std::move(dataFolder), log);
}

std::shared_ptr<FolderChooser> folderChooser(const std::filesystem::path& dataFolder, Log&) {
  return std::make_shared<FixedFolderChooser>(dataFolder / "Pictures");
}

void dataWritten() {
  EM_ASM({
    if (Module.lawhPersist) Module.lawhPersist();
  });
}

void runFrames(std::function<bool()> frame, std::function<void()> finished, bool unpaced) {
  emscripten_set_main_loop_arg(runOne, new Frames{std::move(frame), std::move(finished)}, 0, false);
  if (unpaced) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
}

}  // namespace lawh::device
