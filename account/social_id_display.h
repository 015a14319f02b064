#pragma once

// Logs in to the social account and shows its user id (`Login`), for a parent who wants to see which
// account the app is linked to. At creation it starts the social login service, as the account forms do.

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Text;

class SocialIdDisplay : public Component {
 public:
  Ref<Text> IdLogin;  // the user id, as the provider writes it

  void Login();
  void awake() override;

 private:
  Routine login();
};

}  // namespace lawh
