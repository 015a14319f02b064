#pragma once

// The letter screen ("Letter", 28 levels) and the number screen ("Number", 10 levels): the level map
// and a holder for the tracing activity.
//
//   Main Camera, Scenery, StarParticle     the sky, hills and clouds behind the map; the star burst
//   SoundManager                          the sound manager (shell)
//   CanvasLS/BG                           the map's music loop (PlayBGLoop)
//   CanvasLS/LevelMap/Level_<n>           the level buttons, each with "Open", "Close", "Achieved"
//                                         and its letter or Arabic-Indic digit "Label" (Bounce pops
//                                         them in)
//   CanvasLS/TracingActivity              the tracing activity's holder (hidden until a level is
//                                         chosen); without an activity recipe it only says that the
//                                         activity is not ready
//   CanvasLS/BackBtn                      the back button (BackNavigation)
//   LoadingCanvas/...                     the loading screen (see loading_screen.h)
//   LevelSelection                        the map's component
//
// The activity controller plugs in through a TracingActivityRecipe: it builds the activity under
// parts.activity and wires parts.back->activity (ResetScene, OnWin) and parts.levels->selectStage.

#include <functional>
#include <string_view>
#include <vector>

namespace lawh {

struct ArtRecipe;

class BackNavigation;
class Engine;
class LevelSelection;
class Object;
class Scene;

inline constexpr std::string_view kLetterSceneName = "Letter";
inline constexpr std::string_view kNumberSceneName = "Number";

struct LevelMapParts {
  Object* activity = nullptr;  // "TracingActivity"
  Object* map = nullptr;       // "LevelMap"
  LevelSelection* levels = nullptr;
  BackNavigation* back = nullptr;
};
using TracingActivityRecipe = std::function<void(Scene&, LevelMapParts&)>;

struct LevelMapOptions {
  bool numbers = false;  // digits and the number greeting instead of letters
  int levels = 28;       // buttons on the map (Num_OF_LETTERS)
};

LevelMapParts buildLevelMap(Scene& scene, const LevelMapOptions& options,
                            const TracingActivityRecipe& activity = {});
// Registers "Letter" and "Number"; `activity` (may be empty) fills each scene's activity holder.
void registerLevelMapScenes(Engine& engine, TracingActivityRecipe activity = {});
// The pictures the level maps draw in code, for the build to paint ahead.
std::vector<ArtRecipe> levelMapArt();

}  // namespace lawh
