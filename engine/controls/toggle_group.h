#pragma once

// Keeps at most one of its toggles on (the toggles join with Toggle::setGroup). Unless
// allowSwitchOff, one toggle is always on once the group starts: the first one when none is.
// Only enabled toggles on active objects count as members.

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool anyTogglesOn() const;
  std::vector<Toggle*> activeToggles() const;  // the members that are on
  std::vector<Toggle*> toggles() const;        // every member, in the order they joined
  // Switches every member off (calling their listeners), even when the group does not allow it.
  void setAllTogglesOff();

  void start() override;

 private:
  friend class Toggle;
  void join(Toggle& t);
  void leave(Toggle& t);
  // `t` turned on: every other member turns off.
  void toggleTurnedOn(Toggle& t);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace lawh
