/*
 * Turns a tap on a stage button into the entry of that stage. CheckStagesButtons opens the buttons
 * from the stored progress; a tap goes through select, which does the progress bookkeeping, asks
 * engineAcceptsChoice and only then calls enter to start the stage and change the screen. The
 * content id that select posts comes from the level map: getallId gives the level buttons
 * listeners that store their id through getid, so a level has to be tapped before a stage for its
 * id to be known.
 */
#include "tracing/select_stage.h"

#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/settings_store.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"
#include "tracing/letter_controller.h"
#include "tracing/tracing_engine.h"

namespace lawh {

void SelectStage::start() {
  sceneName = engine().activeSceneName();
  if (BtnStage1) BtnStage1->onClick.add(*this, &SelectStage::SelectStage1);
  if (BtnStage2) BtnStage2->onClick.add(*this, &SelectStage::SelectStage2);
  if (BtnStage3) BtnStage3->onClick.add(*this, &SelectStage::SelectStage3);
  CheckStagesButtons();
}

bool SelectStage::IsNumberScene() const {
  return engine().activeSceneName().find("Num") != std::string::npos;
}

void SelectStage::CheckStagesButtons() {
  // Also lets the three tooltips appear again, so calling this in the middle of a level would
  // repeat them.
  tooltipShown_ = {};
  if (BtnStage2) BtnStage2->interactable = false;
  if (BtnStage3) BtnStage3->interactable = false;
  int level = engine().settings().getInt(keys::kSelectedLevel);
  std::string key = IsNumberScene() ? keys::numberCompleted(level) : keys::letterCompleted(level);
  // Progress 0 leaves just stage one open, 1 opens stage two, and 2 or more opens stage three as
  // well.
  int done = engine().settings().getInt(key);
  if (done >= 1 && BtnStage2) BtnStage2->interactable = true;
  if (done >= 2 && BtnStage3) BtnStage3->interactable = true;
}

void SelectStage::SelectStage1() {
  select(Choice::One);
}
void SelectStage::SelectStage2() {
  select(Choice::Two);
}
void SelectStage::SelectStage3() {
  select(Choice::Three);
}

void SelectStage::select(Choice choice) {
  SettingsStore& settings = engine().settings();
  if (choice == Choice::Three) {
    bool numbers = IsNumberScene();
    auto key = numbers ? keys::kPlanetNumbersLevels : keys::kPlanetLettersLevels;
    settings.setFloat(key, settings.getFloat(key) + (numbers ? kNumberPlanetStep : kLetterPlanetStep));
  }
  if (settings.getInt(keys::kUserLogin) == 1 && postlevel) {
    // Indexed by the Choice value, so the enum's order matters: Choice::Two is 1 and posts 40.
    static constexpr int kProgress[] = {20, 40, 100};
    int id = IsNumberScene() ? idn : idl;
    startRoutine(postlevel(engine(), id, kProgress[int(choice)]), "postlevel");
  }
  if (!engineAcceptsChoice()) return;
  enter(choice);
}

// A demonstration or a tick placement under way refuses the choice.
bool SelectStage::engineAcceptsChoice() const {
  // Without a controller or a tracing engine the choice is refused too; enter relies on this and
  // dereferences both without a test.
  TracingEngine* tracing = LetterControllerScript ? LetterControllerScript->tracingEngine.get() : nullptr;
  if (!tracing) return false;
  return tracing->state().currentStatus == TracingEngine::Status::Idle ||
         tracing->state().currentStatus == TracingEngine::Status::Finish;
}

void SelectStage::enter(Choice choice) {
  TracingEngine& tracing = *LetterControllerScript->tracingEngine;
  SoundManager& sound = SoundManager::Instance(engine());
  auto background = [this](const std::shared_ptr<Sprite>& sprite) {
    if (BGImage) BGImage->sprite = sprite;
  };
  auto hideWinPanel = [this] {
    if (winPanl) winPanl->setActive(false);
  };
  switch (choice) {
    case Choice::One:
      sound.PlaySound(SelectClip, SoundChannel::Clicks, 0.7f);
      background(BG_1);
      tracing.startStageOne();
      if (BtnStage1) ChangeScale(BtnStage1->object());
      hideWinPanel();
      showTooltipOnce(1);
      break;
    case Choice::Two:
      background(BG_2);
      sound.PlaySound(SelectClip, SoundChannel::Clicks, 0.7f);
      tracing.startStageTwo();
      if (BtnStage2) ChangeScale(BtnStage2->object());
      if (auto* pulse = animatorOf(2)) pulse->setEnabled(false);
      hideWinPanel();
      showTooltipOnce(2);
      break;
    case Choice::Three:
      background(BG_3);
      sound.PlaySound(SelectClip, SoundChannel::Clicks, 0.7f);
      tracing.startStageThree();
      if (BtnStage3) ChangeScale(BtnStage3->object());
      if (auto* pulse = animatorOf(3)) pulse->setEnabled(false);
      hideWinPanel();
      showTooltipOnce(3);
      // Stage three also tints the second background; the size test is there because index 8 needs
      // a list of at least nine colours.
      if (BGImage2 && Colors.size() > 8) BGImage2->color = Colors[8];
      break;
  }
}

void SelectStage::showTooltipOnce(int stage) {
  // The flag is set only when a controller exists to show the tooltip, so a call without one does
  // not use it up.
  if (!LetterControllerScript || tooltipShown_[std::size_t(stage - 1)]) return;
  tooltipShown_[std::size_t(stage - 1)] = true;
  LetterControllerScript->StartTooltip(stage);
}

void SelectStage::ChangeScale(Object& selectedBtn) {
  Tweens& tweens = engine().tweens();
  Ref<Object> chosen(selectedBtn);
  // All the buttons first go back to scale 1, the chosen one included, and the growth to 1.15
  // waits for the last of these tweens. Starting both at once would put two scale tweens on the
  // same button. The mark is therefore complete after 0.4 + 0.4 = 0.8 s; with no buttons set, the
  // growth starts at once.
  Tween* last = nullptr;
  for (auto& b : {BtnStage1, BtnStage2, BtnStage3})
    if (b) last = &tweens.scale(b->object(), Vec3::one(), kMarkSeconds);
  auto grow = [this, chosen] {
    if (chosen) engine().tweens().scale(*chosen, Vec3::one() * kMarkedScale, kMarkSeconds);
  };
  if (last)
    last->onComplete(grow);
  else
    grow();
  if (SelectedStar) {
    SelectedStar->setParent(&selectedBtn);
    // The star keeps no offset or scale from its former parent, so it sits the same way on
    // whichever button is chosen.
    if (RectTransform* r = SelectedStar->rect()) r->anchoredPosition = {};
    SelectedStar->setLocalPosition({});
    SelectedStar->setLocalScale(Vec3::one());
  }
}

void SelectStage::ResetToOne() {
  if (BGImage) BGImage->sprite = BG_1;
  if (BtnStage1) ChangeScale(BtnStage1->object());
}

void SelectStage::getallId() {
  // The map asks before the activity has ever been shown (and this component started).
  if (sceneName.empty()) sceneName = engine().activeSceneName();
  // Compares whole scene names, where IsNumberScene only looks for "Num" in the name; in other
  // scenes no listener is added.
  bool letters = sceneName == "Letter", numbers = sceneName == "Number";
  if (!letters && !numbers) return;
  for (int j = 0; j < int(LevelButtons.size()); ++j) {
    if (!LevelButtons[j]) continue;
    // The id is read now and captured by value, so a tap delivers the id stored at the time of
    // this call, even if the settings change afterwards.
    int id = engine().settings().getInt(letters ? keys::lettersList(j) : keys::numbersList(j));
    LevelButtons[j]->onClick.add(*this, [id](SelectStage& self) { self.getid(id); });
  }
}

void SelectStage::getid(int id) {
  if (IsNumberScene())
    idn = id;
  else
    idl = id;
}

void SelectStage::PlayStageTipSound(AudioClipPtr clip) {
  SoundManager::Instance(engine()).PlaySound(clip, SoundChannel::VoiceOver, 0.7f);
}

void SelectStage::StartStageButtonPulse(int stage) {
  if (StageButtonAnimator* pulse = animatorOf(stage)) pulse->setEnabled(true);
}

StageButtonAnimator* SelectStage::animatorOf(int stage) const {
  // Stage 1 and any other number yield an empty Ref and so nullptr, which makes
  // StartStageButtonPulse do nothing for them.
  const Ref<Button>& b = stage == 2 ? BtnStage2 : stage == 3 ? BtnStage3 : Ref<Button>();
  return b ? b->object().get<StageButtonAnimator>() : nullptr;
}

}  // namespace lawh
