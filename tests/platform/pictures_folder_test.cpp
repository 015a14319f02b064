/*
 * Tests how the pictures folder is read from the text of a user folders file, with /home/amal as
 * the home folder.
 */
#include "platform/pictures_folder.h"

#include <gtest/gtest.h>

namespace lawh {
namespace {

struct FolderCase {
  const char* userDirs;
  const char* folder;
};

class PicturesFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(PicturesFolder, ComesFromTheUsersFoldersFileElsePictures) {
  EXPECT_EQ(picturesFolderFrom(GetParam().userDirs, "/home/amal"), std::filesystem::path(GetParam().folder));
}

// The third case expects the trailing slash to be dropped, since paths with and without one
// compare unequal. An entry naming just the home folder, a commented-out entry and an empty text
// all give Pictures.
INSTANTIATE_TEST_SUITE_P(
    Cases, PicturesFolder,
    testing::Values(FolderCase{"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
                               "/home/amal/Bilder"},
                    FolderCase{"XDG_PICTURES_DIR=\"/media/photos\"", "/media/photos"},
                    FolderCase{"XDG_PICTURES_DIR=\"$HOME/صور/\"", "/home/amal/صور"},
                    FolderCase{"XDG_PICTURES_DIR=\"$HOME/\"", "/home/amal/Pictures"},  // turned off
                    FolderCase{"# XDG_PICTURES_DIR=\"$HOME/Old\"\n", "/home/amal/Pictures"},
                    FolderCase{"", "/home/amal/Pictures"}));

}  // namespace
}  // namespace lawh
