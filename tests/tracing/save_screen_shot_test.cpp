// The picture of a finished tracing: the screen's middle band saved as an RGB PNG under the data
// folder, never at the cost of the level's earlier picture, with the buttons hidden meanwhile.
#include "tracing/save_screen_shot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/app_services.h"
#include "engine/camera.h"
#include "engine/controls/image.h"
#include "engine/controls/text.h"
#include "engine/log.h"
#include "platform/png_io.h"
#include "platform/sdl_renderer.h"
#include "platform/text_shaper.h"
#include "tracing/support/tracing_run.h"

namespace lawh {
namespace {

using testing::TracingRun;

std::vector<char> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Capture : ::testing::Test {
  TracingRun t;  // letter 5, on a 1920 x 1080 screen
  SaveScreenShot& shot() { return *t.controller().SaveShotScript; }
  std::filesystem::path file() { return t.run.dataFolder() / "ScreenShots" / "Letters" / "Lvl_5.png"; }
  Object& tiks() { return *t.engine().find(kTiksObject, true); }
  HeadlessAppServices& device() { return dynamic_cast<HeadlessAppServices&>(t.engine().app()); }
  void withRenderer() { t.engine().setRenderer(SdlRenderer::headless()); }
  // Runs one capture to the end of its save.
  void capture() {
    int before = shot().savesEnded();
    shot().screenShot();
    ASSERT_TRUE(t.run.stepUntil([&] { return shot().savesEnded() > before; }, 600));
  }
  void earlierPicture() {
    Image old(4, 4, 3);
    std::filesystem::create_directories(file().parent_path());
    ASSERT_TRUE(writePng(old, file()).ok());
  }
};

TEST_F(Capture, SavesTheMiddleBandOfTheScreenAsAnRgbPng) {
  withRenderer();
  t.run.step();
  capture();
  EXPECT_TRUE(shot().lastSaveSucceeded());
  auto bytes = bytesOf(file());
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes[24], 8);  // bit depth
  EXPECT_EQ(bytes[25], 2);  // RGB without alpha
  DecodedPng png = readPng(file());
  ASSERT_TRUE(png.ok()) << png.error;
  EXPECT_EQ(png.image.width, 1306);  // round(0.68 x 1920), half to even
  EXPECT_EQ(png.image.height, 1080);
  EXPECT_EQ(t.playsOf(3, shot().ScreenShotClip), 1);
  EXPECT_EQ(t.engine().find("PopUp"), nullptr);  // no message
}

TEST_F(Capture, HidesTheButtonsUntilFourTenthsOfASecondAfterTheSave) {
  withRenderer();
  t.run.step();
  shot().screenShot();
  EXPECT_FALSE(tiks().activeSelf());
  ASSERT_TRUE(t.run.stepUntil([&] { return shot().savesEnded() == 1; }, 600));
  t.run.step(23);
  EXPECT_FALSE(tiks().activeSelf());
  t.run.step(1);
  EXPECT_TRUE(tiks().activeSelf());
  // The mute button, hidden before the capture, stays hidden.
  EXPECT_FALSE(t.engine().find("MuteBtn", true)->activeSelf());
}

TEST_F(Capture, FlashesWhiteAFrameAfterReadingTheScreen) {
  withRenderer();
  t.run.step();
  shot().screenShot();
  t.run.step();  // the frame is read at its end
  EXPECT_FALSE(shot().FlashBG->object().activeSelf());
  t.run.step();
  EXPECT_TRUE(shot().FlashBG->object().activeSelf());
  EXPECT_EQ(t.playsOf(3, shot().ScreenShotClip), 1);
  float brightest = 0;
  for (int f = 0; f < 14; ++f) {
    t.run.step();
    brightest = std::max(brightest, shot().FlashBG->color.a);
  }
  EXPECT_FLOAT_EQ(brightest, 1);  // opaque after 0.2 s...
  t.run.stepSeconds(0.35f);
  EXPECT_FALSE(shot().FlashBG->object().activeSelf());  // ...then faded out over 0.3 s and hidden
}

TEST_F(Capture, TooLittleFreeSpaceKeepsTheEarlierPictureAndSaysSo) {
  withRenderer();
  earlierPicture();
  auto before = bytesOf(file());
  device().setFreeSpaceMegabytes(4.9);
  t.run.step();
  capture();
  EXPECT_FALSE(shot().lastSaveSucceeded());
  EXPECT_EQ(bytesOf(file()), before);
  Object* popUp = t.engine().find("PopUp");
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(shot().PopUpMessage->text, shapeArabic(SaveScreenShot::kMessage));
  t.engine().setRenderer(nullptr);  // nothing more to capture: the waits below need no drawing
  t.run.step(24);
  EXPECT_TRUE(tiks().activeSelf());  // the buttons come back after a failure too
  t.run.stepSeconds(5);
  EXPECT_FALSE(popUp->activeSelf());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file().parent_path()), {}), 1);
}

TEST_F(Capture, ACaptureThatReadsNothingKeepsTheEarlierPictureAndSaysSo) {
  earlierPicture();  // no renderer: nothing is drawn to capture
  auto before = bytesOf(file());
  capture();
  EXPECT_FALSE(shot().lastSaveSucceeded());
  EXPECT_EQ(bytesOf(file()), before);
  EXPECT_NE(t.engine().find("PopUp"), nullptr);
}

// Each way a save fails shows the message that fits it and logs its true cause.
struct Failure {
  const char* name;
  std::function<void(Capture&)> arrange;
  std::string_view message;
  std::string logged;
};

TEST_F(Capture, EachFailureSaysWhatWentWrongAndOnlyAFullDiskSaysTheMemoryIsFull) {
  const Failure failures[] = {
      {"too little free space", [](Capture& c) { c.device().setFreeSpaceMegabytes(4.9); },
       SaveScreenShot::kMessage, "less than 5 MB free"},
      {"a folder in the picture's place", [](Capture& c) { std::filesystem::create_directories(c.file()); },
       SaveScreenShot::kNotSavedMessage, "Is a directory"},
      {"a file in the folder's place",
       [](Capture& c) {
         std::filesystem::create_directories(c.file().parent_path().parent_path());
         std::ofstream(c.file().parent_path()) << "not a folder";
       },
       SaveScreenShot::kNotSavedMessage, "cannot create"},
      {"nothing drawn to read", [](Capture& c) { c.t.engine().setRenderer(nullptr); },
       SaveScreenShot::kNotSavedMessage, "the screen could not be read"},
  };
  withRenderer();
  t.run.step();
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.name);
    std::filesystem::remove_all(t.run.dataFolder() / "ScreenShots");
    device().setFreeSpaceMegabytes(1000);
    withRenderer();
    t.engine().log().clear();
    failure.arrange(*this);
    capture();
    EXPECT_FALSE(shot().lastSaveSucceeded());
    EXPECT_EQ(shot().PopUpMessage->text, shapeArabic(failure.message));
    ASSERT_FALSE(t.engine().log().lines().empty());
    EXPECT_NE(t.engine().log().lines().back().find(failure.logged), std::string::npos)
        << t.engine().log().lines().back();
    t.engine().setRenderer(nullptr);  // the waits for the message and the buttons need no drawing
    t.run.stepSeconds(6);
  }
}

TEST_F(Capture, ASecondSaveReplacesTheFirstAndLeavesOneFile) {
  withRenderer();
  Camera& camera = *Camera::main(t.engine());
  camera.background = Color::rgb255(255, 0, 0);
  t.run.find("BG")->setActive(false);  // the camera's colour shows around the glyph
  t.run.step();
  capture();
  camera.background = Color::rgb255(0, 0, 255);
  t.run.step(30);
  capture();
  DecodedPng png = readPng(file());
  ASSERT_TRUE(png.ok());
  const std::uint8_t* corner = png.image.at(0, 0);
  EXPECT_EQ(corner[0], 0);
  EXPECT_EQ(corner[2], 255);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file().parent_path()), {}), 1);
}

}  // namespace
}  // namespace lawh
