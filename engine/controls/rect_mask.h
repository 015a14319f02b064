#pragma once

// Clips its object's UI below it to the object's screen rectangle: graphics draw only inside it and
// take touches only there (a scroll view's rows scrolled out of view can be neither seen nor tapped).

#include "engine/component.h"

namespace lawh {

class RectMask : public Component {};

}  // namespace lawh
