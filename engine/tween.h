#pragma once

// Tweens: a value stepped over time, with its progress passed through a pure easing curve.
//
//   engine.tweens().move(obj, {0, 2, 0}, 0.5f).setEase(Ease::OutBack).setDelay(0.2f).setId("Pop")
//       .onComplete([] { ... });
//
// Every tween belongs to a target (an Object or Component): when the target is destroyed the tween is
// dropped without touching it or calling back. A callback that touches something else gives its owner:
// onComplete(owner, call) calls `call` (a member function of the owner, or a callable taking Owner&)
// only while the owner lives, so no callback needs a guard of its own. The start value is read when the tween
// starts (after its delay). Tweens advance at step 6 of the frame with game time (or unscaled time, when
// asked). Kill by handle, id, tag, target, or all; kill(..., complete=true) jumps to the end and completes.
// A tween created inside a tween callback starts advancing on the next frame.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/easing.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/time.h"

namespace lawh {

class Object;
class Random;

enum class LoopType { Restart, Yoyo, Incremental };

struct TweenHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Tween {
 public:
  Tween& setEase(Ease e) {
    ease_ = e;
    return *this;
  }
  Tween& setOvershoot(float s) {
    overshoot_ = s;
    return *this;
  }
  Tween& setDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  // loops: total plays, -1 for ever. Yoyo plays back and forth; Incremental adds the change each loop.
  Tween& setLoops(int loops, LoopType type = LoopType::Restart) {
    loops_ = loops;
    loopType_ = type;
    return *this;
  }
  Tween& setId(std::string id) {
    id_ = std::move(id);
    return *this;
  }
  Tween& setTag(std::string tag) {
    tag_ = std::move(tag);
    return *this;
  }
  Tween& setUnscaled(bool unscaled = true) {
    unscaled_ = unscaled;
    return *this;
  }
  Tween& onStart(std::function<void()> f) {
    onStart_ = std::move(f);
    return *this;
  }
  Tween& onComplete(std::function<void()> f) {
    onComplete_ = std::move(f);
    return *this;
  }
  Tween& onUpdate(std::function<void()> f) {
    onUpdate_ = std::move(f);
    return *this;
  }
  template <std::derived_from<Trackable> Owner, std::invocable<Owner&> Call>
  Tween& onStart(Owner& owner, Call call) {
    return onStart(whileAlive(owner, std::move(call)));
  }
  template <std::derived_from<Trackable> Owner, std::invocable<Owner&> Call>
  Tween& onComplete(Owner& owner, Call call) {
    return onComplete(whileAlive(owner, std::move(call)));
  }
  TweenHandle handle() const { return {serial_}; }
  const std::string& id() const { return id_; }
  const std::string& tag() const { return tag_; }
  float duration() const { return duration_; }

 private:
  template <class Owner, class Call>
  static std::function<void()> whileAlive(Owner& owner, Call call) {
    return [alive = owner.aliveFlag(), target = &owner, call = std::move(call)]() mutable {
      if (*alive) std::invoke(call, *target);
    };
  }

  friend class Tweens;
  // begin(): reads the start value; apply(p): sets the value for eased progress p (0..1, may overshoot).
  std::function<void()> begin_;
  std::function<void(float)> apply_;
  std::function<void()> nextIncrement_;  // Incremental loops: move start and end on by the change
  std::shared_ptr<bool> targetAlive_;
  const void* target_ = nullptr;
  std::uint64_t serial_ = 0;
  float duration_ = 0, delay_ = 0, overshoot_ = 1.70158f;
  double waited_ = 0, position_ = 0;  // seconds of delay and of play, summed in double to stay frame-exact
  Ease ease_ = kDefaultEase;
  int loops_ = 1, loopsDone_ = 0;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false, started_ = false, killed_ = false, fresh_ = true;
  std::string id_, tag_;
  std::function<void()> onStart_, onComplete_, onUpdate_;
};

class Tweens {
 public:
  explicit Tweens(Random& random);
  ~Tweens();

  // --- generic: any value through a getter and a setter ---
  Tween& to(const Trackable& target, std::function<float()> get, std::function<void(float)> set, float to,
            float duration);
  Tween& to(const Trackable& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
            float duration);
  Tween& to(const Trackable& target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
            float duration);
  Tween& to(const Trackable& target, std::function<Color()> get, std::function<void(Color)> set, Color to,
            float duration);
  // A tween that only waits and calls back (a timer tied to its target).
  Tween& delay(const Trackable& target, float duration);

  // --- objects ---
  Tween& move(Object& o, Vec3 to, float duration);       // world position
  Tween& moveLocal(Object& o, Vec3 to, float duration);  // local position
  Tween& moveLocalX(Object& o, float to, float duration);
  Tween& moveLocalY(Object& o, float to, float duration);
  Tween& scale(Object& o, Vec3 to, float duration);             // local scale
  Tween& rotate(Object& o, Vec3 eulerTo, float duration);       // world rotation, euler degrees
  Tween& rotateLocal(Object& o, Vec3 eulerTo, float duration);  // local rotation, euler degrees
  Tween& rotateLocal(Object& o, Quat to, float duration);       // local rotation, shortest way
  Tween& anchorPos(Object& o, Vec2 to, float duration);         // screen-space anchored position
  // Shakes the local rotation around its start: `vibrato` shakes per second, direction changes up to
  // `randomness` degrees between shakes, fading out to the start rotation when fadeOut.
  Tween& shakeRotation(Object& o, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);

  // --- killing ---
  int kill(TweenHandle h, bool complete = false);
  int killById(std::string_view id, bool complete = false);
  int killByTag(std::string_view tag, bool complete = false);
  int killTarget(const Trackable& target, bool complete = false);
  int killAll(bool complete = false);

  // --- queries ---
  bool isTweening(const Trackable& target) const;
  bool isActive(TweenHandle h) const;
  int activeCount() const;
  int countById(std::string_view id) const;

  void update(const FrameTime& t);  // step 6

 private:
  Tween& add(const Trackable& target, float duration, std::function<void()> begin,
             std::function<void(float)> apply);
  template <class Match>
  int killWhere(Match match, bool complete);
  void finish(Tween& t);
  void step(Tween& t, double dt);

  Random& random_;
  std::vector<std::unique_ptr<Tween>> tweens_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace lawh
