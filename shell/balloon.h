#pragma once

// What the three loading screen balloons (MoveStar, MoveShape, MoveColor) share: their place in the
// balloons parent, their random attributes and their burst.
//
// A balloon is a screen-space object under the balloons parent (its StarsController gives the loading
// area W x H); its x and y are its anchored position. Random attributes: a uniform scale in the kind's
// range, start x in [-W/2.2, W/2.2], start y in [-H, H + H/5], an integer speed in 1..4 (units per
// frame) and one of the four colours, chosen uniformly; the balloon then stands at its start. Every
// frame a balloon whose y has reached H or more first takes new random attributes, then rises.

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace lawh {

struct Sprite;
class UiImage;

class Balloon : public Component {
 public:
  static constexpr std::array<Color, 4> kColors{Color::rgb255(255, 51, 51), Color::rgb255(102, 178, 255),
                                                Color::rgb255(178, 255, 102), Color::rgb255(255, 255, 102)};
  static constexpr float kBurstFrameSeconds = 0.018f;
  static constexpr float kPoppedY = -6;
  static constexpr float kRestAfterBurstSeconds = 0.3f;
  static constexpr float kPopVolume = 0.7f;
  static constexpr int kMinSpeed = 1, kMaxSpeed = 4;

  // --- editor fields ---
  std::vector<std::shared_ptr<Sprite>> AnimationSprites;  // burst frames; frame 0 is the intact balloon
  AudioClipPtr PopClip;

  // --- random attributes ---
  float StartX = 0, StartY = 0;  // anchored position it started from
  int Speed = kMinSpeed;         // units per frame
  int ColorIndex = 0;            // into kColors

  Vec2 position() const;  // current x and y
  void setPosition(Vec2 p);
  // The loading area (W, H) of the spawner in the parent; zero without one.
  Vec2 area() const;
  void takeRandomAttributes();
  // The one balloon image on this object, or null.
  UiImage* image() const;

 protected:
  virtual float minScale() const = 0;
  virtual float maxScale() const = 0;
  // The kind's own attributes and tint, after the shared ones.
  virtual void tookAttributes(Color) {}
  // Re-rolls when the balloon has reached the top; true when it did.
  bool reRollAtTop();
  void rise();
  void playPop();
};

}  // namespace lawh
