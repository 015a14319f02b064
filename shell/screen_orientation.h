#pragma once

// The app's screen orientation, a component a scene can carry:
//   screen(true)            landscape-left; false: portrait
//   orientationLand()       landscape-left
//   orientationPortrait()   portrait

#include "engine/component.h"

namespace lawh {

class ScreenOrientation : public Component {
 public:
  void screen(bool landscape);
  void orientationLand() { screen(true); }
  void orientationPortrait() { screen(false); }
};

}  // namespace lawh
