#pragma once

// The tracing activity of the "Letter" and "Number" screens, built under a given parent (the level
// map's activity holder, or a scene of its own until the map takes it):
//
//   ActivityWorld                          the activity's world, a scene root (no canvas may draw over
//                                          it) shown and hidden with the activity, seen by its camera:
//     ActivityCamera                       perspective, looking down +z from (0, 0, -20)
//     BG                                   the backdrop (SelectStage.BG_1..3, LetterController colours)
//     Board                                the board behind the glyph, tinted per theme (BGImage2)
//     AnimalParent/AnimalImage             the picture holder (tap collider; PlayImgVoice on letters)
//     AniScriptObj                         LetterWordAnimation or NumberWordAnimation; titles are cloned
//     under it TxtWord, TxtLetter, Target_1, Target_2 Tiks, bezePlace1..3                  the markers'
//     parent and their flight starts (by the buttons) CelebrationObj/Celeb<s>_<t>, HappyParticle2,
//     HappyParticle3, SaveShot (the picture of the
//                                          finished glyph)
//     LetterManager                        LetterController
//   <parent>/ActivityCanvas (UI)
//     StagesBtns/Btn_1..Btn_3              SelectStage; large stage buttons with locked, open and
//                                          pulsing looks, each with its ToolTip
//     SelectedStar, BtnNextLevel, BtnReplay, BtnBackLevel, SuccessMessage, winPanl (the way on once
//     stage three is finished), FlashBG, PopUp, BlackScreen
//
// The activity runs the level stored under "SelectedLevel" each time it is shown (LetterController).
// While it is shown, the scene's other cameras and the objects in `hideWhileShown` are switched off.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/ref.h"

namespace lawh {

class Button;
class Engine;
class LetterController;
class Object;
class Scene;
class SelectStage;
struct LevelMapParts;
struct ArtRecipe;

enum class ActivityKind { Letters, Numbers };

struct LetterActivity {
  Ref<Object> world, canvas;
  Ref<LetterController> controller;
  Ref<SelectStage> stages;
};

struct LetterActivityOptions {
  ActivityKind kind = ActivityKind::Letters;
  std::vector<Ref<Object>> hideWhileShown;  // the level map's scenery, say
};

// Registers the templates the activity clones (letter objects, word pictures and titles, tracing
// templates); idempotent.
void registerLetterActivityTemplates(Engine& engine);

LetterActivity buildLetterActivity(Scene& scene, Object& parent, const LetterActivityOptions& options);

// What the level map and its back button reach of a built activity, as plain calls.
struct LetterActivityHooks {
  std::function<void()> ResetScene, OnWin;  // LetterController's
  std::function<void()> getallId;           // SelectStage's
  // The map's level count and refresh (LetterController.lvlSel) and its level buttons, in level order
  // (SelectStage.LevelButtons).
  std::function<void(std::function<int()> levelCount, std::function<void()> refresh)> attachMap;
  std::function<void(std::vector<Ref<Button>> levelButtons)> setLevelButtons;
};
LetterActivityHooks hooksOf(const LetterActivity& activity);

// Builds the activity into the level map's holder and wires the map, its back button and the stage
// selection to each other (a TracingActivityRecipe for registerLevelMapScenes).
void buildLetterActivityForMap(Scene& scene, LevelMapParts& parts);

// Until the level map carries the activity: "Letter" and "Number" open straight into the level
// stored under "SelectedLevel" (1 when none is stored).
void registerStandaloneTracingScenes(Engine& engine);
// The pictures the letter activity draws in code, for the build to paint ahead.
std::vector<ArtRecipe> letterActivityArt();

}  // namespace lawh
