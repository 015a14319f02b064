// A texture remembers what part of it changed, so a renderer can upload only that part.
#include "engine/render/texture.h"

#include <gtest/gtest.h>

namespace lawh {
namespace {

TEST(TextureChanges, AreTheUnionOfTheRegionsMarkedSinceAVersion) {
  Texture t(Image(100, 50, 4));
  const std::uint64_t start = t.version();
  EXPECT_EQ(t.changedSince(start), ImageRegion{});  // nothing yet
  t.markChanged({10, 10, 5, 5});
  const std::uint64_t first = t.version();
  t.markChanged({40, 20, 10, 4});
  EXPECT_EQ(t.changedSince(first), (ImageRegion{40, 20, 10, 4}));
  EXPECT_EQ(t.changedSince(start), (ImageRegion{10, 10, 40, 14}));
}

TEST(TextureChanges, AreClampedToTheTexture) {
  Texture t(Image(100, 50, 4));
  const std::uint64_t start = t.version();
  t.markChanged({-5, 40, 20, 30});
  EXPECT_EQ(t.changedSince(start), (ImageRegion{0, 40, 15, 10}));
}

TEST(TextureChanges, AreUnknownForVersionsTooOldOrNeverSeen) {
  Texture t(Image(8, 8, 4));
  const std::uint64_t start = t.version();
  for (int i = 0; i < 17; ++i) t.markChanged({0, 0, 1, 1});
  EXPECT_FALSE(t.changedSince(start).has_value());  // more changes than are remembered
  EXPECT_FALSE(t.changedSince(0).has_value());      // never converted
  EXPECT_TRUE(t.changedSince(t.version() - 16).has_value());
}

TEST(TextureChanges, AWholeChangeCoversEverything) {
  Texture t(Image(30, 20, 4));
  const std::uint64_t start = t.version();
  t.markChanged();
  EXPECT_EQ(t.changedSince(start), (ImageRegion{0, 0, 30, 20}));
}

}  // namespace
}  // namespace lawh
