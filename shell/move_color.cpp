/*
 * Runs the balloon's cycle from tap to rebirth. Pop() sets Popped, which stops the rise, and
 * starts tweens whose callbacks lead to blotFaded(); the new attributes taken there clear Popped
 * in tookAttributes().
 */
#include "shell/move_color.h"

#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "shell/fade.h"

namespace lawh {

Object* MoveColor::blot() const {
  return object().find("Image");
}

void MoveColor::start() {
  if (UiImage* img = image()) firstSprite_ = img->sprite;
  if (auto* button = object().get<Button>()) button->onClick.add(*this, &MoveColor::Pop);
  takeRandomAttributes();
}

void MoveColor::tookAttributes(Color color) {
  Popped = false;
  Object* paint = blot();
  auto* paintImage = paint ? paint->get<UiImage>() : nullptr;
  if (!paintImage) return;
  // Six sprites leave entries 0 to 3 to draw from; with two or fewer the blot keeps its sprite.
  const int blots = int(AnimationSprites.size()) - 2;
  if (blots > 0) {
    BlotIndex = engine().random().range(0, blots);
    paintImage->sprite = AnimationSprites[BlotIndex];
  }
  // Keeps the blot's own alpha, so a new tint does not make a faded blot visible.
  paintImage->color = color.withAlpha(paintImage->color.a);
}

void MoveColor::update() {
  reRollAtTop();
  if (!Popped) rise();
}

void MoveColor::Pop() {
  if (Popped) return;
  Popped = true;
  playPop();
  Object* paint = blot();
  if (UiImage* img = image(); img && !AnimationSprites.empty()) img->sprite = AnimationSprites.back();
  if (!paint) return;
  paint->setLocalScale({0, 0, 0});
  Tweens& tweens = engine().tweens();
  fadeShown(*paint, 1, kBlotFadeInSeconds);
  // The next step hangs on the growth because it outlasts the fade-in (0.4 s against 0.2 s), so
  // the two fades never overlap.
  tweens.scale(*paint, Vec3::one(), kBlotGrowSeconds).onComplete(*this, [](MoveColor& self) {
    Object* grown = self.blot();
    if (Tween* out = grown ? fadeShown(*grown, 0, kBlotFadeOutSeconds) : nullptr)
      out->setDelay(kBlotHoldSeconds).onComplete(self, &MoveColor::blotFaded);
  });
}

void MoveColor::blotFaded() {
  if (Object* paint = blot()) paint->setLocalScale({0, 0, 0});
  takeRandomAttributes();
  if (UiImage* img = image()) img->sprite = firstSprite_;
}

}  // namespace lawh
