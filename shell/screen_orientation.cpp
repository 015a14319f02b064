/*
 * Turns a landscape-or-portrait choice into an orientation request to the app services.
 */
#include "shell/screen_orientation.h"

#include "engine/app_services.h"
#include "engine/engine.h"

namespace lawh {

void ScreenOrientation::screen(bool landscape) {
  engine().app().setOrientation(landscape ? Orientation::LandscapeLeft : Orientation::Portrait);
}

}  // namespace lawh
