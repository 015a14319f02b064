#include "scenes/all_scenes.h"

#include "scenes/shell_scenes.h"

namespace lawh {

void registerAllScenes(Engine& engine) { registerShellScenes(engine); }

}  // namespace lawh
