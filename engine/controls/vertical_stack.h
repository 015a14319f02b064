#pragma once

// Lays out the active children of its object one under the other from the top, each as wide as the
// object (less the padding) and as tall as its own RectTransform says, `spacing` apart, every late
// update; then makes the object as tall as they are (the content of a scroll view that grows with its
// list). Children being destroyed are left out. Sizes in the object's RectTransform units.

#include "engine/component.h"
#include "engine/controls/grid_layout.h"

namespace lawh {

class VerticalStack : public Component {
 public:
  float spacing = 0;
  Padding padding;

  void lateUpdate() override { layout(); }
  // Places the children now (a caller that scrolls to the end needs the new height at once).
  void layout();
};

}  // namespace lawh
