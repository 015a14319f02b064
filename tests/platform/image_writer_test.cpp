/*
 * Tests that pictures queued on an ImageWriter reach disk as PNGs, that the later of two saves to
 * one path wins, and that a failed save reports itself. Each test closes the writer's scope before
 * it looks at any result, relying on the destructor to finish the queue, so nothing polls or
 * waits. The shared operations outlive the writer and carry the outcome.
 */
#include "platform/image_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/png_io.h"
#include "support/temp_folder.h"

namespace lawh {
namespace {
namespace fs = std::filesystem;

// Sets only the first of three channels, so the red value tells one saved picture from another.
Image filled(int width, int height, std::uint8_t red) {
  Image image(width, height, 3);
  for (std::size_t i = 0; i < image.pixels.size(); i += 3) image.pixels[i] = red;
  return image;
}

class ImageWriterTest : public testing::Test {
 protected:
  // Must stay declared before folder_, whose initialiser reads its path.
  TempFolder temp_{"image_writer"};
  const fs::path folder_ = temp_.path();
};

TEST_F(ImageWriterTest, FinishesEveryQueuedSaveBeforeItGoes) {
  std::vector<std::shared_ptr<ImageSaveOperation>> saves;
  {
    ImageWriter writer;
    for (int level = 1; level <= 5; ++level)
      saves.push_back(writer.save(filled(64, 32, std::uint8_t(level)),
                                  folder_ / ("Lvl_" + std::to_string(level) + ".png")));
  }

  for (int level = 1; level <= 5; ++level) {
    const auto& save = saves[level - 1];
    ASSERT_TRUE(save->isDone());
    EXPECT_TRUE(save->ok()) << save->error();
    EXPECT_EQ(save->progress(), 1.0f);
    const DecodedPng png = readPng(folder_ / ("Lvl_" + std::to_string(level) + ".png"));
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.image.at(10, 10)[0], level);
  }
}

TEST_F(ImageWriterTest, LaterSavesOfOneFileWin) {
  const fs::path file = folder_ / "Lvl_7.png";
  {
    ImageWriter writer;
    writer.save(filled(8, 8, 1), file);
    writer.save(filled(8, 8, 2), file);
  }

  EXPECT_EQ(readPng(file).image.at(0, 0)[0], 2);
}

TEST_F(ImageWriterTest, ReportsAFailedSave) {
  std::shared_ptr<ImageSaveOperation> badImage, badFolder;
  {
    ImageWriter writer;
    badImage = writer.save(Image{}, folder_ / "empty.png");
    // The test never creates "absent", so this save fails at the file, not at the image.
    badFolder = writer.save(filled(8, 8, 1), folder_ / "absent" / "Lvl_1.png");
  }

  ASSERT_TRUE(badImage->isDone());
  EXPECT_FALSE(badImage->ok());
  EXPECT_FALSE(badImage->error().empty());
  ASSERT_TRUE(badFolder->isDone());
  EXPECT_FALSE(badFolder->ok());
  EXPECT_NE(badFolder->error().find("Lvl_1.png"), std::string::npos) << badFolder->error();
}

}  // namespace
}  // namespace lawh
