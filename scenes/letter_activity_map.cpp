// The tracing activity inside the level map's holder: wires the map, its back button and the stage
// selection to each other.
#include "engine/controls/button.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "levels/level_selection.h"
#include "scenes/letter_activity.h"
#include "scenes/level_map_scene.h"
#include "shell/back_navigation.h"

namespace lawh {

void buildLetterActivityForMap(Scene& scene, LevelMapParts& parts) {
  if (!parts.activity) return;
  LetterActivityOptions options;
  options.kind =
      scene.name().find("Num") != std::string::npos ? ActivityKind::Numbers : ActivityKind::Letters;
  for (const char* name : {"Scenery", "StarParticle"})
    if (Object* o = scene.find(name)) options.hideWhileShown.emplace_back(o);
  // The holder says that the activity is missing until one is built into it.
  if (Object* notice = parts.activity->find("ActivityNotReady")) notice->destroy();
  LetterActivityHooks hooks = hooksOf(buildLetterActivity(scene, *parts.activity, options));

  if (LevelSelection* levels = parts.levels) {
    Ref<LevelSelection> map(levels);
    hooks.attachMap([map] { return map ? map->Num_OF_LETTERS : 0; },
                    [map] {
                      if (map) map->CheckAllLevels();
                    });
    levels->selectStage.getallId = hooks.getallId;
    std::vector<Ref<Button>> buttons;
    if (parts.map)
      for (int n = 1; n <= levels->Num_OF_LETTERS; ++n) {
        Object* b = parts.map->findDescendant("Level_" + std::to_string(n));
        buttons.emplace_back(b ? b->get<Button>() : nullptr);
      }
    hooks.setLevelButtons(std::move(buttons));
  }
  if (BackNavigation* back = parts.back) {
    back->activity.ResetScene = hooks.ResetScene;
    back->activity.OnWin = hooks.OnWin;
  }
}

}  // namespace lawh
