#pragma once

// The parent's account screens on the main menu, on their own canvas above the planets: the profile
// button that opens the addition gate, the welcome panel, the sign-in, sign-up and password-reset forms,
// the profile panel with the children and four progress bars, and the planets' progress bars. Forms read
// right to left: each label stands on the right with its large field to its left.

namespace lawh {

class AdditionGate;
class Object;
class Scene;

// Returns the addition gate in front of the account screens, for the menu's other grown-up actions.
AdditionGate& buildAccountScreens(Scene& scene);
// The addition gate's panel "parentGO" (hidden) over the whole of `canvas`, wired to `gate`.
void buildAdditionGatePanel(Object& canvas, AdditionGate& gate);

}  // namespace lawh
