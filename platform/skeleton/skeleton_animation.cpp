/*
 * Builds a tree of child objects from skeleton data and poses them from the animations on its
 * tracks. setData() creates one object per bone, with a sprite, shape or text where the bone has
 * one; update() moves each track's time on through advance(), which reports events and completion,
 * and applyPose() then writes the result to the bones. boneObjects_ runs parallel to data_->bones,
 * so one index serves both, also in an animation's bone timelines. Tracks point into the data and
 * are valid only as long as it is held.
 */
#include "platform/skeleton/skeleton_animation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/resources.h"
#include "platform/text_shaper.h"

namespace lawh {

namespace {

// Shapes are drawn with shared textures, one per kind and proportion: a soft-edged ellipse or a plain
// rectangle, white to be tinted, as high as the attachment's height is to its width.
std::shared_ptr<Texture> shapeTexture(bool circle, float width, float height) {
  // Kept for the life of the process and keyed by the final pixel size, so attachments that come
  // to the same kind and size share one texture.
  static std::map<std::tuple<bool, int, int>, std::shared_ptr<Texture>> made;
  const float aspect = width > 0 && height > 0 ? height / width : 1;
  // Ellipses get about a pixel per hundredth of a world unit (a 1080-pixel screen shows 10.8 units), so
  // a large hill keeps a smooth edge; rectangles are plain and stay small. A thin shape keeps its
  // proportion: its short side has a least size and its long side grows from it.
  const float longSide = circle ? std::clamp(std::max(width, height) * 100, 128.0f, 1024.0f) : 64;
  const float leastShort = circle ? 16 : 1, mostLong = 4096;
  // An ellipse of 10 x 0.1 units has a long side of 1000 and a fraction of 0.01. Its short side
  // would be 10 pixels and is raised to 16, so the long side becomes 1600 and the proportion
  // stays.
  const float shortFraction = std::min(aspect, 1 / aspect);
  const int shortPixels = int(std::lround(std::max(leastShort, longSide * shortFraction)));
  const int longPixels = int(std::lround(std::min(mostLong, shortPixels / shortFraction)));
  const int w = aspect > 1 ? shortPixels : longPixels;
  const int h = aspect > 1 ? longPixels : shortPixels;
  auto& slot = made[{circle, w, h}];
  if (slot) return slot;
  Image img(w, h, 4);
  // `soft` is half the width of the edge's fade, measured along the short axis: 1 pixel up to a
  // short radius of 32, 4 pixels at 128.
  const float rx = w / 2.0f, ry = h / 2.0f, soft = std::max(1.0f, std::min(rx, ry) / 32.0f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = img.at(x, y);
      p[0] = p[1] = p[2] = 255;
      float alpha = 1;
      if (circle) {
        float d = std::hypot((x + 0.5f - rx) / rx, (y + 0.5f - ry) / ry);
        alpha = clamp01((1 - d) * std::min(rx, ry) / (2 * soft));  // about two pixels of soft edge
      }
      p[3] = std::uint8_t(alpha * 255);
    }
  slot = std::make_shared<Texture>(std::move(img), circle ? "SkeletonDisc" : "SkeletonSquare");
  return slot;
}

Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// The tracks are cleared before data_ is replaced, as they point at animations inside the old
// data. Forgetting lastWritten_ lets the same animation name start again on the new skeleton. Null
// data leaves no bones.
void SkeletonAnimation::setData(std::shared_ptr<const SkeletonData> data) {
  for (auto& b : boneObjects_)
    if (b) b->destroy();
  boneObjects_.clear();
  tracks_.clear();
  lastWritten_.clear();
  data_ = std::move(data);
  if (data_) buildBones();
  applyPose();
}

// A parent is looked up among the objects already made, so the data must list each parent before
// its children. A bone without an attachment still adds its object, which keeps the indices in
// step with the data.
void SkeletonAnimation::buildBones() {
  for (const BoneData& bone : data_->bones) {
    Object* parent = bone.parent >= 0 ? boneObjects_[bone.parent].get() : &object();
    Object& o = parent->addChild(bone.name);
    const SkeletonAttachment& a = bone.attachment;
    if (a.kind == SkeletonAttachment::Kind::Sprite || a.kind == SkeletonAttachment::Kind::Circle ||
        a.kind == SkeletonAttachment::Kind::Rect) {
      auto& r = o.add<SpriteRenderer>();
      std::shared_ptr<Texture> tex =
          a.kind == SkeletonAttachment::Kind::Sprite
              ? engine().resources().load<Texture>(a.sprite)
              : shapeTexture(a.kind == SkeletonAttachment::Kind::Circle, a.width, a.height);
      if (tex) {
        r.sprite = Sprite::of(tex);
        // Sized in world units when the data says so; otherwise 100 texture pixels per unit.
        if (a.width > 0) r.sprite->pixelsPerUnit = tex->width() / a.width;
      }
      r.sortingOrder = sortingOrder + bone.order;
    } else if (a.kind == SkeletonAttachment::Kind::Text) {
      auto& t = o.add<TextMesh>();
      t.text = shapeArabic(a.text);
      t.characterSize = a.height / std::max(1, t.fontSize) * 10.0f;
      t.sortingOrder = sortingOrder + bone.order;
    }
    boneObjects_.emplace_back(&o);
  }
}

Object* SkeletonAnimation::bone(std::string_view name) const {
  if (!data_) return nullptr;
  int i = data_->boneIndex(name);
  return i >= 0 ? boneObjects_[i].get() : nullptr;
}

std::string SkeletonAnimation::animationName() const {
  if (tracks_.empty() || !tracks_[0].animation) return {};
  return tracks_[0].animation->name;
}

// The name is compared with the one written last, not with what track 0 plays, so writing the same
// name every frame does not restart the animation. It is remembered before the lookup, so an
// unknown name repeated this way is logged once.
void SkeletonAnimation::setAnimationName(std::string_view name) {
  if (name == lastWritten_) return;
  lastWritten_ = std::string(name);
  if (name.empty()) {
    clearTrack(0);
    return;
  }
  const AnimationData* anim = data_ ? data_->findAnimation(name) : nullptr;
  if (!anim) {
    engine().log().write("skeleton on '" + object().name() + "' has no animation '" + std::string(name) +
                         "'");
    return;
  }
  startTrack(0, *anim, loop);
}

void SkeletonAnimation::setAnimation(int track, std::string_view name, bool loopIt) {
  const AnimationData* anim = data_ ? data_->findAnimation(name) : nullptr;
  if (!anim || track < 0) {
    engine().log().write("skeleton on '" + object().name() + "' has no animation '" + std::string(name) +
                         "'");
    return;
  }
  startTrack(track, *anim, loopIt);
}

// Slots skipped by the resize have no animation and are passed over. The track starts from time 0
// even when it already plays this animation.
void SkeletonAnimation::startTrack(int track, const AnimationData& anim, bool loopIt) {
  if (int(tracks_.size()) <= track) tracks_.resize(track + 1);
  tracks_[track] = Track{&anim, 0, loopIt, false};
  applyPose();
}

// Empties the slot without removing it, so the tracks above keep their numbers. The bones hold
// their pose until the next applyPose().
void SkeletonAnimation::clearTrack(int track) {
  if (track >= 0 && track < int(tracks_.size())) tracks_[track] = Track{};
}

void SkeletonAnimation::clearTracks() {
  tracks_.clear();
}

// Rewinds the tracks but leaves their animations in place, so the next update() poses the bones
// from them again.
void SkeletonAnimation::setToSetupPose() {
  for (auto& t : tracks_) t.time = 0;
  if (!data_) return;
  for (std::size_t i = 0; i < data_->bones.size(); ++i) {
    Object* o = boneObjects_[i].get();
    if (!o) continue;
    BonePose p = setupPose(data_->bones[i]);
    o->setLocalPosition({p.position.x, p.position.y, 0});
    o->setLocalEulerAngles({0, 0, p.rotation});
    o->setLocalScale({p.scale.x, p.scale.y, 1});
  }
}

float SkeletonAnimation::trackTime(int track) const {
  return track >= 0 && track < int(tracks_.size()) && tracks_[track].animation ? tracks_[track].time : 0;
}

bool SkeletonAnimation::isComplete(int track) const {
  return track >= 0 && track < int(tracks_.size()) && tracks_[track].completed;
}

void SkeletonAnimation::setSkeletonColor(Color c) {
  color_ = c;
  applyPose();
}

void SkeletonAnimation::setRendererEnabled(bool on) {
  visible_ = on;
  applyPose();
}

// Looping over a duration of 1 from time 0.9 with dt 0.3 fires the events in (0.9, 1], wraps to
// 0.2, calls onComplete and then fires those up to 0.2.
void SkeletonAnimation::advance(Track& t, float dt) {
  if (!t.animation || dt <= 0) return;
  float before = t.time;
  float duration = t.animation->duration;
  t.time += dt;
  // Events between the previous time and now, across a loop's end too.
  auto fire = [&](float from, float to) {
    for (const auto& e : t.animation->events)
      if (e.time > from && e.time <= to && onEvent) onEvent(e.name);
  };
  // An animation without length completes once, even when looping. Without this return the
  // wrapping loop below would subtract 0 forever.
  if (duration <= 0) {
    if (!t.completed) {
      t.completed = true;
      if (onComplete) onComplete(t.animation->name);
    }
    return;
  }
  if (t.time < duration) {
    fire(before, t.time);
    return;
  }
  fire(before, duration);
  if (t.loop) {
    while (t.time >= duration) t.time -= duration;
    if (onComplete) onComplete(t.animation->name);
    // The start lies below 0 because the lower bound is exclusive: an event at time 0 would be
    // missed after the wrap otherwise.
    fire(-1.0f, t.time);
  } else {
    // Time is held at the end, so the last pose stays and later calls find no events left to fire.
    t.time = duration;
    if (!t.completed) {
      t.completed = true;
      if (onComplete) onComplete(t.animation->name);
    }
  }
}

// Each bone starts from its setup pose, and each track with a timeline for it replaces the whole
// pose. Tracks are not blended: when tracks 0 and 1 both move a bone, track 1 wins. A transform
// set on a bone from outside lasts only until the next call.
void SkeletonAnimation::applyPose() {
  if (!data_) return;
  for (std::size_t i = 0; i < data_->bones.size(); ++i) {
    Object* o = boneObjects_[i].get();
    if (!o) continue;
    const BoneData& bone = data_->bones[i];
    BonePose p = setupPose(bone);
    for (const Track& t : tracks_) {
      if (!t.animation) continue;
      auto tl = t.animation->bones.find(int(i));
      if (tl != t.animation->bones.end()) p = poseAt(bone, &tl->second, t.time);
    }
    o->setLocalPosition({p.position.x, p.position.y, 0});
    o->setLocalEulerAngles({0, 0, p.rotation});
    o->setLocalScale({p.scale.x, p.scale.y, 1});
    // The colours multiply, so white changes nothing and an alpha of 0 in one of them hides the
    // bone's drawing.
    Color c = times(times(p.color, bone.attachment.color), color_);
    if (auto* s = o->get<SpriteRenderer>()) {
      s->color = c;
      s->visible = visible_;
    }
    if (auto* t = o->get<TextMesh>()) {
      t->color = c;
      t->visible = visible_;
    }
  }
}

void SkeletonAnimation::update() {
  // With a timeScale of 0 or less advance() returns at once, yet the pose is still written every
  // frame.
  float dt = time().delta * timeScale;
  for (auto& t : tracks_) advance(t, dt);
  applyPose();
}

}  // namespace lawh
