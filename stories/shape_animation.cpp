/*
 * Wires a single shape's skeleton to the story and to the pointer. start() hooks the skeleton's
 * events once, and update() then tests each pointer release and calls onTap() on a hit. Subclasses
 * supply the reaction, for example through restart(), and can switch off both taps and event
 * forwarding with answersTaps().
 */
#include "stories/shape_animation.h"

#include <string>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "platform/skeleton/skeleton_animation.h"
#include "stories/animation_manager.h"

namespace lawh {

void ShapeAnimation::start() {
  if (!MainAnim) return;
  Ref<AnimationManager> manager = AnimManager;
  // Decided once here: a later change in answersTaps() affects taps but not the event handler
  // already installed.
  const bool forward = answersTaps();
  // The circle listens to its events too, and lets them pass.
  MainAnim->onEvent = [manager, forward](const std::string& event) {
    if (forward && manager) manager->OnEvent(event);
  };
}

void ShapeAnimation::update() {
  if (answersTaps() && tapped()) onTap();
}

bool ShapeAnimation::tapped() const {
  if (!engine().input().pointerUp()) return false;
  Camera* camera = Camera::main(engine());
  if (!camera) return false;
  const Ray ray = camera->screenPointToRay(engine().input().pointerPosition());
  const RaycastHit* first = nullptr;
  const auto hits = engine().physics().raycastAll(ray, kTapRayLength);
  for (const RaycastHit& hit : hits) {
    // Other collider kinds are passed over, so they neither take a tap nor block one.
    const bool solid =
        dynamic_cast<BoxCollider*>(hit.collider) || dynamic_cast<SphereCollider*>(hit.collider);
    // The nearest hit is picked by distance, so the order of the list does not matter.
    if (solid && (!first || hit.distance < first->distance)) first = &hit;
  }
  return first && first->object && first->object->name() == object().name();
}

void ShapeAnimation::set(SkeletonAnimation* s, std::string_view animation) {
  if (s) s->setAnimationName(animation);
}

void ShapeAnimation::loop(SkeletonAnimation* s, bool on) {
  if (s) s->loop = on;
}

void ShapeAnimation::speed(SkeletonAnimation* s, float timeScale) {
  if (s) s->timeScale = timeScale;
}

void ShapeAnimation::renderer(SkeletonAnimation* s, bool on) {
  if (s) s->setRendererEnabled(on);
}

// The empty name in between lets the same animation play again from its beginning, since repeating
// the last name would be ignored.
void ShapeAnimation::restart(std::string_view animation) {
  speed(main(), 1);
  set(main(), "");
  set(main(), animation);
}

void ShapeAnimation::introThenShow() {
  set(main(), kIntroAnimation);
  // The animation is set at once, but until this call runs the shape keeps whatever speed and
  // visibility it had.
  invoke("SetVisible", kIntroRevealSeconds, [this] {
    renderer(main(), true);
    speed(main(), 1);
  });
}

}  // namespace lawh
