#pragma once

// The profile panel of the account screens: the chosen child's name and picture, the parent's name and
// e-mail, the child's gender and age, and four progress bars, each filled to its performance / 50
// (25 fills half, 50 and above fill it all). It also holds the start-up check of the welcome panel and
// the student check that shows the school's buttons.
//
// At creation: signed in ("user_login" 1), the panel is refreshed, the welcome panel hidden and the
// messages button enabled; signed out, the messages button is disabled, and when the parent has never
// left the welcome panel either ("splash_login" not 1) the welcome panel is shown in portrait with the
// master volume at 0.

#include <memory>

#include "account/content.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Object;
class Text;
class UiImage;
class Button;
struct Sprite;

class ProfilePanel : public Component, public ProfileWriter {
 public:
  Ref<Text> Usernametxt, Emailtxt, fathernametxt, mothernametxt, gendertxt, agetxt;
  Ref<UiImage> Limage, Nimage, Pimage, Simage;  // letters, numbers, puzzles, shapes
  Ref<Button> Msg;
  std::shared_ptr<Sprite> boy, girl, orginalimg;
  Ref<UiImage> mainbtn, profile;  // show the child's picture
  Ref<Object> profile_menu, Welcome_menu;
  Ref<Object> notfButton, massegButon;

  // Starts the refresh: after 0.5 s the texts, picture and bars show the stored values and the store is
  // flushed.
  void writedata() override;
  void RefreshData();
  void StudentInfo();
  // Signs out: every stored key, the token and the password go; the panel is blanked.
  void deletdata();
  void Skip();

  void start() override;

 private:
  Routine refresh();
  Routine studentCheck();
  void showPicture(const std::shared_ptr<Sprite>& picture);
};

}  // namespace lawh
