#pragma once

// The addition gate in front of a grown-up action other than the account screens (a web page, a
// delete): the hook the web links and the galleries call. The action runs once a grown-up has typed
// the sum; closing the gate drops it.

#include <functional>

namespace lawh {

class AdditionGate;
class Object;

using AskParent = std::function<void(std::function<void()> action)>;

// Runs nothing once `gate` is gone.
AskParent behindGate(AdditionGate& gate);
// A gate of its own for a screen without the account screens: its panel over the whole of `canvas`,
// drawn above what the canvas holds so far.
AdditionGate& buildParentGate(Object& canvas);

}  // namespace lawh
