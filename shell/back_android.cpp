/*
 * Polls the back key every frame; only the key compares the name with "Quit", while Back() loads
 * it as a scene.
 */
#include "shell/back_android.h"

#include "engine/app_services.h"
#include "engine/engine.h"
#include "engine/input.h"

namespace lawh {

void BackAndroid::update() {
  if (!engine().input().backPressed()) return;
  if (ParentLevelName == kQuit)
    engine().app().quit();
  else
    Back();
}

void BackAndroid::Back() {
  engine().loadScene(ParentLevelName);
}

}  // namespace lawh
