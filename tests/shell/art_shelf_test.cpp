/*
 * Checks where a shelf gets its pictures: from a file under one of two root folders, from an
 * earlier preload, or by running the recipe's painter. Pictures differ only in their red value, so
 * the pixels tell which source was used, while a shared counter tells how often painting happened.
 */
#include "shell/art_shelf.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "engine/render/texture.h"
#include "platform/png_io.h"
#include "platform/support/temp_folder.h"

namespace lawh {
namespace {

// A 3 by 2 picture of four channels, opaque, with green and blue at 0.
Image filled(std::uint8_t red) {
  Image image(3, 2, 4);
  for (std::size_t i = 0; i < image.pixels.size(); i += 4)
    image.pixels[i] = red, image.pixels[i + 1] = 0, image.pixels[i + 2] = 0, image.pixels[i + 3] = 255;
  return image;
}

// A recipe that counts how often it is painted.
ArtRecipe counted(std::string name, std::atomic<int>& paints) {
  // The painter keeps a reference to the counter, which must outlive the recipe and whatever holds
  // it. Its red is 200, a value the files in these tests don't use.
  return {std::move(name), [&paints] {
            ++paints;
            return filled(200);
          }};
}

class ArtShelfTest : public testing::Test {
 protected:
  TempFolder folder{"lawh-art"};
  std::vector<std::string> log;
  std::atomic<int> paints{0};
  // Declared last, so it is destroyed first, while the log its callback writes to, the counter and
  // the folder still exist.
  ArtShelf shelf{{folder.path() / "first", folder.path() / "second"},
                 [this](std::string_view line) { log.emplace_back(line); }};
};

// Only the second root has the file, so the shelf has to go on past the first. Red 40 rather than
// 200 shows that the file was used, and nothing is painted or logged.
TEST_F(ArtShelfTest, APictureTheBuildMadeIsReadFromTheFirstRootThatHasIt) {
  std::filesystem::create_directories(folder.path() / "second" / "Art");
  ASSERT_TRUE(writePng(filled(40), folder.path() / "second" / "Art" / "Disc_8.png", PngAlpha::Keep).ok());
  auto texture = shelf.texture(counted("Disc_8", paints));
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->image().pixels, filled(40).pixels);
  EXPECT_EQ(paints, 0);
  EXPECT_TRUE(shelf.paintedHere().empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(ArtShelfTest, AMissingPictureIsPaintedOnceLoggedAndSharedAfterwards) {
  auto first = shelf.texture(counted("Glow_3", paints));
  auto again = shelf.texture(counted("Glow_3", paints));
  // Compares the textures themselves, not their pixels: the second request must give the same
  // object.
  EXPECT_EQ(first, again) << "one texture for every sprite that shows it";
  EXPECT_EQ(first->image().pixels, filled(200).pixels);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(shelf.paintedHere(), std::vector<std::string>{"Glow_3"});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Glow_3"), std::string::npos) << log[0];
}

TEST_F(ArtShelfTest, APreloadReadsFilesAheadAndLeavesPaintingToTheFrame) {
  std::filesystem::create_directories(folder.path() / "first" / "Art");
  ASSERT_TRUE(writePng(filled(90), folder.path() / "first" / "Art" / "A.png", PngAlpha::Keep).ok());
  shelf.preload({counted("A", paints), counted("B", paints)});
  // Waits for the reading ahead, so that the checks and the file's removal below don't race with
  // it.
  shelf.finishPreload();
  EXPECT_EQ(paints, 0) << "B has no file, and the worker paints nothing";
  // With the file gone, red 90 can only come from what the preload kept; painting would give 200.
  std::filesystem::remove(folder.path() / "first" / "Art" / "A.png");
  EXPECT_EQ(shelf.texture(counted("A", paints))->image().pixels, filled(90).pixels) << "read ahead";
  shelf.texture(counted("B", paints));
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(shelf.paintedHere(), std::vector<std::string>{"B"});
}

// Colours become eight hex digits, red first: 255, 178, 90 is ffb25a, with ff for the alpha not
// given, while an alpha of 128 is 80. Floats are written without trailing zeros, so 0.0f is 0.
TEST(ArtName, SaysTheKindAndEveryParameter) {
  EXPECT_EQ(artName("Planet", 384, Color::rgb255(255, 178, 90), Color::rgb255(0, 1, 2, 128)),
            "Planet_384_ffb25aff_00010280");
  EXPECT_EQ(artName("RingedDisc", 200, 0.1f, 0.0f, 0.125f), "RingedDisc_200_0.1_0_0.125");
  EXPECT_EQ(artName("Balloon"), "Balloon");
}

}  // namespace
}  // namespace lawh
