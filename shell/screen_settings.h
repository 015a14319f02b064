#pragma once

// App-wide screen settings, each a component a scene can carry.
//
//   screenscr.screen(true)                 landscape-left; false: portrait
//   testOrientationScr.orientationLand()   the same two settings under other names
//   DisableSimulateMouseAsTouch            at creation, stops the first touch from also driving the
//                                          pointer, so touch handlers receive only touches

#include "engine/component.h"

namespace lawh {

class screenscr : public Component {
 public:
  void screen(bool landscape);
};

class testOrientationScr : public Component {
 public:
  void orientationLand();
  void orientationPortrait();
};

class DisableSimulateMouseAsTouch : public Component {
 public:
  void awake() override;
};

}  // namespace lawh
