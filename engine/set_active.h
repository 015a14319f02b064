#pragma once

// Shows or hides the object a Ref holds, when there is one: editor fields may be left empty, and the
// object may have been destroyed since.

#include "engine/object.h"
#include "engine/ref.h"

namespace lawh {

inline void setActive(const Ref<Object>& object, bool active) {
  if (Object* o = object.get()) o->setActive(active);
}

}  // namespace lawh
