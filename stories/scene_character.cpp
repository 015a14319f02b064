/*
 * Gives the scene components their small skeleton steps, each of which does nothing while MainAnim
 * is empty.
 */
#include "stories/scene_character.h"

#include <string>

#include "platform/skeleton/skeleton_animation.h"

namespace lawh {

void SceneCharacter::set(std::string_view animation) {
  if (MainAnim) MainAnim->setAnimationName(animation);
}

void SceneCharacter::track(std::string_view animation, bool looping) {
  if (MainAnim) MainAnim->setAnimation(0, animation, looping);
}

void SceneCharacter::loop(bool on) {
  if (MainAnim) MainAnim->loop = on;
}

void SceneCharacter::speed(float timeScale) {
  if (MainAnim) MainAnim->timeScale = timeScale;
}

void SceneCharacter::renderer(bool on) {
  if (MainAnim) MainAnim->setRendererEnabled(on);
}

void SceneCharacter::revealAfterDelay() {
  // The start plays set their animation in the same call that asks for the reveal, so the
  // characters are already in motion when they appear.
  invoke(std::string(kRevealCall), kRevealSeconds, [this] { renderer(true); });
}

}  // namespace lawh
