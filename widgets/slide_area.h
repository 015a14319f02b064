#pragma once

// The drag surface of a circular list: hands its drags to the list's controller.

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace lawh {

class CircularListController;

class SlideArea : public Component, public PointerHandler {
 public:
  Ref<CircularListController> controller;

  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;
};

}  // namespace lawh
