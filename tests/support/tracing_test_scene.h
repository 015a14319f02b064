#pragma once

// A scene that holds one letter object and its tracing engine with the objects the engine reaches by
// name, for tests, benchmarks and headless runs of the tracing stages on their own:
//
//   "Main Camera"   orthographic, 9 units up from the centre, looking at the glyph from z = -10
//   "SoundManager"  the shell's sound manager
//   "LetterManager" TracingTestController: the themes, the celebrations, the confetti, the capture
//   "StagesBtns"    TracingTestStageButtons with "Btn_1".."Btn_3"; flight starts "bezePlace1".."3"
//   "Tiks"          the markers' parent
//   "AniScriptObj"  TracingTestWordAnimation
//   the letter object of the level, at the tracing place (0, 0, 4), with the answer list given
//
// The stand-ins hold only what the tracing engine reads (the theme lists, colour tables, buttons) and
// record what it asks of them; they do none of the work of the activity controller, the stage
// selection or the word animation (stages are entered by calling the engine, as the stage selection
// would). The theme draws use the shuffle bags of the activity (ThemeBag).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "tracing/activity_links.h"
#include "tracing/glyph_data.h"
#include "tracing/theme_bag.h"

namespace lawh {

class Engine;
class Scene;
class SpriteRenderer;
class Text;
class UiImage;
class TracingEngine;

struct TracingTestSceneOptions {
  GlyphKind kind = GlyphKind::Letter;
  int level = 5;                      // also stored as "SelectedLevel"
  std::vector<int> answer{1, 2, -1};  // what the activity controller gives the engine (SetAnswerArr)
  std::optional<Glyph> glyph;         // a glyph of its own instead of the level's glyph file
  bool testLetter = false;            // the controller's TEST_LETTER (path authoring mode)
};

// Themes without a celebration, so a stage can finish without one.
inline constexpr int kStageOneThemeWithoutCelebration = 6;
inline constexpr int kStageTwoThemeWithoutCelebration = 11;

class TracingTestController : public Component, public LetterControllerLink {
 public:
  ThemeBag bag;
  Ref<SpriteRenderer> BGImage;
  std::vector<Color> BG_ColorS2 = defaultBG_ColorS2();
  Ref<Text> SuccessMessage;
  // Recorded requests.
  int stageOneRequests = 0;
  std::vector<std::string> praiseShown;

  int GetRandomNum_S1() override;
  int GetRandomNum_S2() override;
  void ChangeBG(int randNum) override;
  void StartStageOne() override { ++stageOneRequests; }
  void ShowSuccessMessage(std::string_view text) override;
};

class TracingTestStageButtons : public Component, public StageSelectionLink {
 public:
  std::vector<int> pulsesStarted;
  void StartStageButtonPulse(int stage) override { pulsesStarted.push_back(stage); }
};

class TracingTestWordAnimation : public Component, public WordAnimationLink {
 public:
  std::vector<int> voicesPlayed;
  void PlayVoice(int num) override { voicesPlayed.push_back(num); }
};

// Shows the colour of the stage selection's BGImage2 on the board sprite of its object.
class TracingTestBoard : public Component {
 public:
  Ref<UiImage> source;
  void lateUpdate() override;
};

void buildTracingTestScene(Scene& scene, const TracingTestSceneOptions& options);
// Registers a scene named `name` built with `options`.
void registerTracingTestScene(Engine& engine, std::string name, TracingTestSceneOptions options);

// The letter object's engine in the loaded scenes, or nullptr.
TracingEngine* findTracingEngine(Engine& engine);

}  // namespace lawh
