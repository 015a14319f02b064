/*
 * Exercises the cache that turns saved pictures into small textures: a request queues a read, the
 * read shrinks the picture to fit a box, and the request then holds a texture or an error. The
 * fixture uses a manual worker, where reads happen when the test drains the queue, runs the next
 * read or waits for a request, so the states in between can be checked.
 */
#include "platform/thumbnail_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/render/texture.h"
#include "platform/png_io.h"
#include "platform/support/temp_folder.h"

namespace lawh {
namespace {

class ThumbnailCacheTest : public testing::Test {
 protected:
  std::filesystem::path save(const std::string& name, int width, int height, std::uint8_t grey = 90) {
    Image picture(width, height, 3);
    std::fill(picture.pixels.begin(), picture.pixels.end(), grey);
    const auto file = folder_.path() / name;
    EXPECT_TRUE(writePng(picture, file).ok());
    return file;
  }

  TempFolder folder_{"thumbnails"};
  ThumbnailCache cache_{ThumbnailCache::Worker::Manual};
};

struct SizeCase {
  int width, height;  // the saved picture
  int thumbnailWidth, thumbnailHeight;
};

class ThumbnailOfAPicture : public ThumbnailCacheTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(ThumbnailOfAPicture, IsShrunkToFitKeepingItsShapeAndNeverEnlarged) {
  const SizeCase c = GetParam();
  auto request = cache_.request(save("Lvl_1.png", c.width, c.height));
  cache_.drain();
  ASSERT_TRUE(request->texture()) << request->error();
  EXPECT_EQ(request->texture()->width(), c.thumbnailWidth);
  EXPECT_EQ(request->texture()->height(), c.thumbnailHeight);
}

// The tighter side sets the factor: 300/1080 makes the width 1306 into 362.8, rounded to 363, and
// 400/1920 makes the height 864 into 180. For 200 x 100 the factor would be 2, which is held at 1.
INSTANTIATE_TEST_SUITE_P(Cases, ThumbnailOfAPicture,
                         testing::Values(SizeCase{1306, 1080, 363, 300},  // a traced level
                                         SizeCase{1920, 864, 400, 180},   // a painting
                                         SizeCase{200, 100, 200, 100}));  // small: kept as it is

// The 400 x 300 box scales by the screen height over 1080, but not below 1: 1440 gives 4/3, so 400
// becomes 533.3, cut to 533, and 300 becomes 400.
TEST(ThumbnailCacheSize, GrowsWithScreensTallerThan1080Pixels) {
  struct Case {
    int screenHeight, width, height;
  } cases[] = {{720, 400, 300}, {1080, 400, 300}, {1440, 533, 400}, {2160, 800, 600}};
  for (const Case& c : cases) {
    const ThumbnailSize size = ThumbnailSize::forScreenHeight(c.screenHeight);
    EXPECT_EQ(size.width, c.width) << c.screenHeight;
    EXPECT_EQ(size.height, c.height) << c.screenHeight;
  }
}

TEST_F(ThumbnailCacheTest, AThumbnailAveragesThePixelsItCovers) {
  Image stripes(800, 2, 3);  // black and white columns, shrunk to half: grey
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 800; ++x)
      for (int c = 0; c < 3; ++c) stripes.at(x, y)[c] = x % 2 ? 255 : 0;
  ASSERT_TRUE(writePng(stripes, folder_.path() / "stripes.png").ok());
  auto request = cache_.request(folder_.path() / "stripes.png");
  cache_.drain();
  ASSERT_TRUE(request->texture());
  const Image& thumbnail = request->texture()->image();
  ASSERT_EQ(thumbnail.width, 400);
  // One black and one white column average to 127.5, which rounds up; taking a single column would
  // give 0 or 255.
  EXPECT_EQ(thumbnail.at(0, 0)[0], 128);
  EXPECT_EQ(thumbnail.at(399, 0)[1], 128);
}

// The names run against the order of asking, so sorting by name would fail here. A request at the
// head of the queue counts as being read even before its manual read starts.
TEST_F(ThumbnailCacheTest, PicturesAreReadOneAtATimeInTheOrderAskedFor) {
  auto first = cache_.request(save("Lvl_2.png", 40, 30));
  auto second = cache_.request(save("Lvl_1.png", 40, 30));
  EXPECT_FALSE(first->isDone());
  EXPECT_TRUE(first->isBeingRead());  // the next in line
  EXPECT_FALSE(second->isBeingRead());
  ASSERT_TRUE(cache_.runNext());
  EXPECT_TRUE(first->isDone());
  EXPECT_FALSE(second->isDone());
  EXPECT_TRUE(second->isBeingRead());
  ASSERT_TRUE(cache_.runNext());
  EXPECT_TRUE(second->isDone());
  EXPECT_FALSE(cache_.runNext());
}

TEST_F(ThumbnailCacheTest, AnUnchangedPictureIsNotReadAgain) {
  const auto file = save("Lvl_3.png", 600, 600);
  auto first = cache_.request(file);
  cache_.drain();
  auto again = cache_.request(file);
  EXPECT_TRUE(again->isDone());  // nothing was read for it
  EXPECT_FALSE(cache_.runNext());
  EXPECT_EQ(again->texture(), first->texture());
}

TEST_F(ThumbnailCacheTest, APictureSavedAnewIsReadAnew) {
  const auto file = save("Lvl_4.png", 60, 60, 10);
  auto before = cache_.request(file);
  cache_.drain();
  save("Lvl_4.png", 60, 60, 200);
  // The new file has the same dimensions and may fall within the same clock tick of the file
  // system, so its time is moved on to make the change certain to show.
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
  auto after = cache_.request(file);
  EXPECT_FALSE(after->isDone());
  cache_.drain();
  ASSERT_TRUE(after->texture());
  EXPECT_EQ(after->texture()->image().at(0, 0)[0], 200);
  EXPECT_EQ(before->texture()->image().at(0, 0)[0], 10);  // still whole for whoever shows it
}

TEST_F(ThumbnailCacheTest, AFileThatIsNoPictureFailsAndIsTriedAgainNextTime) {
  const auto file = folder_.path() / "Lvl_5.png";
  std::ofstream(file) << "not a picture";
  auto request = cache_.request(file);
  cache_.drain();
  EXPECT_TRUE(request->isDone());
  EXPECT_FALSE(request->texture());
  EXPECT_FALSE(request->error().empty());
  // A failure is not kept: asking again queues a new read, so a picture repaired meanwhile can
  // appear.
  auto again = cache_.request(file);
  EXPECT_FALSE(again->isDone());
}

// Reads run from the head of the queue up to the awaited request and stop there, which leaves the
// third unread.
TEST_F(ThumbnailCacheTest, WaitingForAManualReadReadsItAndThoseAskedBefore) {
  auto first = cache_.request(save("Lvl_6.png", 40, 30));
  auto second = cache_.request(save("Lvl_7.png", 40, 30));
  auto third = cache_.request(save("Lvl_8.png", 40, 30));
  second->waitUntilDone();
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(second->texture());
  EXPECT_FALSE(third->isDone());
}

// Nothing here drives the queue: waitUntilDone() blocks until the cache's thread has read the
// picture.
TEST(ThumbnailCacheThread, ReadsOnItsOwnThread) {
  TempFolder folder("thumbnails");
  ASSERT_TRUE(writePng(Image(1306, 1080, 3), folder.path() / "Lvl_1.png").ok());
  ThumbnailCache cache;
  auto request = cache.request(folder.path() / "Lvl_1.png");
  request->waitUntilDone();
  ASSERT_TRUE(request->texture()) << request->error();
  EXPECT_EQ(request->texture()->height(), ThumbnailSize{}.height);
}

}  // namespace
}  // namespace lawh
