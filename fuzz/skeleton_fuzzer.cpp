// The skeleton loader: any text is a skeleton or an error, and every bone of every animation can be
// posed at its start, middle and end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/skeleton/skeleton_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto skeleton =
      lawh::SkeletonData::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!skeleton) return 0;
  for (const auto& [name, animation] : skeleton->animations) {
    for (const auto& [bone, timeline] : animation.bones) {
      if (bone < 0 || bone >= int(skeleton->bones.size())) continue;
      for (float t : {0.0f, animation.duration / 2, animation.duration})
        (void)lawh::poseAt(skeleton->bones[std::size_t(bone)], &timeline, t);
    }
  }
  return 0;
}
