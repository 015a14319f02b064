/*
 * A menu that slides between its starting x and that of OpenTransTarget, with entries that open
 * the gallery scenes. open_ is the state that ClickBurger() toggles and CloseMenu() checks. Each
 * opening first looks at the screenshot folders and turns off entries with nothing to show. The
 * gallery entries share select(), which starts the scene load and closes the menu while it runs.
 */
#include "shell/burger_menu.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/app_services.h"
#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "shell/panel_position.h"
#include "shell/sound_manager.h"

namespace lawh {

namespace {

// Nothing saved yet: the folder (or the one above it) is missing, or holds no file.
bool holdsNoFile(const std::filesystem::path& folder) {
  // The error code keeps a missing or unreadable folder from throwing; if the folder cannot be
  // opened the loop has no entries and it counts as empty. Subfolders do not count as files.
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return true;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file(error)) return false;
  return true;
}

}  // namespace

void BurgerMenu::start() {
  if (Button* b = Btn_Burger.get()) b->onClick.add(*this, &BurgerMenu::ClickBurger);
  if (Button* b = Btn_MyLetters.get()) b->onClick.add(*this, &BurgerMenu::SelectMyLetters);
  if (Button* b = Btn_MyNumbers.get()) b->onClick.add(*this, &BurgerMenu::SelectMyNumbers);
  if (Button* b = Btn_MyShapes.get()) b->onClick.add(*this, &BurgerMenu::SelectMyShapes);
  if (Button* b = Btn_MyPaints.get()) b->onClick.add(*this, &BurgerMenu::SelectMyPaints);
  // Taken before any slide, since CloseMenu() returns the panel to this x.
  MenuFirstPos = {panelX(object()), object().localPosition().y, object().localPosition().z};
}

void BurgerMenu::setFlag(std::string_view name, bool value) {
  if (setAnimatorBool) setAnimatorBool(name, value);
}

void BurgerMenu::ClickBurger() {
  SoundManager& sound = SoundManager::Instance(engine());
  sound.PlaySound(ClickClip, SoundChannel::Clicks, kVolume);
  sound.PlaySound(SlideMenuClip, SoundChannel::Effects, kVolume);
  if (open_)
    CloseMenu();
  else
    OpenMenu();
}

void BurgerMenu::OpenMenu() {
  // Checked at every opening rather than once at start, so a picture saved in the meantime turns
  // its entry back on.
  CheckAndDisableEmptyScenes();
  setFlag("Start", true);
  setFlag("Open", true);
  open_ = true;
  if (Object* target = OpenTransTarget.get()) slideTo(panelX(*target));
}

void BurgerMenu::CloseMenu() {
  // select() calls this whatever the menu's state, so a closed menu must not slide or touch the
  // animator again.
  if (!open_) return;
  setFlag("Start", true);
  setFlag("Open", false);
  open_ = false;
  slideTo(MenuFirstPos.x);
}

void BurgerMenu::slideTo(float x) {
  slidePanelX(object(), x, kSlideSeconds, Ease::OutBounce);
}

void BurgerMenu::CheckAndDisableEmptyScenes() {
  // The shapes entry is not checked, although it opens the same scene as the letters entry.
  markEmpty(Btn_MyLetters.get(), "Letters");
  markEmpty(Btn_MyPaints.get(), "Paints");
  markEmpty(Btn_MyNumbers.get(), "Numbers");
}

void BurgerMenu::markEmpty(Button* button, std::string_view folder) {
  if (!button) return;
  const bool empty = holdsNoFile(engine().app().persistentDataPath() / "ScreenShots" / folder);
  button->interactable = !empty;
  // The colour is written in both cases, so an entry dimmed earlier returns to full opacity once
  // its folder holds a file.
  if (auto* image = button->object().get<UiImage>())
    image->color = Color{1, 1, 1, empty ? kEmptyAlpha : 1.0f};
}

void BurgerMenu::select(Button* button, std::string_view scene, const AudioClipPtr& voice, bool fadeMusic) {
  SoundManager& sound = SoundManager::Instance(engine());
  if (fadeMusic) sound.FadeOutAudSrc(SoundChannel::Music);
  // The load is asynchronous, so the bounce, the closing slide and the voice can start while the
  // scene is being loaded.
  engine().loadSceneAsync(std::string(scene));
  if (button) BounceBtn(button->object());
  CloseMenu();
  // The voice is optional: the shapes entry passes none and also leaves the music playing.
  if (voice) sound.PlaySound(voice, SoundChannel::Effects, kVolume);
}

void BurgerMenu::SelectMyLetters() {
  select(Btn_MyLetters.get(), "MyLetters", MyLetters, true);
}
void BurgerMenu::SelectMyNumbers() {
  select(Btn_MyNumbers.get(), "MyNumbers", MyNumbres, true);
}
void BurgerMenu::SelectMyPaints() {
  select(Btn_MyPaints.get(), "MyPaints", MyPaints, true);
}
// The shapes have no gallery of their own: their entry opens the letters'.
void BurgerMenu::SelectMyShapes() {
  select(Btn_MyShapes.get(), "MyLetters", nullptr, false);
}

void BurgerMenu::Quit() {
  engine().app().quit();
}

void BurgerMenu::BounceBtn(Object& button) {
  // Both tweens are created now. The second is delayed by the length of the first, so the button
  // reaches kBounceScale before it heads back to 1, and the whole bounce takes twice
  // kBounceSeconds.
  engine().tweens().scale(button, {kBounceScale, kBounceScale, kBounceScale}, kBounceSeconds);
  engine().tweens().scale(button, Vec3::one(), kBounceSeconds).setDelay(kBounceSeconds);
}

}  // namespace lawh
