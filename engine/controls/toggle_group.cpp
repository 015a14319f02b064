/*
 * Holds the enabled toggles as references and enforces the single choice by turning others off
 * through setIsOn, so their listeners run. Turning a toggle off never calls back into the group,
 * which ends the chain.
 */
#include "engine/controls/toggle_group.h"

#include <algorithm>

#include "engine/controls/toggle.h"

namespace lawh {

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (auto& t : toggles_)
    if (Toggle* toggle = t.get()) out.push_back(toggle);
  return out;
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

bool ToggleGroup::anyTogglesOn() const {
  return !activeToggles().empty();
}

void ToggleGroup::setAllTogglesOff() {
  // toggles() returns a copy, so a listener that makes a toggle join or leave does not disturb
  // this loop.
  for (Toggle* t : toggles()) t->setIsOn(false);
}

void ToggleGroup::start() {
  auto on = activeToggles();
  if (on.empty() && !allowSwitchOff && !toggles().empty()) toggles().front()->setIsOn(true);
  // More than one on (set up before they joined): the first stays on.
  if (on.size() > 1) toggleTurnedOn(*on.front());
}

void ToggleGroup::join(Toggle& t) {
  // Joining twice keeps the first place in the order.
  if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(Ref<Toggle>(t));
}

void ToggleGroup::leave(Toggle& t) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::toggleTurnedOn(Toggle& t) {
  for (Toggle* other : toggles())
    if (other != &t) other->setIsOn(false);
}

}  // namespace lawh
