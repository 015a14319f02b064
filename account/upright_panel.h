#pragma once

// The school's panels stand upright: shown, the screen turns to portrait; hidden, back to landscape-left.

#include "engine/ref.h"

namespace lawh {

class Engine;
class Object;

void showUprightPanel(Engine& engine, const Ref<Object>& panel, bool shown);

}  // namespace lawh
