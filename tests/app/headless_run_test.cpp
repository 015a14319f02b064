/*
 * Runs the whole app in process through runApp, with a temporary data folder for each run, and
 * judges it by its return code and the files it leaves. A completed run returns 0; the unusable
 * options and files tried here return 2. The runs are kept to a few frames, since each one starts
 * the app from scratch.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app.h"
#include "app/command_line.h"
#include "platform/png_io.h"

namespace lawh {
namespace {

// A fresh folder per test, removed with its contents when the scope ends, also when a failed
// ASSERT returns early.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lawh-app-XXXXXX").string();
    // mkdtemp overwrites the X's in place, hence the writable buffer of a local string.
    path = mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
};

TEST(HeadlessRun, SixtyFramesWriteSixtyScreenshotsWithoutADisplay) {
  TempFolder tmp;
  // Changes the environment of the whole process, so tests that run later in it have no display
  // either.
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
  // Numbering starts at 1 and is padded to six digits, so frame 60 is the last file.
  EXPECT_TRUE(std::filesystem::exists(o.shotsFolder / "frame_000060.png"));
}

TEST(HeadlessRun, FrameTimesHaveALinePerFrameAndASummary) {
  TempFolder tmp;
  AppOptions o;
  o.headless = true;
  o.frames = 30;
  o.width = 320;
  o.height = 180;
  o.dataFolder = tmp.path / "data";
  o.frameTimesFile = tmp.path / "times.txt";
  ASSERT_EQ(runApp(o), 0);

  std::ifstream in(o.frameTimesFile);
  std::string line;
  std::int64_t expectedFrame = 1;
  std::string summary, peak;
  while (std::getline(in, line)) {
    // The comment lines are examined before the skip below, which would otherwise drop them
    // unseen.
    if (line.starts_with("# summary")) summary = line;
    if (line.starts_with("# peak memory ")) peak = line;
    if (line.starts_with("#")) continue;
    std::istringstream fields(line);
    std::int64_t frame = 0;
    std::string scene;
    // Starting at -1 keeps a value that was not read from passing as a valid time of 0.
    double logic = -1, render = -1, total = -1;
    ASSERT_TRUE(fields >> frame >> scene >> logic >> render >> total) << line;
    EXPECT_EQ(frame, expectedFrame++);
    EXPECT_GE(logic, 0);
    EXPECT_GE(render, 0);
    // The three times are written with three decimals, so each can be off by 0.0005; together that
    // is 0.0015, within the tolerance.
    EXPECT_NEAR(total, logic + render, 0.002);
  }
  // The counter moves on after each frame line, so 30 lines leave it at 31.
  EXPECT_EQ(expectedFrame, 31);
  EXPECT_EQ(summary.find("# summary frames 30 p50 "), 0u) << summary;
  EXPECT_FALSE(peak.empty()) << "the peak memory follows the summary";
}

TEST(HeadlessRun, AnUnwritableFrameTimesFileIsRefused) {
  TempFolder tmp;
  AppOptions o;
  o.headless = true;
  o.frames = 2;
  o.dataFolder = tmp.path / "data";
  // The parent folder is deliberately absent, so the file cannot be created.
  o.frameTimesFile = tmp.path / "no-such-folder" / "times.txt";
  EXPECT_EQ(runApp(o), 2);
}

TEST(HeadlessRun, AReplayedInputFileWithABadLineIsRefused) {
  TempFolder tmp;
  // The first line is well formed, so the refusal has to come from the second.
  std::ofstream(tmp.path / "in.txt") << "1 touch-down 0 10 10\nbanana\n";
  AppOptions o;
  o.headless = true;
  o.frames = 2;
  o.inputFile = tmp.path / "in.txt";
  o.dataFolder = tmp.path / "data";
  EXPECT_EQ(runApp(o), 2);
}

TEST(HeadlessRun, AnInputOrRecordPathThatCannotServeIsRefusedBeforeTheRun) {
  struct Case {
    const char* name;
    // A pointer to member lets one table cover both the input and the record option.
    std::filesystem::path AppOptions::*option;
    std::filesystem::path relative;
  };
  const Case cases[] = {
      {"input naming a folder", &AppOptions::inputFile, "folder"},
      {"record naming a folder", &AppOptions::recordFile, "folder"},
      {"record in a missing folder", &AppOptions::recordFile, "absent/rec.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    std::filesystem::create_directories(tmp.path / "folder");
    AppOptions o;
    o.headless = true;
    o.frames = 2;
    o.dataFolder = tmp.path / "data";
    // Sets the option the case names; the path is joined here because each case gets its own
    // temporary folder.
    o.*c.option = tmp.path / c.relative;
    EXPECT_EQ(runApp(o), 2);
  }
}

TEST(HeadlessRun, StartingRemovesUnfinishedPicturesOfAKilledRunAndKeepsTheFinishedOnes) {
  TempFolder tmp;
  const std::filesystem::path letters = tmp.path / "data" / "ScreenShots" / "Letters";
  std::filesystem::create_directories(letters);
  std::ofstream(letters / "Lvl_5.png") << "finished";
  // The unfinished file sits beside the finished one, named with a leading dot, the final name and
  // a six-character suffix. Startup must tell the two apart by name, since neither holds real
  // picture data.
  std::ofstream(letters / ".Lvl_5.png.Xy12Ab") << "half";
  AppOptions o;
  o.headless = true;
  o.frames = 1;
  o.dataFolder = tmp.path / "data";
  ASSERT_EQ(runApp(o), 0);
  EXPECT_TRUE(std::filesystem::exists(letters / "Lvl_5.png"));
  EXPECT_FALSE(std::filesystem::exists(letters / ".Lvl_5.png.Xy12Ab"));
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
