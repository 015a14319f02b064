#pragma once

// A button: calls its click listeners when it is tapped (pressed and released over it) while
// interactable. Presses on a button never reach the scene's colliders, interactable or not.
//
//   auto& b = object.add<Button>();
//   b.onClick.add(*this, &Owner::pressed);                 // runs while this component lives
//   Connection c = b.onClick.connect([&] { ... });        // runs while c lives

#include "engine/controls/selectable.h"
#include "engine/controls/ui_event.h"

namespace lawh {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

 protected:
  void clicked() override { onClick.invoke(); }
};

}  // namespace lawh
