#pragma once

// The common ground of the story's character components: each knows the animation names of its
// scene's skeleton and how each one is started. The story sequencer calls their operations at the
// times of the scene's script; the components keep no timing of their own except the 0.3 s reveal.
//
// The skeleton steps the components write, in the words of the scene tables:
//   set    the current-animation property ("" clears track 0; the last name written is ignored)
//   track  track 0 directly, looping or once
//   loop   the loop flag read by the next set
//   speed  the time scale (0 freezes)

#include <string_view>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class SkeletonAnimation;

class SceneCharacter : public Component {
 public:
  static constexpr float kRevealSeconds = 0.3f;
  // The delayed call that shows the characters.
  static constexpr std::string_view kRevealCall = "RevealMainAnim";

  // Editor field: the skeleton that draws all of the scene's characters.
  Ref<SkeletonAnimation> MainAnim;

  virtual void PlayStartAnim() = 0;
  // Freezes the characters and, for most scenes, hides them (the page is being left).
  virtual void SetAniToDefaults() = 0;

 protected:
  void set(std::string_view animation);
  void track(std::string_view animation, bool looping);
  void loop(bool on);
  void speed(float timeScale);
  void renderer(bool on);
  // 0.3 s from now the characters' renderer is switched on.
  void revealAfterDelay();
};

}  // namespace lawh
