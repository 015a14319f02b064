#pragma once

// A toggle: a tap flips isOn and calls the onValueChanged listeners with the new state. The check
// mark `graphic` is shown while on. In a ToggleGroup at most one toggle is on; unless the group
// allows switching off, tapping the toggle that is on leaves it on.
// Off by default; set the starting state with setIsOnWithoutNotify.

#include "engine/controls/selectable.h"
#include "engine/controls/ui_event.h"

namespace lawh {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Ref<UiGraphic> graphic;  // the check mark; may be null
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Calls the listeners when the state changes; turning on switches the group's other toggles off.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);

  ToggleGroup* group() const { return group_.get(); }
  // Joins `group` (nullptr: leaves its group). A toggle joining while on switches the others off.
  void setGroup(ToggleGroup* group);

  void onEnable() override;
  void onDisable() override;
  void start() override { showState(); }

 protected:
  void clicked() override;

 private:
  void set(bool on, bool notify);
  void showState();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace lawh
