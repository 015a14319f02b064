#pragma once

// The pop-up that activates an e-mail account with the code the server mailed (`SendCode`), and closes
// towards the sign-in form (`close_menu`). The verification server's raw answer is read with its
// backslash escapes undone: it is a success when it begins with the 12 characters {"status": 1 (so a
// status of 10 passes too, and one written without the space does not), the wrong-code refusal when it
// is that refusal letter for letter, and any other code refusal otherwise. A failed request is only
// logged.
//
// Every field is an editor reference set by the scene; a missing one is skipped.

#include <string_view>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Object;
class Text;
class InputField;

// What an activation answer's text means to the pop-up.
enum class ActivationOutcome { Activated, WrongCode, Refused };
ActivationOutcome activationOutcome(std::string_view answerBody);

class EmailVerification : public Component {
 public:
  Ref<InputField> User_email, Code;
  Ref<Object> pop_done, pop_verification, Registration_menu, login_menu;
  Ref<Text> info_txt;
  Ref<Object> okey_btn, verification_btn;

  void SendCode();
  void close_menu();

  // The code's request is on its way.
  bool requestRunning() const { return request_.running(); }

 private:
  Routine sendCode();

  RoutineHandle request_;
};

}  // namespace lawh
