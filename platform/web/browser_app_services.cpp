/*
 * Passes the app's wishes to the browser through small JavaScript functions. Orientation and wake
 * lock are requests without an answer: a browser that lacks the feature or turns the request down
 * is passed over silently, and the C++ side is not told.
 */
#include "platform/web/browser_app_services.h"

#include <emscripten.h>

#include <string>

#include "engine/log.h"

// clang-format off
EM_JS(void, lawh_lock_orientation, (int landscape), {
  const orientation = screen.orientation;
  if (orientation && orientation.lock) orientation.lock(landscape ? "landscape" : "portrait").catch(() => {});
});
EM_JS(void, lawh_keep_awake, (int awake), {
  if (!awake) {
    if (Module.lawhWakeLock) Module.lawhWakeLock.release();
    Module.lawhWakeLock = null;
    return;
  }
  if (navigator.wakeLock)
    navigator.wakeLock.request("screen").then((lock) => { Module.lawhWakeLock = lock; }).catch(() => {});
});
EM_JS(void, lawh_open_tab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
// Gives 0 until a number has been stored in Module.lawhFreeMegabytes.
EM_JS(double, lawh_free_megabytes, (), { return Module.lawhFreeMegabytes || 0; });
// clang-format on

namespace lawh {

void BrowserAppServices::setOrientation(Orientation o) {
  // Stored whatever the browser does, so orientation() reports what was last asked for, not how
  // the screen is turned.
  orientation_ = o;
  lawh_lock_orientation(o == Orientation::LandscapeLeft);
}

void BrowserAppServices::setNeverSleep(bool neverSleep) {
  lawh_keep_awake(neverSleep);
}

bool BrowserAppServices::openUrl(std::string_view url) {
  if (!isWebAddress(url)) {
    log_.write("refused to open a non-web address");
    return false;
  }
  // A "noopener" tab gives no handle back, so whether it opened cannot be told.
  lawh_open_tab(std::string(url).c_str());
  return true;
}

double BrowserAppServices::freeSpaceMegabytes() const {
  return lawh_free_megabytes();
}

}  // namespace lawh
