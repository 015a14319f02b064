/*
 * Moves and spins the balloon every frame, while a tap runs popping() as a routine alongside. The
 * routine's handle is what blocks a second pop, through the burst and the rest.
 */
#include "shell/move_shape.h"

#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random.h"

namespace lawh {

void MoveShape::start() {
  if (auto* button = object().get<Button>()) button->onClick.add(*this, &MoveShape::Pop);
  takeRandomAttributes();
}

void MoveShape::tookAttributes(Color) {
  Random& random = engine().random();
  if (!ShapesSprites.empty()) {
    ShapeIndex = random.range(0, int(ShapesSprites.size()));
    if (UiImage* img = image()) img->sprite = ShapesSprites[ShapeIndex];
  }
  SpinRate = random.range(kMinSpin, kMaxSpin);
}

void MoveShape::update() {
  reRollAtTop();
  rise();
  Vec3 angles = object().localEulerAngles();
  // Scaled by the frame time: at 10 degrees per second, a 0.02 s frame turns it 0.2 degrees.
  angles.z += SpinRate * time().delta;
  object().setLocalEulerAngles(angles);
}

void MoveShape::Pop() {
  if (pop_.running()) return;
  pop_ = startRoutine(popping(), "Pop");
}

Routine MoveShape::popping() {
  playPop();
  for (const auto& frame : AnimationSprites) {
    if (UiImage* img = image()) img->sprite = frame;
    co_await WaitSeconds{kBurstFrameSeconds};
  }
  // Placed low before the rest, because update() goes on raising it during the wait.
  setPosition({position().x, kPoppedY});
  co_await WaitSeconds{kRestAfterBurstSeconds};
  // Also replaces the last burst frame with a new shape, through tookAttributes().
  takeRandomAttributes();
}

}  // namespace lawh
