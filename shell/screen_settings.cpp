/*
 * Forwards calls from scene components to engine-wide services, two for the orientation and one
 * for touch input.
 */
#include "shell/screen_settings.h"

#include "engine/app_services.h"
#include "engine/engine.h"
#include "engine/input.h"

namespace lawh {

void screenscr::screen(bool landscape) {
  engine().app().setOrientation(landscape ? Orientation::LandscapeLeft : Orientation::Portrait);
}

void testOrientationScr::orientationLand() {
  engine().app().setOrientation(Orientation::LandscapeLeft);
}

void testOrientationScr::orientationPortrait() {
  engine().app().setOrientation(Orientation::Portrait);
}

void DisableSimulateMouseAsTouch::awake() {
  // Set on the engine's input, so it applies beyond this object.
  engine().input().simulateMouseWithTouches = false;
}

}  // namespace lawh
