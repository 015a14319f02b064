#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "app/command_line.h"
#include "platform/png_io.h"

namespace lawh {
namespace {

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lawh-app-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
};

TEST(HeadlessRun, SixtyFramesWriteSixtyScreenshotsWithoutADisplay) {
  TempFolder tmp;
  unsetenv("DISPLAY");
  AppOptions o;
  o.headless = true;
  o.frames = 60;
  o.width = 640;
  o.height = 360;
  o.shotsFolder = tmp.path / "shots";
  o.dataFolder = tmp.path / "data";
  ASSERT_EQ(runApp(o), 0);

  int count = 0;
  for (auto& entry : std::filesystem::directory_iterator(o.shotsFolder)) {
    ++count;
    auto png = readPng(entry.path());
    ASSERT_TRUE(png.ok()) << entry.path();
    EXPECT_EQ(png.image.width, 640);
    EXPECT_EQ(png.image.height, 360);
  }
  EXPECT_EQ(count, 60);
  EXPECT_TRUE(std::filesystem::exists(o.shotsFolder / "frame_000060.png"));
}

TEST(HeadlessRun, AReplayedInputFileWithABadLineIsRefused) {
  TempFolder tmp;
  std::ofstream(tmp.path / "in.txt") << "1 touch-down 0 10 10\nbanana\n";
  AppOptions o;
  o.headless = true;
  o.frames = 2;
  o.inputFile = tmp.path / "in.txt";
  o.dataFolder = tmp.path / "data";
  EXPECT_EQ(runApp(o), 2);
}

TEST(HeadlessRun, AnUnknownSceneIsRefused) {
  TempFolder tmp;
  AppOptions o;
  o.headless = true;
  o.frames = 2;
  o.scene = "Nowhere";
  o.dataFolder = tmp.path / "data";
  EXPECT_EQ(runApp(o), 2);
}

}  // namespace
}  // namespace lawh
