#include "platform/picture_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/support/temp_folder.h"

namespace lawh {
namespace {

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PictureExportTest : public testing::Test {
 protected:
  // The body runs after the members below are initialised, so picture_ already holds its path;
  // temp_ must stay the first of them.
  PictureExportTest() { std::ofstream(picture_, std::ios::binary) << "the picture's bytes"; }
  TempFolder temp_{"export"};
  std::filesystem::path picture_ = temp_.path() / "Lvl_5.png";
  // Two levels deep with neither level made, so a copy has to create both.
  std::filesystem::path chosen_ = temp_.path() / "chosen" / "new";
};

TEST_F(PictureExportTest, CopiesIntoTheChosenFolderMakingIt) {
  const PictureExport copy = exportPicture(picture_, chosen_, "Lawh-Letters-Lvl_5.png");
  ASSERT_TRUE(copy.ok()) << copy.error;
  EXPECT_EQ(copy.file, chosen_ / "Lawh-Letters-Lvl_5.png");
  EXPECT_EQ(contents(copy.file), "the picture's bytes");
}

TEST_F(PictureExportTest, NeverWritesOverAFileAlreadyThere) {
  std::filesystem::create_directories(chosen_);
  std::ofstream(chosen_ / "Lvl_5.png") << "the parent's own";
  std::ofstream(chosen_ / "Lvl_5 (2).png") << "an earlier copy";
  const PictureExport copy = exportPicture(picture_, chosen_, "Lvl_5.png");
  ASSERT_TRUE(copy.ok()) << copy.error;
  // The plain name and "(2)" are taken, so the number moves on to 3.
  EXPECT_EQ(copy.file, chosen_ / "Lvl_5 (3).png");
  EXPECT_EQ(contents(chosen_ / "Lvl_5.png"), "the parent's own");
  EXPECT_EQ(contents(chosen_ / "Lvl_5 (2).png"), "an earlier copy");
  EXPECT_EQ(contents(copy.file), "the picture's bytes");
}

TEST_F(PictureExportTest, AMissingPictureOrAFolderThatCannotBeMadeFailsLeavingNothing) {
  EXPECT_FALSE(exportPicture(temp_.path() / "gone.png", chosen_, "gone.png").ok());
  EXPECT_FALSE(std::filesystem::exists(chosen_ / "gone.png"));
  // A regular file in the middle of the path keeps the folder from being made.
  std::ofstream(temp_.path() / "a file") << "not a folder";
  const PictureExport copy = exportPicture(picture_, temp_.path() / "a file" / "inside", "Lvl_5.png");
  EXPECT_FALSE(copy.ok());
  EXPECT_FALSE(copy.error.empty());
}

}  // namespace
}  // namespace lawh
