/*
 * Turns skeleton JSON into a flat list of bones plus keyed timelines, and works out the pose of a
 * bone at a given time. Parsing reads the bones first and the animations second, because parents
 * and timelines are stored as indices into the bone list. Each timeline that reads through is left
 * sorted by time, which the binary search behind poseAt relies on. A missing bone list, an unnamed
 * bone or an unknown bone name ends the parse with a message, while a missing or mistyped optional
 * field takes its default.
 */
#include "platform/skeleton/skeleton_data.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace lawh {

namespace {

using nlohmann::json;

const std::map<std::string, Ease>& easeNames() {
  static const std::map<std::string, Ease> names = {
      {"Linear", Ease::Linear},         {"InSine", Ease::InSine},          {"OutSine", Ease::OutSine},
      {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},          {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},        {"OutCubic", Ease::OutCubic},
      {"InOutCubic", Ease::InOutCubic}, {"InExpo", Ease::InExpo},          {"OutExpo", Ease::OutExpo},
      {"InOutExpo", Ease::InOutExpo},   {"InBack", Ease::InBack},          {"OutBack", Ease::OutBack},
      {"InOutBack", Ease::InOutBack},   {"OutBounce", Ease::OutBounce},    {"InBounce", Ease::InBounce},
      {"OutElastic", Ease::OutElastic}, {"InOutBounce", Ease::InOutBounce}};
  return names;
}

// A value of the wrong type counts as absent: "x": "2" gives the fallback, not 2.
float num(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// A text field, or `fallback` when the field is absent or not text (json::value would throw then).
std::string textOf(const json& j, const char* key, const char* fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Needs at least three numbers, and one entry that is not a number rejects the whole list. [1,
// 0.8, 0] becomes opaque, with alpha 1. Callers pass a null json when the field is absent, which
// is no array and so gives the fallback.
Color colorOf(const json& j, Color fallback) {
  if (!j.is_array() || j.size() < 3) return fallback;
  for (auto& v : j)
    if (!v.is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}

// A misspelt ease name is not an error; the key quietly moves linearly.
Ease easeOf(const json& key) {
  auto it = key.find("ease");
  if (it == key.end() || !it->is_string()) return Ease::Linear;
  auto e = easeNames().find(it->get<std::string>());
  return e == easeNames().end() ? Ease::Linear : e->second;
}

// A bone has one attachment. The first usable field wins in the order sprite, shape, text, and a
// bone with none of them keeps Kind::None.
SkeletonAttachment attachmentOf(const json& bone) {
  SkeletonAttachment a;
  if (auto s = bone.find("sprite"); s != bone.end() && s->is_string()) {
    a.kind = SkeletonAttachment::Kind::Sprite;
    a.sprite = s->get<std::string>();
    // A sprite without a size carries 0 here, not the 1 that the struct starts with.
    a.width = num(bone, "width", 0);
    a.height = num(bone, "height", 0);
  } else if (auto sh = bone.find("shape"); sh != bone.end() && sh->is_object()) {
    std::string kind = textOf(*sh, "kind", "circle");
    // Any kind other than "rect" draws as a circle, unknown names included.
    a.kind = kind == "rect" ? SkeletonAttachment::Kind::Rect : SkeletonAttachment::Kind::Circle;
    a.width = num(*sh, "width", 1);
    // A lone width gives equal sides: {"width": 2} is 2 by 2.
    a.height = num(*sh, "height", a.width);
    a.color = colorOf(sh->value("color", json()), Color::white());
  } else if (auto t = bone.find("text"); t != bone.end() && t->is_object()) {
    a.kind = SkeletonAttachment::Kind::Text;
    a.text = textOf(*t, "text", "");
    a.height = num(*t, "size", 1);
    a.color = colorOf(t->value("color", json()), Color::white());
  }
  return a;
}

// Appends the keys of one timeline to `out`, with `read` extracting the value. `lastTime` is
// raised but never lowered, so one variable can run through several timelines and end up as the
// latest key time of them all.
template <class V, class Read>
bool readKeys(const json& list, std::vector<SkeletonKey<V>>& out, Read read, float& lastTime) {
  if (!list.is_array()) return false;
  for (auto& k : list) {
    // This check must come before `read`, since the colour reader calls json::value, which throws
    // on anything but an object.
    if (!k.is_object()) return false;
    SkeletonKey<V> key{num(k, "time", 0), read(k), easeOf(k)};
    lastTime = std::max(lastTime, key.time);
    out.push_back(key);
  }
  // Stable, so keys that share a time stay in file order. Two keys at time 1 therefore make a
  // jump: the first ends the way in and the second starts the way out.
  std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.time < b.time; });
  return true;
}

template <class V>
V valueAt(const std::vector<SkeletonKey<V>>& keys, float time, V fallback) {
  if (keys.empty()) return fallback;
  // Times outside the keys hold the nearest end value. These two returns also guarantee that the
  // search below finds a key with another before it, so `next - 1` is valid and `next` is not the
  // end.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const SkeletonKey<V>& k) { return t < k.time; });
  auto prev = next - 1;
  float span = next->time - prev->time;
  // The ease comes from the key being approached. With linear keys 0 at time 1 and 10 at time 3,
  // time 2 gives p = (2 - 1) / 2 = 0.5 and the value 5.
  float p = span > 0 ? ease(next->ease, (time - prev->time) / span) : 1.0f;
  if constexpr (std::is_same_v<V, Color>)
    return Color::lerp(prev->value, next->value, p);
  else
    return prev->value + (next->value - prev->value) * p;
}

}  // namespace

// Linear search; the first bone wins when names repeat, and -1 means there is none.
int SkeletonData::boneIndex(std::string_view name) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return int(i);
  return -1;
}

// The pointer refers into the map, so it lasts as long as this data and its entry do.
const AnimationData* SkeletonData::findAnimation(std::string_view name) const {
  auto it = animations.find(name);
  return it == animations.end() ? nullptr : &it->second;
}

std::optional<SkeletonData> SkeletonData::parse(std::string_view text, std::string& error) {
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  SkeletonData data;
  auto bones = doc.find("bones");
  if (bones == doc.end() || !bones->is_array() || bones->empty()) {
    error = "a skeleton needs a list of bones";
    return std::nullopt;
  }
  for (auto& b : *bones) {
    if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) {
      error = "every bone needs a name";
      return std::nullopt;
    }
    BoneData bone;
    bone.name = b["name"].get<std::string>();
    if (auto p = b.find("parent"); p != b.end() && p->is_string()) {
      // The search covers just the bones read so far, so a parent's index is always lower than its
      // child's. That rules out cycles and a bone being its own parent.
      bone.parent = data.boneIndex(p->get<std::string>());
      if (bone.parent < 0) {
        error = "bone '" + bone.name + "' names an unknown (or later) parent";
        return std::nullopt;
      }
    }
    bone.position = {num(b, "x", 0), num(b, "y", 0)};
    bone.rotation = num(b, "rotation", 0);
    bone.scale = {num(b, "scaleX", 1), num(b, "scaleY", 1)};
    bone.color = colorOf(b.value("color", json()), Color::white());
    // Without an order, bones draw in file order: the third one gets 2, the size of the list
    // before it is added.
    bone.order = int(num(b, "order", float(data.bones.size())));
    bone.attachment = attachmentOf(b);
    data.bones.push_back(std::move(bone));
  }
  if (auto anims = doc.find("animations"); anims != doc.end() && anims->is_object()) {
    for (auto& [name, a] : anims->items()) {
      AnimationData anim;
      anim.name = name;
      float last = 0;
      if (auto bt = a.find("bones"); bt != a.end() && bt->is_object())
        for (auto& [boneName, tl] : bt->items()) {
          int index = data.boneIndex(boneName);
          if (index < 0) {
            error = "animation '" + name + "' moves unknown bone '" + boneName + "'";
            return std::nullopt;
          }
          BoneTimeline& t = anim.bones[index];
          auto xy = [](const json& k) { return Vec2{num(k, "x", 0), num(k, "y", 0)}; };
          // A missing scale axis is 1 because scale multiplies, while a missing translate axis is
          // 0 because it adds.
          auto sxy = [](const json& k) { return Vec2{num(k, "x", 1), num(k, "y", 1)}; };
          if (tl.contains("translate")) readKeys(tl["translate"], t.translate, xy, last);
          if (tl.contains("rotate"))
            readKeys(
                tl["rotate"], t.rotate, [](const json& k) { return num(k, "angle", 0); }, last);
          if (tl.contains("scale")) readKeys(tl["scale"], t.scale, sxy, last);
          if (tl.contains("color"))
            readKeys(
                tl["color"], t.color,
                [](const json& k) { return colorOf(k.value("color", json()), Color::white()); }, last);
        }
      if (auto ev = a.find("events"); ev != a.end() && ev->is_array())
        for (auto& e : *ev) {
          if (!e.is_object()) continue;
          anim.events.push_back({num(e, "time", 0), textOf(e, "name", "")});
          last = std::max(last, anim.events.back().time);
        }
      std::stable_sort(anim.events.begin(), anim.events.end(),
                       [](auto& x, auto& y) { return x.time < y.time; });
      // `last` is by now the latest time among keys and events: keys up to 1 and an event at 1.5
      // give 1.5. A duration in the file wins even when it is shorter.
      anim.duration = num(a, "duration", last);
      data.animations[name] = std::move(anim);
    }
  }
  return data;
}

std::optional<SkeletonData> SkeletonData::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), error);
}

BonePose setupPose(const BoneData& bone) {
  return {bone.position, bone.rotation, bone.scale, bone.color};
}

// A null timeline means the animation does not touch this bone. An empty channel contributes 0, or
// 1 for scale and white for colour, so it leaves the setup value unchanged.
BonePose poseAt(const BoneData& bone, const BoneTimeline* t, float time) {
  BonePose p = setupPose(bone);
  if (!t) return p;
  p.position += valueAt(t->translate, time, Vec2{});
  // A setup rotation of 30 with a key value of 10 gives 40, whereas a setup scale of 2 with a key
  // of 1.5 gives 3.
  p.rotation += valueAt(t->rotate, time, 0.0f);
  Vec2 s = valueAt(t->scale, time, Vec2{1, 1});
  p.scale = {p.scale.x * s.x, p.scale.y * s.y};
  Color c = valueAt(t->color, time, Color::white());
  p.color = {p.color.r * c.r, p.color.g * c.g, p.color.b * c.b, p.color.a * c.a};
  return p;
}

}  // namespace lawh
