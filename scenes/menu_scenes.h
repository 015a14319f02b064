#pragma once

// Registers the screens of the menu and the level maps: "MainMenu" (replacing the shell's plain one,
// so call it after registerShellScenes), "Letter", "Number", the story "StoriesTest", the colouring
// screens "ColoringMain", "ColoringBook" and "Paint", and the galleries "MyLetters", "MyNumbers" and
// "MyPaints". `tracingActivity` (may be empty) fills the letter and number
// screens' activity.

#include "scenes/level_map_scene.h"

namespace lawh {

class Engine;

void registerMenuScenes(Engine& engine, TracingActivityRecipe tracingActivity = {});

}  // namespace lawh
