#pragma once

// Skeleton data: a tree of bones, each drawing a sprite, a shape or a text, and named animations that
// move the bones over time. Loaded from a JSON file (format below) or built in code.
//
// {
//   "bones": [
//     {"name": "root"},
//     {"name": "body", "parent": "root", "x": 0, "y": 1, "rotation": 0, "scaleX": 1, "scaleY": 1,
//      "color": [1, 1, 1, 1], "order": 0,
//      "sprite": "Pictures/Lion"                       // a texture resource, or
//      "shape": {"kind": "circle"|"rect", "width": 2, "height": 2, "color": [1, 0.8, 0, 1]}, or
//      "text": {"text": "أسد", "size": 1.5, "color": [0.2, 0.2, 0.6, 1]}}
//   ],
//   "animations": {
//     "animation": {
//       "duration": 2.0,                               // seconds; default: the last key's time
//       "bones": {
//         "body": {
//           "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 0.5, "ease": "InOutSine"}],
//           "rotate":    [{"time": 0, "angle": 0}, {"time": 1, "angle": 10}],
//           "scale":     [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 1.1, "y": 0.9}],
//           "color":     [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]
//         }
//       },
//       "events": [{"time": 0.5, "name": "roar"}]
//     }
//   }
// }
//
// Units: bone positions in world units relative to the parent bone, angles in degrees, times in seconds.
// Animated translate and rotate add to the bone's setup pose; animated scale and colour multiply it.
// "ease" on a key shapes the way from the previous key to it (any engine Ease name; default Linear).

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/easing.h"
#include "engine/math.h"

namespace lawh {

struct SkeletonAttachment {
  enum class Kind { None, Sprite, Circle, Rect, Text };
  Kind kind = Kind::None;
  std::string sprite;           // texture resource
  std::string text;             // logical text; shaped for display when drawn
  float width = 1, height = 1;  // shapes: world units; text: height
  Color color = Color::white();
};

struct BoneData {
  std::string name;
  int parent = -1;  // index into bones, -1 for the root
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  Color color = Color::white();
  int order = 0;  // draw order among the skeleton's bones
  SkeletonAttachment attachment;
};

template <class V>
struct SkeletonKey {
  float time = 0;
  V value{};
  Ease ease = Ease::Linear;
};

struct BoneTimeline {
  std::vector<SkeletonKey<Vec2>> translate;
  std::vector<SkeletonKey<float>> rotate;
  std::vector<SkeletonKey<Vec2>> scale;
  std::vector<SkeletonKey<Color>> color;
};

struct SkeletonEventKey {
  float time = 0;
  std::string name;
};

struct AnimationData {
  std::string name;
  float duration = 0;
  std::map<int, BoneTimeline> bones;     // by bone index
  std::vector<SkeletonEventKey> events;  // sorted by time
};

struct SkeletonData {
  std::vector<BoneData> bones;
  std::map<std::string, AnimationData, std::less<>> animations;

  int boneIndex(std::string_view name) const;
  const AnimationData* findAnimation(std::string_view name) const;

  // Parses the JSON format above; on failure returns nothing and says why in `error`.
  static std::optional<SkeletonData> parse(std::string_view json, std::string& error);
  static std::optional<SkeletonData> load(const std::filesystem::path& file, std::string& error);
};

// The pose of one bone at a time in an animation: setup values combined with the timelines.
struct BonePose {
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  Color color = Color::white();
};
BonePose setupPose(const BoneData& bone);
BonePose poseAt(const BoneData& bone, const BoneTimeline* timeline, float time);

}  // namespace lawh
