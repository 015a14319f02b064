/*
 * Plays tweens built around two closures: one reads the start value, the other writes the value
 * for a given progress. The factory functions supply these closures to add(); update() then has
 * step() wait out the delay, read the start, count loops and apply the eased progress. Killing
 * only sets a flag, and update() erases flagged tweens after its walk, so callbacks may add or
 * kill tweens while it runs. The object closures hold plain references, so the target's alive flag
 * has to be checked before one is called.
 */
#include "engine/tween.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace lawh {

namespace {

// Summed fixed steps land a hair short of round durations; a 0.2 s tween must end on its 12th 1/60 step.
constexpr double kStepEpsilon = 1e-5;

// p is not clamped, so an ease that overshoots carries the value past its end: mix(0, 10, 1.1) is
// 11.
template <class T>
T mix(T a, T b, float p) {
  return a + (b - a) * p;
}
template <>
Color mix(Color a, Color b, float p) {
  return Color::lerp(a, b, p);
}

// Start and end of a typed tween, shared by its begin, apply and increment steps.
template <class T>
struct Span {
  T from{}, to{};
};

}  // namespace

Tweens::Tweens(Random& random) : random_(random) {}
Tweens::~Tweens() = default;

// Serials start at 1, so a default TweenHandle, whose id is 0, matches no tween. The returned
// reference survives growth of the list, but not the update() that erases the ended tween; keep
// handle() to refer to it later.
Tween& Tweens::add(const Trackable& target, float duration, std::function<void()> begin,
                   std::function<void(float)> apply) {
  auto t = std::make_unique<Tween>();
  t->targetAlive_ = target.aliveFlag();
  t->target_ = &target;
  t->duration_ = duration < 0 ? 0 : duration;
  t->begin_ = std::move(begin);
  t->apply_ = std::move(apply);
  t->serial_ = nextSerial_++;
  tweens_.push_back(std::move(t));
  return *tweens_.back();
}

// Start and end live in one shared Span because three closures use it: begin fills in the start,
// apply mixes the two, and nextIncrement_ shifts both by the same change. A tween from 0 to 2
// therefore runs from 2 to 4 in its second Incremental loop.
#define LAWH_TYPED_TO(Type)                                                                            \
  Tween& Tweens::to(const Trackable& target, std::function<Type()> get, std::function<void(Type)> set, \
                    Type to, float duration) {                                                         \
    auto span = std::make_shared<Span<Type>>();                                                        \
    span->to = to;                                                                                     \
    Tween& t = add(                                                                                    \
        target, duration, [span, get] { span->from = get(); },                                         \
        [span, set](float p) { set(mix(span->from, span->to, p)); });                                  \
    t.nextIncrement_ = [span] {                                                                        \
      Type change = span->to - span->from;                                                             \
      span->from = span->to;                                                                           \
      span->to = span->to + change;                                                                    \
    };                                                                                                 \
    return t;                                                                                          \
  }

LAWH_TYPED_TO(float)
LAWH_TYPED_TO(Vec2)
LAWH_TYPED_TO(Vec3)
#undef LAWH_TYPED_TO

Tween& Tweens::to(const Trackable& target, std::function<Color()> get, std::function<void(Color)> set,
                  Color to, float duration) {
  auto span = std::make_shared<Span<Color>>();
  span->to = to;
  return add(
      target, duration, [span, get] { span->from = get(); },
      [span, set](float p) { set(mix(span->from, span->to, p)); });
}

Tween& Tweens::delay(const Trackable& target, float duration) {
  return add(
      target, duration, [] {}, [](float) {});
}

Tween& Tweens::move(Object& o, Vec3 to, float duration) {
  return this->to(
      o, std::function<Vec3()>([&o] { return o.position(); }), [&o](Vec3 v) { o.setPosition(v); }, to,
      duration);
}

Tween& Tweens::moveLocal(Object& o, Vec3 to, float duration) {
  return this->to(
      o, std::function<Vec3()>([&o] { return o.localPosition(); }), [&o](Vec3 v) { o.setLocalPosition(v); },
      to, duration);
}

Tween& Tweens::moveLocalX(Object& o, float to, float duration) {
  return this->to(
      o, std::function<float()>([&o] { return o.localPosition().x; }),
      [&o](float x) {
        // Reading the position afresh on each step keeps y and z as others leave them, so a
        // moveLocalY tween can run on the same object at the same time.
        Vec3 p = o.localPosition();
        o.setLocalPosition({x, p.y, p.z});
      },
      to, duration);
}

Tween& Tweens::moveLocalY(Object& o, float to, float duration) {
  return this->to(
      o, std::function<float()>([&o] { return o.localPosition().y; }),
      [&o](float y) {
        Vec3 p = o.localPosition();
        o.setLocalPosition({p.x, y, p.z});
      },
      to, duration);
}

Tween& Tweens::scale(Object& o, Vec3 to, float duration) {
  return this->to(
      o, std::function<Vec3()>([&o] { return o.localScale(); }), [&o](Vec3 v) { o.setLocalScale(v); }, to,
      duration);
}

Tween& Tweens::rotate(Object& o, Vec3 eulerTo, float duration) {
  auto from = std::make_shared<Quat>();
  Quat target = Quat::euler(eulerTo);
  return add(
      o, duration, [from, &o] { *from = o.rotation(); },
      [from, target, &o](float p) { o.setRotation(Quat::slerp(*from, target, p)); });
}

Tween& Tweens::rotateLocal(Object& o, Vec3 eulerTo, float duration) {
  // Euler values are interpolated as numbers, so a turn of 360 degrees spins once.
  auto from = std::make_shared<Vec3>();
  return add(
      o, duration, [from, &o] { *from = o.localEulerAngles(); },
      [from, eulerTo, &o](float p) { o.setLocalEulerAngles(mix(*from, eulerTo, p)); });
}

Tween& Tweens::rotateLocal(Object& o, Quat to, float duration) {
  auto from = std::make_shared<Quat>();
  return add(
      o, duration, [from, &o] { *from = o.localRotation(); },
      [from, to, &o](float p) { o.setLocalRotation(Quat::slerp(*from, to, p)); });
}

Tween& Tweens::anchorPos(Object& o, Vec2 to, float duration) {
  RectTransform& r = o.makeRect();
  return this->to(
      o, std::function<Vec2()>([&r] { return r.anchoredPosition; }), [&r](Vec2 v) { r.anchoredPosition = v; },
      to, duration);
}

// All offsets are drawn here, before the tween starts. Each shake turns the direction by 180
// degrees, give or take `randomness`, so small values swing it to opposite sides. Vibrato 10 over
// 0.5 s makes 5 shakes, which fadeOut scales by 1, 0.8, 0.6, 0.4 and 0.2.
Tween& Tweens::shakeRotation(Object& o, float duration, Vec3 strength, int vibrato, float randomness,
                             bool fadeOut) {
  int shakes = std::max(2, int(vibrato * duration));
  std::vector<Vec3> points;
  float angle = random_.range(0.0f, 360.0f);
  for (int i = 0; i < shakes; ++i) {
    float fade = fadeOut ? 1.0f - float(i) / shakes : 1.0f;
    angle += random_.range(-randomness, randomness) + 180.0f;
    float a = angle * kDegToRad;
    points.push_back({strength.x * std::cos(a) * fade, strength.y * std::sin(a) * fade,
                      strength.z * std::sin(a + 1.0f) * fade});
  }
  points.push_back({});
  auto start = std::make_shared<Quat>();
  Tween& t = add(
      o, duration, [start, &o] { *start = o.localRotation(); },
      [start, points, &o](float p) {
        // Maps progress to a stretch between two points: with 6 points, p = 0.5 gives along = 2.5
        // and i = 2, halfway from points[1] to points[2]. The minimum of two shakes guarantees
        // three points, so size() - 2 cannot wrap.
        float along = clamp01(p) * (points.size() - 1);
        std::size_t i = std::min(points.size() - 2, std::size_t(along));
        Vec3 offset = mix(i == 0 ? Vec3{} : points[i - 1], points[i], along - i);
        if (p >= 1) offset = {};
        o.setLocalRotation(*start * Quat::euler(offset));
      });
  t.setEase(Ease::Linear);
  return t;
}

void Tweens::finish(Tween& t) {
  // Flagged before the callback, so a kill from inside onComplete skips this tween and cannot
  // complete it twice.
  t.killed_ = true;
  if (t.onComplete_) t.onComplete_();
}

void Tweens::step(Tween& t, double dt) {
  if (!t.started_) {
    t.waited_ += dt;
    // With a delay of 0.25 and steps of 0.1, the third step reaches 0.3, starts the tween and
    // plays 0.05 s of it.
    if (t.waited_ + kStepEpsilon < t.delay_) return;
    dt = std::max(0.0, t.waited_ - t.delay_);  // the rest of this frame already plays
    t.started_ = true;
    t.begin_();
    if (t.onStart_) t.onStart_();
    // The start callback may have killed this tween or destroyed the target, which apply_ would
    // then touch.
    if (t.killed_ || !*t.targetAlive_) return;
  }
  t.position_ += dt;
  // Each pass takes off one finished loop, so a long frame can cross several: at position 1.2 with
  // a 0.5 s duration, two loops end and 0.2 s remain.
  while (t.duration_ <= 0 || t.position_ + kStepEpsilon >= t.duration_) {
    ++t.loopsDone_;
    bool more = t.loops_ < 0 || t.loopsDone_ < t.loops_;
    if (!more) {
      bool backwards = t.loopType_ == LoopType::Yoyo && t.loopsDone_ % 2 == 0;
      t.apply_(backwards ? 0.0f : 1.0f);
      if (t.onUpdate_) t.onUpdate_();
      finish(t);
      return;
    }
    // Without this break an endless tween of zero duration would never leave the loop; it finishes
    // one loop per step instead.
    if (t.duration_ <= 0) break;
    // The epsilon can end a loop slightly early, which would leave a tiny negative position.
    t.position_ = std::max(0.0, t.position_ - t.duration_);
    if (t.loopType_ == LoopType::Incremental && t.nextIncrement_) t.nextIncrement_();
  }
  float p = t.duration_ > 0 ? float(t.position_ / t.duration_) : 1.0f;
  // Mirrored before easing, so the way back retraces the way out: 0.4 of the way into the second
  // loop becomes 0.6.
  if (t.loopType_ == LoopType::Yoyo && t.loopsDone_ % 2 == 1) p = 1 - p;
  t.apply_(ease(t.ease_, p, t.overshoot_));
  if (t.onUpdate_) t.onUpdate_();
}

void Tweens::update(const FrameTime& time) {
  // Tweens added during this update are fresh and wait for the next frame.
  for (auto& t : tweens_) t->fresh_ = false;
  // Indexed because callbacks may append to tweens_, which would invalidate iterators; `t` stays
  // valid since each Tween has its own heap allocation.
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = *tweens_[i];
    if (t.killed_ || t.fresh_) continue;
    if (!*t.targetAlive_) {
      t.killed_ = true;
      continue;
    }
    step(t, t.unscaled_ ? time.unscaledDelta : time.delta);
  }
  std::erase_if(tweens_, [](const auto& t) { return t->killed_; });
  for (auto& t : tweens_) t->fresh_ = false;
}

// Serves all the kill functions and returns how many tweens it flagged. Completing calls
// onComplete but neither onStart nor onUpdate; a tween whose target is gone is only dropped.
template <class Match>
int Tweens::killWhere(Match match, bool complete) {
  int n = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = *tweens_[i];
    if (t.killed_ || !match(t)) continue;
    ++n;
    if (complete && *t.targetAlive_) {
      // The start value must be read even now: a Yoyo that ends at progress 0 writes it back.
      if (!t.started_) t.begin_();
      t.apply_(t.loopType_ == LoopType::Yoyo && t.loops_ > 0 && t.loops_ % 2 == 0 ? 0.0f : 1.0f);
      finish(t);
    } else {
      t.killed_ = true;
    }
  }
  return n;
}

int Tweens::kill(TweenHandle h, bool complete) {
  return killWhere([&](const Tween& t) { return t.serial_ == h.id; }, complete);
}
int Tweens::killById(std::string_view id, bool complete) {
  return killWhere([&](const Tween& t) { return t.id_ == id; }, complete);
}
int Tweens::killByTag(std::string_view tag, bool complete) {
  return killWhere([&](const Tween& t) { return t.tag_ == tag; }, complete);
}
int Tweens::killTarget(const Trackable& target, bool complete) {
  return killWhere([&](const Tween& t) { return t.target_ == &target; }, complete);
}
int Tweens::killAll(bool complete) {
  return killWhere([](const Tween&) { return true; }, complete);
}

// The alive check matters because a new object can get the address of a destroyed one before
// update() removes the old tween.
bool Tweens::isTweening(const Trackable& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return !t->killed_ && t->target_ == &target && *t->targetAlive_; });
}
bool Tweens::isActive(TweenHandle h) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return !t->killed_ && t->serial_ == h.id; });
}
int Tweens::activeCount() const {
  return int(std::count_if(tweens_.begin(), tweens_.end(),
                           [](const auto& t) { return !t->killed_ && *t->targetAlive_; }));
}
int Tweens::countById(std::string_view id) const {
  return int(std::count_if(tweens_.begin(), tweens_.end(),
                           [&](const auto& t) { return !t->killed_ && t->id_ == id; }));
}

}  // namespace lawh
