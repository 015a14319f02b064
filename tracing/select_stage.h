#pragma once

// The stage selection of the tracing activity (`SelectStage`, on the scene object "StagesBtns"): three
// stage buttons, opened by the level's stored progress, that let the tracing engine enter a stage, mark
// the chosen button with a star, change the background picture, raise the planet meter and post the
// progress for a signed-in parent. It also keeps the server content id of the chosen level.
//
// The buttons of stages two and three carry a StageButtonAnimator (their pulse): the tracing engine
// switches it on when the stage before is finished, the selection off when the stage is chosen.
//
// Editor fields are filled after the component is added; "at creation" runs at start().

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "tracing/activity_links.h"
#include "tracing/stage_button_animator.h"

namespace lawh {

class Button;
class LetterController;
class Object;
class SpriteRenderer;
struct Sprite;

// What the tracing engine reads of it (BGImage2, Colors, StageOneColor, StageTwoColor, the pulse) is its
// StageSelectionLink base.
class SelectStage : public Component, public StageSelectionLink {
 public:
  static constexpr float kLetterPlanetStep = 0.02f;
  static constexpr float kNumberPlanetStep = 0.1f;
  static constexpr float kMarkSeconds = 0.4f;
  static constexpr float kMarkedScale = 1.15f;

  // --- editor fields ---
  Ref<Button> BtnStage1, BtnStage2, BtnStage3;
  AudioClipPtr SelectClip;  // channel 1 at 0.7
  Ref<LetterController> LetterControllerScript;
  Ref<SpriteRenderer> BGImage;  // the background picture
  std::shared_ptr<Sprite> BG_1, BG_2, BG_3;
  Ref<Object> SelectedStar;
  Ref<Object> winPanl;                    // hidden whenever a stage is chosen
  std::vector<Ref<Button>> LevelButtons;  // the level map's level buttons, in level order
  // The progress post of the content component, run as this component's own frame routine; the scene
  // wires Content::postlevel. Unset: nothing is posted.
  std::function<Routine(Engine&, int content_id, int progress)> postlevel;

  // --- working state ---
  int idl = 0;  // server content id of the chosen letter level
  int idn = 0;  // of the chosen number level
  std::string sceneName;

  void start() override;

  void CheckStagesButtons();
  void SelectStage1();
  void SelectStage2();
  void SelectStage3();
  void ChangeScale(Object& selectedBtn);
  void ResetToOne();
  void getallId();
  void getid(int id);
  void PlayStageTipSound(AudioClipPtr clip);
  bool IsNumberScene() const;

  // The pulse of the button of stage 2 or 3 (nullptr for stage 1 or a button without one).
  StageButtonAnimator* animatorOf(int stage) const;
  void StartStageButtonPulse(int stage) override;

 private:
  enum class Choice { One, Two, Three };
  void select(Choice choice);
  bool engineAcceptsChoice() const;
  void enter(Choice choice);
  // The stage's tooltip (the activity controller's StartTooltip), the first time the stage is entered
  // in a level.
  void showTooltipOnce(int stage);

  std::array<bool, 3> tooltipShown_{};  // per stage, since the level started
};

}  // namespace lawh
