#pragma once

// The addition problem in front of the account screens, so that a young child does not wander in: two
// numbers from 8 to 24, and only their sum typed exactly (no space, no leading zero) opens the account
// screens; a wrong answer brings a new problem. askFor() puts the same problem in front of another
// grown-up action (a web page, a delete), which then runs in place of the account screens.

#include <functional>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Object;
class Text;
class InputField;
class Button;
class RegistrationSystem;

class AdditionGate : public Component {
 public:
  static constexpr int kSmallest = 8;
  static constexpr int kLargest = 24;

  Ref<Text> txtNum1, txtNum2;
  Ref<InputField> inputResult;
  Ref<Button> btnConfirm, btnClose;
  Ref<Object> parentGO;
  int correctAnswer = 0;
  Ref<RegistrationSystem> openlogin;

  void GenerateEq();
  void ConfirmResult();
  void ClosePopup();
  // Shows a new problem; `passed` runs once, when the sum is typed. Closing the gate drops it.
  void askFor(std::function<void()> passed);

  void start() override;

 private:
  std::function<void()> passed_;
};

}  // namespace lawh
