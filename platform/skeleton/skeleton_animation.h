#pragma once

// A skeleton on an object: its bones are child objects that draw their attachments with the engine's
// renderers (sprites, shapes as sprites, texts as text meshes), posed every frame from the animations
// playing on its tracks.
//
// The current-animation property (animationName / setAnimationName):
//  - reading gives the name of the animation on track 0, or "" when the track is empty;
//  - writing the last name written through the property does nothing;
//  - writing "" clears track 0;
//  - writing any other name starts it on track 0 at once, looping when `loop` is set at that moment;
//  - a name the skeleton data lacks is an error: logged and ignored (it still counts as the last name
//    written, so writing "Non" and then a name forces that name to restart).
// setAnimation(track, name, loop) starts an animation at once whatever was playing and leaves the last
// written name alone. timeScale 0 freezes the animation. A finished animation that does not loop holds
// its last pose until its track is cleared.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "platform/skeleton/skeleton_data.h"

namespace lawh {

class Object;

class SkeletonAnimation : public Component {
 public:
  bool loop = false;
  float timeScale = 1;
  int sortingOrder = 0;  // bones draw at sortingOrder + their own order

  // Builds the bone objects; the skeleton starts in its setup pose with empty tracks.
  void setData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* data() const { return data_.get(); }

  std::string animationName() const;
  void setAnimationName(std::string_view name);
  void setAnimation(int track, std::string_view name, bool loop);
  void clearTrack(int track);
  void clearTracks();
  void setToSetupPose();
  // Seconds into the animation on `track` (0 for an empty track).
  float trackTime(int track = 0) const;
  bool isComplete(int track = 0) const;

  Color skeletonColor() const { return color_; }
  void setSkeletonColor(Color c);
  bool rendererEnabled() const { return visible_; }
  void setRendererEnabled(bool on);

  // Named events of the animations, and animation ends (every loop of a looping one).
  std::function<void(const std::string& event)> onEvent;
  std::function<void(const std::string& animation)> onComplete;

  Object* bone(std::string_view name) const;
  void update() override;

 private:
  struct Track {
    const AnimationData* animation = nullptr;
    float time = 0;
    bool loop = false;
    bool completed = false;
  };
  void startTrack(int track, const AnimationData& anim, bool loop);
  void advance(Track& t, float dt);
  void applyPose();
  void buildBones();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::vector<Ref<Object>> boneObjects_;
  std::string lastWritten_;
  Color color_ = Color::white();
  bool visible_ = true;
};

}  // namespace lawh
