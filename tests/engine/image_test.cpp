// Pictures in memory: mirroring keeps every pixel, only moved to the other side of its row.
#include "engine/image.h"

#include <gtest/gtest.h>

namespace lawh {
namespace {

TEST(MirroredHorizontally, MovesEachPixelToTheOtherEndOfItsRow) {
  for (int channels : {3, 4}) {
    SCOPED_TRACE(channels);
    Image src(3, 2, channels);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        for (int c = 0; c < channels; ++c) src.at(x, y)[c] = std::uint8_t(100 * y + 10 * x + c);
    Image out = mirroredHorizontally(src);
    ASSERT_EQ(out.width, 3);
    ASSERT_EQ(out.height, 2);
    ASSERT_EQ(out.channels, channels);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        for (int c = 0; c < channels; ++c) EXPECT_EQ(out.at(x, y)[c], src.at(2 - x, y)[c]);
  }
}

TEST(MirroredHorizontally, LeavesAnEmptyPictureEmpty) {
  EXPECT_TRUE(mirroredHorizontally(Image()).empty());
}

}  // namespace
}  // namespace lawh
