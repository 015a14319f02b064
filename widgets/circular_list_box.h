#pragma once

// One box of a circular list: places itself on its controller's track, moves with drags, coasts
// after a release and, when asked, settles so the nearest box sits in the middle. Motion is counted
// in frames: a coast over d in n frames covers a tenth of what is left each frame, and its last frame
// either stops short or (when the list aligns or uses step buttons) jumps the rest of the way.
// Its position is its rectangle's anchored position (canvas units about the list's centre).

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "widgets/circular_track.h"

namespace lawh {

class CircularListController;
class Button;
class MakeArabic;

class CircularListBox : public Component {
 public:
  int listBoxID = 0;  // position 0..N-1 in the ring
  Ref<CircularListBox> lastListBox, nextListBox;
  Ref<CircularListController> controller;
  Ref<Button> button;

  void start() override;
  void update() override;

  // Places the box where box `id` starts on the track.
  void initialPosition(int id);
  // Moves along the track by `delta` (the across part is ignored), wrapping and curving.
  void updatePosition(Vec2 delta);
  // Coasts over `distance` in `frames` frames.
  void setSlidingDistance(Vec2 distance, int frames);
  // Coasts one unit along the track: forwards (up or right) or back.
  void unitMove(Vec2 unit, bool upRight);
  void stopSliding() { keepSliding_ = false; }
  // Coast after this one ends: to the centring distance.
  void markToAlign() { needToAlignToCenter_ = true; }

  Vec2 position() const;
  bool sliding() const { return keepSliding_; }

 private:
  void setPosition(Vec2 p);
  void finishSliding();

  CircularTrack track_;
  Vec3 originalLocalScale_ = Vec3::one();
  Vec2 slidingDistance_, slidingDistanceLeft_;
  int slidingFramesLeft_ = 0;
  bool keepSliding_ = false;
  bool needToAlignToCenter_ = true;  // the first settling centres the list
  bool started_ = false;
};

}  // namespace lawh
