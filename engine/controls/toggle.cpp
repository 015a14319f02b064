/*
 * Keeps the on state, the check mark and the group in step. A change is stored and shown first,
 * then the group turns the others off, and listeners run last.
 */
#include "engine/controls/toggle.h"

#include "engine/controls/toggle_group.h"

namespace lawh {

void Toggle::setIsOn(bool on) {
  set(on, true);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  set(on, false);
}

void Toggle::set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  showState();
  // A disabled toggle leaves its group alone; onEnable joins it and settles the conflict later.
  if (on && isActiveAndEnabled())
    if (ToggleGroup* g = group()) g->toggleTurnedOn(*this);
  if (notify) onValueChanged.invoke(on);
}

void Toggle::setGroup(ToggleGroup* group) {
  // Leaving first keeps the toggle out of two groups at once.
  if (ToggleGroup* old = this->group()) old->leave(*this);
  group_ = group;
  if (group && isActiveAndEnabled()) {
    group->join(*this);
    if (isOn_) group->toggleTurnedOn(*this);
  }
}

void Toggle::onEnable() {
  if (ToggleGroup* g = group()) {
    g->join(*this);
    if (isOn_) g->toggleTurnedOn(*this);
  }
}

void Toggle::onDisable() {
  Selectable::onDisable();
  if (ToggleGroup* g = group()) g->leave(*this);
}

void Toggle::clicked() {
  ToggleGroup* g = group();
  if (isOn_ && g && !g->allowSwitchOff) return;
  setIsOn(!isOn_);
}

void Toggle::showState() {
  if (UiGraphic* check = graphic.get()) check->setEnabled(isOn_);
}

}  // namespace lawh
