#include "shell/keep_in_all_scenes.h"

#include "engine/engine.h"
#include "engine/object.h"

namespace lawh {

void KeepInAllScenes::start() {
  // Objects already being destroyed are not counted, so of two copies made together one survives.
  if (engine().findAllWithTag(Tag).size() < 2) {
    object().dontDestroyOnLoad();
  } else {
    object().destroy();
  }
}

}  // namespace lawh
