/*
 * Slides a panel between its starting place and a target, and swaps the button's picture to match.
 * ClickNewBtn picks the direction from open; OpenMenu and CloseMenu only move the panel and leave
 * open unchanged.
 */
#include "shell/two_state_sliding_panel.h"

#include "engine/controls/image.h"
#include "engine/object.h"
#include "shell/panel_position.h"

namespace lawh {

void TwoStateSlidingPanel::start() {
  // The closed position is wherever the panel stands now, so it must start closed.
  firstX_ = panelX(object());
}

void TwoStateSlidingPanel::ClickNewBtn() {
  if (Object* mx = Mx.get()) mx->setActive(true);
  if (open)
    ClosetwoMenu();
  else
    OpentwoMenu();
}

void TwoStateSlidingPanel::OpentwoMenu() {
  open = true;
  showOnButton(spriteclose);
  OpenMenu();
}

void TwoStateSlidingPanel::ClosetwoMenu() {
  // Closing a closed panel must not restart the bounce.
  if (!open) return;
  open = false;
  showOnButton(spriteopen);
  CloseMenu();
}

void TwoStateSlidingPanel::OpenMenu() {
  if (Object* target = OpenTransTarget.get())
    slidePanelX(object(), panelX(*target), kSlideSeconds, Ease::OutExpo);
}

void TwoStateSlidingPanel::CloseMenu() {
  slidePanelX(object(), firstX_, kSlideSeconds, Ease::OutBounce);
}

void TwoStateSlidingPanel::showOnButton(const std::shared_ptr<Sprite>& sprite) {
  if (UiImage* image = btn.get()) image->sprite = sprite;
}

}  // namespace lawh
