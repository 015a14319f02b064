/*
 * Asks for the sum of two random numbers and, once it is typed, runs either the action left by
 * askFor() or the login menu. The pending action survives wrong answers, because GenerateEq only
 * replaces the numbers, and it is dropped when the gate is closed.
 */
#include "account/addition_gate.h"

#include <string>
#include <utility>

#include "account/registration_system.h"
#include "engine/controls/button.h"
#include "engine/controls/input_field.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random.h"
#include "platform/arabic_display.h"

namespace lawh {

// The scene sets the buttons after adding the component, so they are connected at start.
void AdditionGate::start() {
  if (btnConfirm) btnConfirm->onClick.add(*this, &AdditionGate::ConfirmResult);
  if (btnClose) btnClose->onClick.add(*this, &AdditionGate::ClosePopup);
}

void AdditionGate::GenerateEq() {
  if (parentGO) parentGO->setActive(true);
  if (inputResult) inputResult->setText("");
  // The upper bound is exclusive, hence the + 1. Sums run from 16 to 48.
  const int first = engine().random().range(kSmallest, kLargest + 1);
  const int second = engine().random().range(kSmallest, kLargest + 1);
  correctAnswer = first + second;
  if (txtNum1) showArabic(*txtNum1, std::to_string(first));
  if (txtNum2) showArabic(*txtNum2, std::to_string(second));
}

void AdditionGate::ConfirmResult() {
  // Texts are compared, not numbers: for 9 and 15 only "24" passes.
  if (inputResult && inputResult->text() == std::to_string(correctAnswer)) {
    if (parentGO) parentGO->setActive(false);
    // The action is taken out of passed_ before it runs, so it runs once, and an action that calls
    // askFor() itself keeps the new one it sets.
    if (passed_)
      std::exchange(passed_, {})();
    else if (openlogin)
      openlogin->openmenuforlogin();
  } else {
    GenerateEq();
  }
}

void AdditionGate::ClosePopup() {
  passed_ = {};
  if (parentGO) parentGO->setActive(false);
}

void AdditionGate::askFor(std::function<void()> passed) {
  passed_ = std::move(passed);
  GenerateEq();
}

}  // namespace lawh
