/*
 * Runs a quiz that repeats until answered correctly. Drawing sets three texts and empties the
 * answer slots, presses fill the slots from the left, and the press that fills the last one starts
 * the delayed check, which ends by drawing again.
 */
#include "account/quiz_gate.h"

#include "engine/app_services.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random.h"
#include "platform/arabic_display.h"

namespace lawh {

namespace {

constexpr float kCheckDelaySeconds = 1;

}  // namespace

// Does nothing until start() has run; afterwards each enabling brings a fresh quiz.
void QuizGate::onEnable() {
  if (started_) make_quiz();
}

// The scene fills `numbers` after the component is added, so the first quiz waits for start().
void QuizGate::start() {
  started_ = true;
  make_quiz();
}

void QuizGate::make_quiz() {
  engine().app().setOrientation(Orientation::Portrait);
  drawQuiz();
}

void QuizGate::drawQuiz() {
  auto draw = [this] {
    return numbers.empty() ? std::string() : numbers[engine().random().range(0, int(numbers.size()))];
  };
  myStringone = draw();
  myStringtwo = draw();
  myStringthree = draw();
  if (Quiz_txt) showArabic(*Quiz_txt, myStringone + "  " + myStringtwo + "  " + myStringthree);
  delet();
}

void QuizGate::delet() {
  answers_ = {};
  for (const Ref<Text>* slot : {&a, &b, &c})
    if (*slot) showArabic(**slot, "");
}

void QuizGate::button_txt(std::string btntext) {
  const std::array<Ref<Text>*, 3> slots = {&a, &b, &c};
  for (std::size_t i = 0; i < answers_.size(); ++i) {
    // An empty string marks a free slot, so btntext must not be empty.
    if (!answers_[i].empty()) continue;
    answers_[i] = std::move(btntext);
    if (*slots[i]) showArabic(**slots[i], answers_[i]);
    // The slots stay full during the delay, so further presses find no free slot and cannot start
    // a second check.
    if (i + 1 == answers_.size()) startRoutine(check(), "check");
    return;
  }
}

Routine QuizGate::check() {
  co_await WaitSeconds{kCheckDelaySeconds};
  if (answers_ == std::array<std::string, 3>{myStringone, myStringtwo, myStringthree}) {
    if (Screenland) engine().app().setOrientation(Orientation::LandscapeLeft);
    if (Quizui) Quizui->setActive(false);
    if (settingui) settingui->setActive(true);
  } else if (GetNumTxt) {
    showArabic(*GetNumTxt, "");
  }
  // Also empties the slots, which lets presses count again.
  drawQuiz();
}

}  // namespace lawh
