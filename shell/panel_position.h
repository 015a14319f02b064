#pragma once

// The local x of a sliding panel: its anchored x on a screen (UI) object, its local position's x on
// a scene object; and a tween of it.

#include "engine/easing.h"

namespace lawh {

class Object;
class Tween;

float panelX(const Object& panel);
void setPanelX(Object& panel, float x);
Tween& slidePanelX(Object& panel, float to, float seconds, Ease ease);

}  // namespace lawh
