#pragma once

// What the single-shape character components share: the skeleton steps on their own shape (set, loop,
// speed, renderer, as the scene characters have them), the forwarding of the skeleton's named events to
// the story sequencer (which plays the matching effect), and the tap test: when the primary pointer is
// released, a ray from the main camera through it, at most 400 units long, against 3D colliders; the
// tap counts when the first one hit is on an object of this component's object name (so two objects of
// one name answer each other's taps).

#include <string_view>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class AnimationManager;
class SkeletonAnimation;

class ShapeAnimation : public Component {
 public:
  static constexpr float kTapRayLength = 400;
  static constexpr std::string_view kIntroAnimation = "Scene_2_Animation_Start";
  static constexpr float kIntroRevealSeconds = 0.5f;

  // --- editor fields ---
  Ref<SkeletonAnimation> MainAnim;
  Ref<AnimationManager> AnimManager;

  void start() override;
  void update() override;

 protected:
  // Whether this shape answers taps (and forwards its events); the circle does neither.
  virtual bool answersTaps() const { return true; }
  virtual void onTap() {}

  static void set(SkeletonAnimation* s, std::string_view animation);  // "" clears the animation
  static void loop(SkeletonAnimation* s, bool on);
  static void speed(SkeletonAnimation* s, float timeScale);
  static void renderer(SkeletonAnimation* s, bool on);
  SkeletonAnimation* main() const { return MainAnim.get(); }
  // speed 1; set none; set `animation` on the shape.
  void restart(std::string_view animation);
  // The intro of the triangle and rectangle: set the intro animation, shown at speed 1 0.5 s later.
  void introThenShow();

 private:
  bool tapped() const;
};

}  // namespace lawh
