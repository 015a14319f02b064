/*
 * Checks the order in which asset folders are chosen: the variable first, then an installed share
 * folder, then the source tree. The fixture builds a throwaway install prefix and passes each
 * input to assetRootsFor(), while the last two tests go through the real environment with
 * defaultAssetRoots(). Each answer is a folder followed by its "generated" subfolder.
 */
#include "engine/asset_roots.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lawh {
namespace {

namespace fs = std::filesystem;

// A prefix with bin/ and, when installed, share/lawh/ under a fresh temporary folder.
class AssetRootsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folders.
    prefix = fs::temp_directory_path() / ("lawh-asset-roots-" + std::to_string(getpid()));
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
  }
  void TearDown() override { fs::remove_all(prefix); }
  void install() { fs::create_directories(prefix / "share/lawh/generated"); }
  std::vector<fs::path> rootsFor(std::string_view variable) {
    // The relative folder is taken from bin/, and paths compare by their text, so
    // bin/../share/lawh has to come back as share/lawh.
    return assetRootsFor(variable, prefix / "bin/lawh", "../share/lawh", "/src/lawh/assets");
  }

  fs::path prefix;
};

TEST_F(AssetRootsTest, AnInstalledProgramReadsTheSharedFolderBesideItsBinFolder) {
  install();
  EXPECT_EQ(rootsFor(""), (std::vector<fs::path>{prefix / "share/lawh", prefix / "share/lawh/generated"}));
}

TEST_F(AssetRootsTest, AProgramWithNoInstalledAssetsReadsTheSourceTree) {
  EXPECT_EQ(rootsFor(""), (std::vector<fs::path>{"/src/lawh/assets", "/src/lawh/assets/generated"}));
  // An empty program path also falls back to the source tree.
  EXPECT_EQ(assetRootsFor("", fs::path(), "../share/lawh", "/src/lawh/assets").front(), "/src/lawh/assets");
}

TEST_F(AssetRootsTest, TheAssetsVariableWinsOverAnInstallAndTheSourceTree) {
  install();
  EXPECT_EQ(rootsFor("/opt/lawh/assets"),
            (std::vector<fs::path>{"/opt/lawh/assets", "/opt/lawh/assets/generated"}));
}

TEST(DefaultAssetRoots, FollowTheAssetsVariable) {
  setenv("LAWH_ASSETS", "/opt/lawh/assets", 1);
  auto roots = defaultAssetRoots();
  // Unset before the check, so later tests in this process don't inherit it.
  unsetenv("LAWH_ASSETS");
  EXPECT_EQ(roots, (std::vector<fs::path>{"/opt/lawh/assets", "/opt/lawh/assets/generated"}));
}

TEST(DefaultAssetRoots, ATestProgramInTheBuildTreeReadsTheSourceAssets) {
  unsetenv("LAWH_ASSETS");
  auto roots = defaultAssetRoots();
  // Must stop here on a wrong size, since front() and back() need elements.
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_TRUE(fs::is_directory(roots.front() / "Skeletons")) << roots.front();
  EXPECT_EQ(roots.back(), roots.front() / "generated");
}

}  // namespace
}  // namespace lawh
