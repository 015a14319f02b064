#pragma once

// A panel that slides between its position at creation and OpenTransTarget's local x, its button
// showing `spriteclose` while open and `spriteopen` while closed. The first tap also shows `Mx`.
// Opening takes 0.5 s with an out-expo ease, closing 0.5 s with an out-bounce.

#include <memory>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Object;
class UiImage;
struct Sprite;

class TwoStateSlidingPanel : public Component {
 public:
  static constexpr float kSlideSeconds = 0.5f;

  Ref<Object> OpenTransTarget, ClosesTransTarget;
  Ref<UiImage> btn;
  std::shared_ptr<Sprite> spriteopen, spriteclose;
  Ref<Object> Mx;  // shown on first use
  bool open = false;

  void start() override;

  void ClickNewBtn();
  void OpentwoMenu();
  void ClosetwoMenu();
  // The same moves, leaving the flag and the button's sprite alone.
  void OpenMenu();
  void CloseMenu();

 private:
  void showOnButton(const std::shared_ptr<Sprite>& sprite);
  float firstX_ = 0;
};

}  // namespace lawh
