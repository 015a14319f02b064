#pragma once

// A touch target on a shape of a story page: a collider object, child of the page's characters object,
// whose skeleton it drives. A touch is accepted while the characters play an animation one of the
// condition strings contains (and, for scene 7's targets, not while the train may not be moved): the
// shape's tap animation plays with its sound on channel 2 and, `Duration` seconds later, the animation
// it interrupted comes back unless something else replaced the tap animation meanwhile. Two tap
// animations alternate on successive accepted taps, except in scene 3, scene 7 and the robot's idle.
//
// Every touch, accepted or not, counts as the shape learned: with a parent signed in ("user_login" 1)
// the shape's progress (its content id, 100) is posted, twice when NameAn is set. Targets whose name has
// no content id post nothing (the server has no content 0).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class AnimationManager;
class Engine;
class SkeletonAnimation;

class OnShapeClick : public Component {
 public:
  static constexpr float kTapVolume = 0.7f;
  static constexpr int kLearned = 100;  // the progress posted for a touched shape

  // The account server's content id of the shape whose target has this object name; 0 for any other.
  static int contentIdFor(std::string_view objectName);

  // --- editor fields ---
  std::vector<std::string> AnimName;  // one or two tap animations
  std::vector<AudioClipPtr> SFXs;     // the sound of each tap animation
  std::vector<std::string> Conditions;
  float Duration = 1;  // seconds until the interrupted animation returns
  std::string NameAn;  // not empty: every touch posts twice
  // Posts a shape's progress (the scene wires Content::postlevel). Unset: nothing is posted.
  std::function<Routine(Engine&, int content_id, int progress)> postlevel;

  // --- working state ---
  int AnimIndex = 0;
  std::string AfterAnimName;  // the animation the tap interrupted, and its looping
  bool IsLoop = false;
  int ContentId = 0;  // from the object name at creation

  void awake() override;
  void onTouchDown() override;

  // The tap; returns whether it was accepted.
  bool Tap();
  void PlayAfterAnim();

 private:
  bool accepts(const std::string& current) const;
  bool trainLocked() const;
  void postProgress();

  Ref<SkeletonAnimation> parentAnim_;
  Ref<AnimationManager> manager_;
};

}  // namespace lawh
