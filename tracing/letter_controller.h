#pragma once

// The activity controller of the letter and number tracing screens (`LetterController`, on the scene
// object "LetterManager"). Each time its object becomes active it runs the level stored under
// "SelectedLevel": it clones the level's letter object, sets the word and glyph texts, gives the
// tracing engine the level's answer list and starts the word animation, which leads into stage one.
// It serves the next, previous and replay buttons, tears a level down, draws the stage themes from
// shuffle bags, colours the background per theme, shows the stage tooltips, and owns the glyph tables.
// The same component serves "Letter" and "Number"; a scene whose name contains "Num" is the number one.
//
// Editor fields are filled after the component is added: the buttons are wired and the first level
// shown at start(); later showings come with onEnable().

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "tracing/activity_links.h"
#include "tracing/level_answers.h"
#include "tracing/level_map_link.h"
#include "tracing/theme_bag.h"

namespace lawh {

class Button;
class NumberWordAnimation;
class Object;
class SelectStage;
class SpriteRenderer;
class Text;
class TextMesh;
class LetterWordAnimation;
class UiImage;
class PathAuthoring;
class TracingEngine;
struct Sprite;

// What the tracing engine reads of the controller (the stage themes Stage1Textures, AnimationType_S2...,
// TEST_LETTER, the reward objects and clips, the celebrations) is its LetterControllerLink base.
class LetterController : public Component, public LetterControllerLink {
 public:
  using AnimationType = lawh::AnimationType;
  using RollingType = lawh::RollingType;

  static constexpr float kMusicVolume = 0.7f;
  static constexpr float kDimmedOpacity = 0.7f;
  static constexpr float kPraiseSeconds = 2.5f;

  // --- editor fields: references ---
  std::vector<std::string> LettersPrefabs;  // letter object templates by level (index 0 unused)
  Ref<TextMesh> TxtWord, TxtLetter;
  Ref<SpriteRenderer> BGImage;
  Ref<UiImage> BlackScreen;
  Ref<Object> ToolTip_1, ToolTip_2, ToolTip_3;  // each a child of its stage button, with a UiImage
  Ref<Button> BtnNextLevel, BtnBackLevel;
  Ref<SelectStage> SSScript, SelectStageScript;  // the same stage selection, under both names
  Ref<LetterWordAnimation> TSScript;
  Ref<NumberWordAnimation> TSNumScript;
  LevelMapLink lvlSel;
  Ref<Text> SuccessMessage;  // the praise text
  AudioClipPtr BGLoop;
  std::vector<std::string> LETTERS_TEXTS{"لا شيء", "أسد", "بطريق", "تفاحة", "ثوب", "جمل", "حمار"};
  std::vector<std::string> WordsSpineAnims;  // animated title templates by level (index 0 unused)
  std::vector<Vec3> TestVertices;
  // Background colour per theme index (14 entries): 10 dark violet, every other white.
  std::vector<Color> BG_ColorS2 = defaultBG_ColorS2();

  // --- working state ---
  Ref<Object> LetterObj;
  Ref<PathAuthoring> pathAuthoring;
  Ref<TracingEngine> tracingEngine;
  std::string VoicePath;
  // The theme shuffle bags (List_Random_1, List_Random_2, LastRandomNum_1, LastRandomNum_2); they live
  // as long as the controller, across levels.
  ThemeBag themeBag;

  void start() override;
  void onEnable() override;

  void InitLevel();
  void CheckNextBackBtns(int curLevel);
  void NextLevel();
  void BackLevel();
  void Return();
  void SelectLevel(int levelNum);
  void ResetScene();

  int GetRandomNum_S1() override;
  int GetRandomNum_S2() override;
  void FillRandomList_1();
  void FillRandomList_2();

  void ChangeBG(int randNum) override;
  void StartTooltip(int num);
  void CloseTooltip();
  void OnWin();
  void StartStageOne() override;
  // Shows the praise (logical order) for kPraiseSeconds.
  void ShowSuccessMessage(std::string_view text) override;
  bool IsNumberScene() const;

  // The level's word as shown: LETTERS_TEXTS[level] (letters) or the decimal number, in logical order.
  std::string wordOf(int level) const;
  // The level's glyph as shown: "هـ" for letter 26, else the word's first character; the number.
  std::string glyphOf(int level) const;
  // The answer list of the level in this scene (empty outside the table).
  const std::vector<int>& answersOf(int level) const;
  // The number of levels of this scene's map.
  int levelCount() const;

 private:
  void showActivity();
  void changeLevel(int step);
  void switchOffStagePulses();
  void fadeImage(Object* holder, float opacity, float seconds);

  bool shown_ = false;  // start() has shown the first level; later showings come with onEnable()
};

}  // namespace lawh
