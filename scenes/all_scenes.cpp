#include "scenes/all_scenes.h"

#include "scenes/letter_activity.h"
#include "scenes/menu_scenes.h"
#include "scenes/shell_scenes.h"

namespace lawh {

void registerAllScenes(Engine& engine) {
  registerShellScenes(engine);
  registerLetterActivityTemplates(engine);
  registerMenuScenes(engine, buildLetterActivityForMap);  // replaces the shell's plain "MainMenu"
}

}  // namespace lawh
