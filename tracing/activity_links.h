#pragma once

// What the tracing engine (TracingEngine) reads of the three components it reaches by object name:
//
//   "LetterManager"  the activity controller (LetterController)   -> LetterControllerLink
//   "StagesBtns"     the stage selection (SelectStage)            -> StageSelectionLink
//   "AniScriptObj"   the word animation (LetterWordAnimation, NumberWordAnimation) -> WordAnimationLink
//
// Those components mix these in (class LetterController : public Component, public
// LetterControllerLink), so the engine depends on what it uses and nothing more. Each link holds the
// editor fields the engine reads, with the names the design gives them, and declares the operations it
// calls. find() looks the component up on its object in the loaded scenes; null when absent.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "tracing/tracing_themes.h"

namespace lawh {

class Engine;
class Object;
class SaveScreenShot;
class UiImage;

inline constexpr std::string_view kLetterManagerObject = "LetterManager";
inline constexpr std::string_view kStagesBtnsObject = "StagesBtns";
inline constexpr std::string_view kAniScriptObject = "AniScriptObj";
inline constexpr std::string_view kTiksObject = "Tiks";

// The activity controller: the per-theme lists (TracingThemes, its editor data), the reward objects,
// and the operations of the theme draws, the background, the celebrations and stage one.
class LetterControllerLink : public TracingThemes {
 public:
  virtual ~LetterControllerLink() = default;

  bool TEST_LETTER = false;                    // path authoring mode
  Ref<Object> CelebrationObj;                  // holds "Celeb" + stage + "_" + theme
  Ref<Object> HappyParticle2, HappyParticle3;  // the confetti of stage three
  Ref<SaveScreenShot> SaveShotScript;
  AudioClipPtr AudWin;
  std::vector<AudioClipPtr> GoodClips;  // the praise clips, in the order of the praise texts

  // Theme draws without repetition (the shuffle bags, ThemeBag).
  virtual int GetRandomNum_S1() = 0;
  virtual int GetRandomNum_S2() = 0;
  // The background image takes BG_ColorS2[randNum].
  virtual void ChangeBG(int randNum) = 0;
  // Selects stage one through the stage selection (after the entry zoom).
  virtual void StartStageOne() = 0;
  // The praise text SuccessMessage: shows `text` (logical order) and refreshes it.
  virtual void ShowSuccessMessage(std::string_view text) = 0;
  // The theme celebrations under CelebrationObj (tracing/celebration.h).
  virtual void Celebrate(int texNum, int stageNum);
  virtual void HideCelebration(int texNum, int stageNum);

  static LetterControllerLink* find(Engine& engine);
};

// The stage selection: the second background layer and its colour tables, and the stage buttons'
// pulse. The buttons themselves are the objects "Btn_1".."Btn_3" (their Button is made interactable
// by the engine when a stage unlocks).
class StageSelectionLink {
 public:
  virtual ~StageSelectionLink() = default;

  Ref<UiImage> BGImage2;      // the second background layer; the engine tints it in stages one and two
  std::vector<Color> Colors;  // the colour list; at least 16 entries (StageOneColor uses 15)
  std::vector<int> StageOneColor{0, 7, 14, 15, 1, 6, 11};
  std::vector<int> StageTwoColor{10, 1, 9, 12, 2, 3, 6, 6, 14, 13, 5, 4};

  // Switches on the pulse (the animator) of the button of stage 2 or 3.
  virtual void StartStageButtonPulse(int stage) = 0;

  static StageSelectionLink* find(Engine& engine);
};

// The word animation of the scene: plays one of its voices (1: the letter's or number's own sound).
class WordAnimationLink {
 public:
  virtual ~WordAnimationLink() = default;
  virtual void PlayVoice(int num) = 0;

  static WordAnimationLink* find(Engine& engine);
};

// A link held across objects: reads as null once the component that mixes it in is gone.
template <class Link>
class LinkRef {
 public:
  LinkRef() = default;
  explicit LinkRef(Link* link) : component_(dynamic_cast<Component*>(link)) {}
  Link* get() const { return dynamic_cast<Link*>(component_.get()); }
  Link* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  Ref<Component> component_;
};

// The activity controller's background colours per stage-two theme: white, but for the night theme 10,
// a dark violet.
std::vector<Color> defaultBG_ColorS2();

}  // namespace lawh
