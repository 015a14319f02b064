/*
 * Runs one letter or number level at a time: it creates the level's glyph object, fills in the
 * labels, voice path and answers, then hands over to the word animation, or straight to path
 * authoring in test mode. The selected level is kept in the settings store: a level change tears
 * down the old level, writes the new number, and InitLevel reads it back. The scene's name decides
 * between letters and numbers. Other methods serve the theme bags, tooltips and praise, closing
 * the last two by delayed calls.
 */
#include "tracing/letter_controller.h"

#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "platform/arabic_display.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"
#include "tracing/letter_word_animation.h"
#include "tracing/number_word_animation.h"
#include "tracing/path_authoring.h"
#include "tracing/select_stage.h"
#include "tracing/tracing_engine.h"

namespace lawh {

namespace {

constexpr int kHehLevel = 26;
constexpr std::string_view kHehWithTatweel = "هـ";  // heh joined to a tatweel: the letter as it is traced
constexpr Vec3 kAuthoringTextPosition{0, 33.4f, -585};
constexpr float kAuthoringTextOpacity = 0.4f;
constexpr float kTooltipSeconds = 2;
constexpr float kFadeSeconds = 0.5f;

// The first UTF-8 character of a text.
std::string firstCharacter(const std::string& text) {
  if (text.empty()) return {};
  // UTF-8 continuation bytes have the form 10xxxxxx, so the count runs on to the next lead byte:
  // an Arabic letter such as heh takes two bytes, a Latin one stops at 1.
  std::size_t n = 1;
  while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
  return text.substr(0, n);
}

// The tween reads and writes the colour through a Ref, so a text destroyed during the fade is
// skipped, not touched.
void fadeTextMesh(Engine& engine, TextMesh& text, float opacity, float seconds) {
  Ref<TextMesh> ref(text);
  engine.tweens().to(
      text, [ref] { return ref ? ref->color.a : 0.0f; },
      [ref](float a) {
        if (ref) ref->color.a = a;
      },
      opacity, seconds);
}

}  // namespace

// --- showing the activity ---

void LetterController::start() {
  if (BtnNextLevel) BtnNextLevel->onClick.add(*this, &LetterController::NextLevel);
  if (BtnBackLevel) BtnBackLevel->onClick.add(*this, &LetterController::BackLevel);
  shown_ = true;
  showActivity();
}

// Does nothing until start has run, so the first showing is not doubled; enabling the object again
// later sets the level up afresh.
void LetterController::onEnable() {
  if (shown_) showActivity();
}

void LetterController::showActivity() {
  engine().settings().setString(keys::kLastSceneOpened, "Letter");
  if (!IsNumberScene() && TSScript) TSScript->StopAnimalSound();
  InitLevel();
}

bool LetterController::IsNumberScene() const {
  return engine().activeSceneName().find("Num") != std::string::npos;
}

// The level selector's count wins when its callback is set; the fixed 10 and 28 are the fallback.
int LetterController::levelCount() const {
  if (lvlSel.Num_OF_LETTERS) return lvlSel.Num_OF_LETTERS();
  return IsNumberScene() ? 10 : 28;
}

// The table is indexed by the level number itself, so letter 1 is entry 1. A level outside it
// gives an empty text.
std::string LetterController::wordOf(int level) const {
  if (IsNumberScene()) return std::to_string(level);
  return level >= 0 && level < int(LETTERS_TEXTS.size()) ? LETTERS_TEXTS[level] : std::string{};
}

std::string LetterController::glyphOf(int level) const {
  if (IsNumberScene()) return std::to_string(level);
  if (level == kHehLevel) return std::string(kHehWithTatweel);
  return firstCharacter(wordOf(level));
}

// Returns a reference, so the empty fallback has to be static to outlive the call. Levels below 1
// or past the table have no answers.
const std::vector<int>& LetterController::answersOf(int level) const {
  static const std::vector<int> none;
  if (IsNumberScene())
    return level >= 1 && level < int(NUMBERS_ANSWERS.size()) ? NUMBERS_ANSWERS[level] : none;
  return level >= 1 && level < int(LETTERS_ANSWERS.size()) ? LETTERS_ANSWERS[level] : none;
}

// Expects the previous level to be torn down already, since LetterObj is simply overwritten. The
// answers are handed over while the glyph is still hidden, before its engine starts.
void LetterController::InitLevel() {
  int level = engine().settings().getInt(keys::kSelectedLevel);
  CheckNextBackBtns(level);
  SoundManager::Instance(engine()).PlaySound(BGLoop, SoundChannel::Music, kMusicVolume);

  Object* letter = nullptr;
  if (level >= 0 && level < int(LettersPrefabs.size()))
    letter = engine().templates().instantiate(LettersPrefabs[level], object().scene());
  else
    engine().log().write("LetterController: no letter object for level " + std::to_string(level));
  // The glyph waits hidden until the word animation shows it (its engine starts then).
  if (letter) letter->setActive(false);
  // With no letter object all three stay null, and the labels, music and word animation still go
  // ahead.
  LetterObj = letter;
  pathAuthoring = letter ? letter->get<PathAuthoring>() : nullptr;
  tracingEngine = letter ? letter->get<TracingEngine>() : nullptr;

  // Letter level 7 gives "Voices/Letters/7".
  VoicePath = (IsNumberScene() ? "Voices/Numbers/" : "Voices/Letters/") + std::to_string(level);
  if (TxtWord) TxtWord->text = arabicDisplayText(wordOf(level));
  if (TxtLetter) TxtLetter->text = arabicDisplayText(glyphOf(level));
  if (tracingEngine) tracingEngine->setAnswerArr(answersOf(level));

  // Authoring mode shows the glyph at once behind a faint letter and returns before any word
  // animation starts.
  if (TEST_LETTER) {
    if (TxtLetter) {
      fadeTextMesh(engine(), *TxtLetter, kAuthoringTextOpacity, 0.3f);
      TxtLetter->object().setLocalPosition(kAuthoringTextPosition);
    }
    if (letter) {
      letter->setLocalPosition({});
      letter->setActive(true);
    }
    if (pathAuthoring) pathAuthoring->StartNow(TestVertices);
    return;
  }
  if (IsNumberScene()) {
    if (TSNumScript) TSNumScript->StartTweening();
  } else if (TSScript) {
    TSScript->InitVars();
    TSScript->StartTweening();
  }
}

// --- level buttons and level changes ---

void LetterController::CheckNextBackBtns(int curLevel) {
  // With 28 levels, Next is still active at level 27 and off at 28; Back is active from level 2.
  // This is what keeps the buttons in range, as changeLevel does not test the sum.
  if (BtnNextLevel) BtnNextLevel->interactable = curLevel + 1 <= levelCount();
  if (BtnBackLevel) BtnBackLevel->interactable = curLevel >= 2;
  if (SSScript) SSScript->CheckStagesButtons();
}

void LetterController::NextLevel() {
  changeLevel(+1);
}
void LetterController::BackLevel() {
  changeLevel(-1);
}
void LetterController::Return() {
  changeLevel(0);
}

// Return passes 0, which rebuilds the current level from scratch. The teardown has to come before
// SelectLevel, which creates the next glyph at once.
void LetterController::changeLevel(int step) {
  int level = engine().settings().getInt(keys::kSelectedLevel);
  switchOffStagePulses();
  ResetScene();
  SelectLevel(level + step);
}

void LetterController::switchOffStagePulses() {
  if (!SSScript) return;
  for (int stage : {2, 3})
    if (StageButtonAnimator* pulse = SSScript->animatorOf(stage)) pulse->setEnabled(false);
}

void LetterController::SelectLevel(int levelNum) {
  engine().settings().setInt(keys::kSelectedLevel, levelNum);
  showActivity();
}

// Stops the controller's routines first, so that none resumes on objects cleared below. It leaves
// nothing showing; the caller selects the next level.
void LetterController::ResetScene() {
  stopAllRoutines();
  if (LetterObj) LetterObj->destroy();
  LetterObj = nullptr;
  tracingEngine = nullptr;
  pathAuthoring = nullptr;
  if (IsNumberScene()) {
    if (TSNumScript) TSNumScript->ResetAnims();
  } else if (TSScript) {
    TSScript->ResetAnims();
  }
  if (HappyParticle2) HappyParticle2->setActive(false);
  if (HappyParticle3) HappyParticle3->setActive(false);
  if (SSScript) SSScript->ResetToOne();
  if (CelebrationObj)
    for (auto& child : CelebrationObj->children()) child->setActive(false);
}

// --- theme shuffle bags ---

void LetterController::FillRandomList_1() {
  themeBag.FillRandomList_1(stageOneCount());
}
void LetterController::FillRandomList_2() {
  themeBag.FillRandomList_2(stageTwoCount());
}

int LetterController::GetRandomNum_S1() {
  return themeBag.GetRandomNum_S1(engine().random(), stageOneCount());
}
int LetterController::GetRandomNum_S2() {
  return themeBag.GetRandomNum_S2(engine().random(), stageTwoCount());
}

// --- background, tooltips, celebrations ---

void LetterController::ChangeBG(int randNum) {
  if (BGImage && randNum >= 0 && randNum < int(BG_ColorS2.size())) BGImage->color = BG_ColorS2[randNum];
}

// A null holder, or one without an image, is skipped without error.
void LetterController::fadeImage(Object* holder, float opacity, float seconds) {
  UiImage* image = holder ? holder->get<UiImage>() : nullptr;
  if (!image) return;
  Ref<UiImage> ref(image);
  engine().tweens().to(
      *image, [ref] { return ref ? ref->color.a : 0.0f; },
      [ref](float a) {
        if (ref) ref->color.a = a;
      },
      opacity, seconds);
}

// Switches all tips off before showing one, so a call during an earlier tooltip leaves just the
// new one. A num outside 1 to 3 shows no tip, but the screen still dims and closes again.
void LetterController::StartTooltip(int num) {
  if (BlackScreen) {
    BlackScreen->object().setActive(true);
    fadeImage(&BlackScreen->object(), kDimmedOpacity, kFadeSeconds);
  }
  Ref<Object> tips[] = {ToolTip_1, ToolTip_2, ToolTip_3};
  for (auto& tip : tips)
    if (tip) tip->setActive(false);
  // The range test must stand before tips[num - 1], which would otherwise read outside the array.
  if (num >= 1 && num <= 3 && tips[num - 1]) {
    Object& tip = *tips[num - 1];
    tip.setActive(true);
    fadeImage(&tip, 1, 1);
    if (SSScript && tip.parent()) SSScript->ChangeScale(*tip.parent());
  }
  // The close is a delayed call of its own, so a tween kill (a level teardown) cannot leave it open.
  invoke("FadeTooltip", kTooltipSeconds, [this] {
    if (BlackScreen) fadeImage(&BlackScreen->object(), 0, kFadeSeconds);
  });
  // Waits for the fade as well: 2 + 0.5 = 2.5 seconds after opening, when the black screen is
  // already clear.
  invoke("CloseTooltip", kTooltipSeconds + kFadeSeconds, [this] { CloseTooltip(); });
}

void LetterController::CloseTooltip() {
  for (auto& tip : {ToolTip_1, ToolTip_2, ToolTip_3})
    if (tip) tip->setActive(false);
  if (BlackScreen) BlackScreen->object().setActive(false);
}

void LetterController::OnWin() {
  if (lvlSel.CheckAllLevels) lvlSel.CheckAllLevels();
}

void LetterController::StartStageOne() {
  if (SSScript) SSScript->SelectStage1();
}

void LetterController::ShowSuccessMessage(std::string_view text) {
  if (!SuccessMessage) return;
  showArabic(*SuccessMessage, text);
  SuccessMessage->object().setActive(true);
  // The message is tested again inside the call, because it may have gone during the wait.
  invoke("HidePraise", kPraiseSeconds, [this] {
    if (SuccessMessage) SuccessMessage->object().setActive(false);
  });
}

}  // namespace lawh
