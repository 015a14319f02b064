#pragma once

// On a Button of the colouring book: a tap makes `page` the canvas's page (the next or the previous
// picture, say).

#include "coloring/book/coloring_page.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class ColoringCanvas;

class SetPageButton : public Component {
 public:
  // --- editor fields ---
  ColoringPage page;
  Ref<ColoringCanvas> canvas;

  void start() override;
  void setPage();
};

}  // namespace lawh
