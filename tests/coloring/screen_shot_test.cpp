// The painter's print button saves the upper four fifths of the screen as the picture's painting,
// never at the cost of the earlier one; the drawing sound is heard only while the finger moves.
#include "coloring/screen_shot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "coloring/support/paint_run.h"
#include "engine/app_services.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "platform/png_io.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"

namespace lawh {
namespace {

using testing::PaintRun;

// Gives an empty vector when the file can't be opened, so a test that indexes the bytes checks the
// size first. Binary mode keeps the bytes free of newline translation.
std::vector<char> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The 4 given to PaintRun and the one in file() belong together: printing in this run writes
// Lvl_4.png.
struct PaintingCapture : ::testing::Test {
  PaintRun t{4, false};
  std::filesystem::path file() { return t.run.dataFolder() / "ScreenShots" / "Paints" / "Lvl_4.png"; }
  HeadlessAppServices& device() { return dynamic_cast<HeadlessAppServices&>(t.run.engine().app()); }
  // Reads the counter before the tap, because the save ends some frames later. Failed saves count
  // as ended too, so the failure tests can use this as well; 600 bounds the wait.
  void print() {
    int before = t.shot().savesEnded();
    t.tapGui(ScreenShot::printButtonRect(1920, 1080));
    ASSERT_TRUE(t.run.stepUntil([&] { return t.shot().savesEnded() > before; }, 600));
  }
  void earlierPainting() {
    std::filesystem::create_directories(file().parent_path());
    ASSERT_TRUE(writePng(Image(4, 4, 3), file()).ok());
  }
};

// 864 is 1080 * 4 / 5; the width is kept whole.
TEST_F(PaintingCapture, SavesTheUpperFourFifthsOfA1080pScreenAs1920By864) {
  print();
  EXPECT_TRUE(t.shot().lastSaveSucceeded());
  DecodedPng png = readPng(file());
  ASSERT_TRUE(png.ok()) << png.error;
  EXPECT_EQ(png.image.width, 1920);
  EXPECT_EQ(png.image.height, 864);
  auto bytes = bytesOf(file());
  ASSERT_GT(bytes.size(), 26u);
  // In a PNG the 8-byte signature, 8 bytes of chunk length and type, and 8 of width and height
  // come first, which puts the bit depth at byte 24 and the colour type at 25.
  EXPECT_EQ(bytes[24], 8);  // bit depth
  EXPECT_EQ(bytes[25], 2);  // RGB without alpha
  EXPECT_FALSE(t.shot().messageShowing());
}

TEST_F(PaintingCapture, TheSavedPaintingShowsWhatWasPainted) {
  // The saved part starts at the top of the screen and is not scaled, so the dot has the same
  // coordinates in the file as in the tap.
  t.tapGui({600, 300, 0, 0});  // a red dot at the top left
  print();
  DecodedPng png = readPng(file());
  ASSERT_TRUE(png.ok()) << png.error;
  const std::uint8_t* dot = png.image.at(600, 300);
  EXPECT_GT(dot[0], 200);
  EXPECT_LT(dot[1], 80);
}

TEST_F(PaintingCapture, PlaysTheShutterOnChannelThree) {
  print();
  AudioSource* shutter = SoundManager::Instance(t.run.engine()).channel(SoundChannel::Voices);
  ASSERT_NE(shutter, nullptr);
  EXPECT_EQ(shutter->clip(), t.shot().ScreenShotAudio);
}

TEST_F(PaintingCapture, TooLittleFreeSpaceKeepsTheEarlierPaintingAndSaysSoForFiveSeconds) {
  earlierPainting();
  // Taken before printing, so the comparison shows that the failed save left the file untouched
  // byte for byte.
  auto before = bytesOf(file());
  device().setFreeSpaceMegabytes(4.9);
  print();
  EXPECT_FALSE(t.shot().lastSaveSucceeded());
  EXPECT_EQ(bytesOf(file()), before);
  EXPECT_TRUE(t.shot().messageShowing());
  EXPECT_EQ(t.shot().message(), ScreenShot::kMessage);
  // 4.9 s and then 5.1 s stand on either side of the five seconds.
  t.run.stepSeconds(4.9f);
  EXPECT_TRUE(t.shot().messageShowing());
  t.run.stepSeconds(0.2f);
  EXPECT_FALSE(t.shot().messageShowing());
}

TEST_F(PaintingCapture, AFailureThatIsNotAFullDiskSaysThePaintingWasNotSavedAndLogsWhy) {
  // A folder can't be overwritten as a file, so the save fails with plenty of space left. The
  // system's own error text must reach the last log line.
  std::filesystem::create_directories(file());  // a folder where the painting goes
  print();
  EXPECT_FALSE(t.shot().lastSaveSucceeded());
  EXPECT_TRUE(t.shot().messageShowing());
  EXPECT_EQ(t.shot().message(), ScreenShot::kNotSavedMessage);
  ASSERT_FALSE(t.run.engine().log().lines().empty());
  EXPECT_NE(t.run.engine().log().lines().back().find("Is a directory"), std::string::npos)
      << t.run.engine().log().lines().back();
}

TEST_F(PaintingCapture, ASecondSaveReplacesTheFirstAndLeavesOneFile) {
  print();
  t.tapGui({600, 300, 0, 0});
  print();
  EXPECT_TRUE(t.shot().lastSaveSucceeded());
  // Counts the entries in the folder, so a temporary file left beside the painting would fail the
  // test too.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file().parent_path()), {}), 1);
  DecodedPng png = readPng(file());
  ASSERT_TRUE(png.ok());
  EXPECT_LT(png.image.at(600, 300)[1], 80);  // the dot painted between the saves
}

TEST(DrawingSound, LoopsOnChannelFiveAndIsHeardOnlyWhileTheFingerMoves) {
  PaintRun t;
  SoundManager& sounds = SoundManager::Instance(t.run.engine());
  t.run.touchDown(t.screenOf({600, 300}));
  t.run.step();
  AudioSource* channel = sounds.channel(ScreenShot::kDrawChannel);
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->clip(), t.shot().DrawAudio);
  EXPECT_FLOAT_EQ(channel->volume(), 0.8f);
  EXPECT_TRUE(t.shot().drawing());
  // Movement is measured from frame to frame. Staying at 610, 300 is silent, and so is a shift of
  // 0.4 and 0.3, which is 0.5 in length; the next one, 1.7 down, is heard. The channel is muted,
  // not stopped.
  struct Step {
    Vec2 to;
    bool heard;
  } steps[] = {{{610, 300}, true}, {{610, 300}, false}, {{610.4f, 300.3f}, false}, {{610.4f, 302}, true}};
  for (const Step& s : steps) {
    t.run.touchMove(t.screenOf(s.to));
    t.run.step();
    EXPECT_EQ(channel->mute(), !s.heard) << s.to.x << "," << s.to.y;
  }
  // Lifts the finger where it last was, after a step that was heard, so the mute comes from the
  // release as well as from standing still.
  t.run.touchUp(t.screenOf({610.4f, 302}));
  t.run.step();
  EXPECT_FALSE(t.shot().drawing());
  EXPECT_TRUE(channel->mute());
}

}  // namespace
}  // namespace lawh
