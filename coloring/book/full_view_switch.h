#pragma once

// The colouring book's full-screen switch, on a Toggle: while it is on, the page fills the whole
// screen (the palette and the buttons stay over it).

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class ColoringCanvas;

class FullViewSwitch : public Component {
 public:
  Ref<ColoringCanvas> canvas;  // editor field

  void start() override;
  void switched(bool on);
};

}  // namespace lawh
