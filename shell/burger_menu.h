#pragma once

// The side menu that opens the galleries of saved work. The panel (this object) slides in from its
// position at creation to OpenTransTarget's local x and back, 0.5 s with an out-bounce; the burger
// icon's animator gets the booleans "Start" and "Open". Every opening greys out the galleries with
// nothing saved yet (white at alpha 0.4, not tappable); the My Shapes entry keeps its state.
// An entry fades out the music (not My Shapes), says the gallery's name, bounces its button, closes the
// menu and loads its scene without a loading screen: My Letters and My Shapes "MyLetters", My Numbers
// "MyNumbers", My Paints "MyPaints".

#include <functional>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace lawh {

class Button;
class Object;

class BurgerMenu : public Component {
 public:
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kVolume = 0.7f;
  static constexpr float kBounceScale = 1.2f;
  static constexpr float kBounceSeconds = 0.3f;  // each way
  static constexpr float kEmptyAlpha = 0.4f;

  // --- editor fields ---
  Ref<Button> Btn_Burger, Btn_MyLetters, Btn_MyNumbers, Btn_MyShapes, Btn_MyPaints;
  Ref<Object> OpenTransTarget, CloseTransTarget;
  AudioClipPtr ClickClip, SlideMenuClip;
  AudioClipPtr MyLetters, MyNumbres, MyPaints;  // the galleries' names, spoken
  // The burger icon's animator ("Open", "Start"); unset: the menu keeps the flags itself only.
  std::function<void(std::string_view name, bool value)> setAnimatorBool;

  void start() override;

  void ClickBurger();
  void OpenMenu();
  void CloseMenu();
  void SelectMyLetters();
  void SelectMyNumbers();
  void SelectMyShapes();
  void SelectMyPaints();
  void Quit();
  void BounceBtn(Object& button);
  void CheckAndDisableEmptyScenes();

  bool isOpen() const { return open_; }

 private:
  void setFlag(std::string_view name, bool value);
  void slideTo(float x);
  void select(Button* button, std::string_view scene, const AudioClipPtr& voice, bool fadeMusic);
  void markEmpty(Button* button, std::string_view folder);

  Vec3 MenuFirstPos;
  bool open_ = false;
};

}  // namespace lawh
