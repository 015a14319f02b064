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

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace lawh {

class Button;
class NumbersTweenScript;
class Object;
class SelectStage;
class SpriteRenderer;
class TextMesh;
class Texture;
class TweenScript;
class UiImage;
class WormController;
class WormRendering;
struct Sprite;

// The answer list of each level: row 0 is the single unused entry 0; an entry is the start tick of a
// stroke (its end tick is one above) or -1 for a dot.
extern const std::array<std::vector<int>, 29> LETTERS_ANSWERS;
extern const std::array<std::vector<int>, 11> NUMBERS_ANSWERS;

// The level map as the controller sees it: its level count and its refresh. The scene wires the map's
// LevelSelection; unset, the count is 28 (letters) or 10 (numbers) and the refresh does nothing.
struct LevelMapLink {
  std::function<int()> Num_OF_LETTERS;
  std::function<void()> CheckAllLevels;
};

class LetterController : public Component {
 public:
  enum class AnimationType { Normal = 0, MoveObjAfter = 1, SecondMask = 2, MoveObjAfterMul = 3 };
  enum class RollingType { Ver = 0, Hor = 1, None = 2 };

  static constexpr float kMusicVolume = 0.7f;
  static constexpr int kBackgroundColours = 14;
  static constexpr float kDimmedOpacity = 0.7f;

  // --- editor fields: references ---
  std::vector<std::string> LettersPrefabs;  // letter object templates by level (index 0 unused)
  Ref<TextMesh> TxtWord, TxtLetter;
  Ref<SpriteRenderer> BGImage;
  Ref<UiImage> BlackScreen;
  Ref<Object> ToolTip_1, ToolTip_2, ToolTip_3;  // each a child of its stage button, with a UiImage
  Ref<Button> BtnNextLevel, BtnBackLevel;
  Ref<SelectStage> SSScript, SelectStageScript;  // the same stage selection, under both names
  Ref<TweenScript> TSScript;
  Ref<NumbersTweenScript> TSNumScript;
  LevelMapLink lvlSel;
  Ref<Object> CelebratetionObj;  // children "Celeb" + stage + "_" + theme
  Ref<Object> HappyParticle2, HappyParticle3;  // confetti
  Ref<Object> SuccessMasseg;   // the praise text
  Ref<Component> SaveShotScript;  // the screenshot component
  std::function<void()> TakeShot;  // its capture, wired by the scene
  AudioClipPtr BGLoop;
  AudioClipPtr AudWin;
  std::vector<AudioClipPtr> GoodClips;  // praise, in the order "رائع", "أحسنت", "ممتاز"
  std::vector<std::string> LETTERS_TEXTS{"لا شيء", "أسد", "بطريق", "تفاحة", "ثوب", "جمل", "حمار"};
  std::vector<std::string> WordsSpineAnims;  // animated title templates by level (index 0 unused)
  bool TEST_LETTER = false;
  std::vector<Vec3> TestVertices;
  // Background colour per theme index: 10 dark violet, every other white.
  std::array<Color, kBackgroundColours> BG_ColorS2 = defaultBackgroundColours();

  // --- editor fields: the stage themes of the tracing engine, one entry per theme ---
  std::vector<std::shared_ptr<Texture>> Stage1Textures, Stage2Textures;
  std::vector<std::shared_ptr<Texture>> Stage1SecondTex, Stage2SecondTex;
  std::vector<std::shared_ptr<Texture>> Stage1_DotsTextures, Stage2_DotsTextures;
  std::vector<std::shared_ptr<Sprite>> Stage1MovableSprite_Head;
  std::vector<std::string> Stage_1_SpinePrefabs, Stage_2_SpinePrefabs;  // templates
  std::vector<std::string> MaterialType_S1, MaterialType_S2;            // shader names
  std::vector<AnimationType> AnimationType_S1, AnimationType_S2;
  std::vector<RollingType> Stage_1_RollingType;
  std::vector<bool> Stage_2_IsRollingTexture;
  std::vector<std::string> Stage_1_MovableObjParticle, Stage_2_MovableObjParticle;  // templates; "" for none
  std::vector<std::shared_ptr<Sprite>> Stage_2_DragSprites;
  std::vector<bool> Stage_2_EaseTypeLinear;
  std::vector<std::vector<std::string>> Stage2MulMovableObj;  // templates per theme
  std::vector<std::string> Stage1Particles, Stage2Particles;  // templates; "" for none
  std::vector<AudioClipPtr> SFX_MovableObj_1, SFX_MovableObj_1_After, SFX_MovableObjEnd_1, SFX_MovableObj_2,
      SFX_Drag_S2;

  // --- working state ---
  Ref<Object> LetterObj;
  Ref<lawh::WormController> WormController;
  Ref<WormRendering> WormRender;
  std::string VoicePath;
  std::vector<int> List_Random_1, List_Random_2;
  int LastRandomNum_1 = -1, LastRandomNum_2 = -1;

  void start() override;
  void onEnable() override;

  void InitLevel();
  void CheckNextBackBtns(int curLevel);
  void NextLevel();
  void BackLevel();
  void Return();
  void SelectLevel(int levelNum);
  void ResetScene();

  int GetRandomNum_S1();
  int GetRandomNum_S2();
  void FillRandomList_1();
  void FillRandomList_2();

  void ChangeBG(int randNum);
  void StartTooltip(int num);
  void CloseTooltip();
  void OnWin();
  void StartStageOne();
  void Celebrate(int texNum, int stageNum);
  void HideCelebration(int texNum, int stageNum);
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
  static std::array<Color, kBackgroundColours> defaultBackgroundColours();
  void showActivity();
  void changeLevel(int step);
  void switchOffStagePulses();
  Object* celebrationChild(int texNum, int stageNum) const;
  Routine celebrate(Ref<Object> child, int texNum, int stageNum);
  void fadeImage(Object* holder, float opacity, float seconds);
  int drawFromBag(std::vector<int>& bag, int themes, int& last, const std::function<bool(int)>& excluded);

  bool shown_ = false;  // start() has shown the first level; later showings come with onEnable()
};

}  // namespace lawh
