/*
 * Tests reading part of the rendered screen and saving it as a PNG. The fixture runs an engine
 * with a headless renderer over a scene of flat colour bands, so expected pixel counts follow from
 * the layout. A Capturer component starts the save routine, the runner steps frames until its
 * callback has set finished, and the test then reads the file back. Source rectangles count y from
 * the bottom of the screen, while image rows count from the top. The last test runs without a
 * renderer and expects an error and no file.
 */
#include "platform/screen_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/controls/image.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/render/gui.h"
#include "engine/render/texture.h"
#include "engine/ui.h"
#include "platform/png_io.h"

namespace lawh {
namespace {

namespace fs = std::filesystem;

// What a PNG's header says, read straight from the file's bytes (no PNG library involved).
struct PngHeader {
  std::uint32_t width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
};

std::optional<PngHeader> readHeader(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 33 bytes are the 8-byte signature plus a whole IHDR chunk: 4 for length, 4 for type, 13 of
  // data and 4 for the CRC. The check also keeps the fixed offsets below in range.
  if (b.size() < 33 || !std::equal(signature, signature + 8, b.begin())) return std::nullopt;
  if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return std::nullopt;
  // PNG stores numbers with the highest byte first. Each byte is widened to unsigned before the
  // shift, as a byte of 128 or more shifted by 24 would not fit a signed int.
  auto be32 = [&](std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
           b[at + 3];
  };
  // IHDR's data begins at byte 16: width, height at 20, then bit depth and colour type in one byte
  // each.
  return PngHeader{be32(16), be32(20), b[24], b[25]};
}

// Round half to even, as the saved pictures' sizes are defined.
int roundHalfEven(double v) {
  // std::round takes halves away from zero, so they are redone through v / 2: 2.5 first gives 3,
  // then 2 * round(1.25) = 2, while 3.5 gives 2 * round(1.75) = 4.
  double r = std::round(v);
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2 * std::round(v / 2);
  return int(r);
}

// The saved-work rectangles of a W x H screen (origin bottom-left).
PixelRect tracingBand(int w, int h) {
  // At 1920 wide, x is 307.2 rounded to 307 and the width 1305.6 rounded to 1306, so the band
  // covers columns 307 to 1612.
  return {roundHalfEven(0.16 * w), 0, roundHalfEven(0.68 * w), h};
}
PixelRect paintingBand(int w, int h) {
  // Multiplying before dividing keeps the integer result exact here: 4 * 1080 / 5 = 864, which
  // leaves y at 216, the toolbar's top edge.
  return {0, h - 4 * h / 5, w, 4 * h / 5};
}

// Saves one capture when it starts, and keeps the outcome.
class Capturer : public Component {
 public:
  // Keeps the writer by reference, so the writer must outlive this component.
  Capturer(PixelRect source, fs::path file, ImageWriter& writer)
      : source_(source), file_(std::move(file)), writer_(writer) {}
  void start() override {
    startRoutine(saveScreenCapture(engine(), source_, file_, writer_, [this](const ImageSaveOperation& op) {
      finished = true;
      error = op.error();
    }));
  }
  bool finished = false;
  std::string error;

 private:
  PixelRect source_;
  fs::path file_;
  ImageWriter& writer_;
};

// A 1920x1080 screen: red and blue side bands (16% each), a black toolbar along the bottom fifth, white
// elsewhere.
class ScreenCaptureTest : public testing::Test {
 protected:
  static constexpr int kWidth = 1920, kHeight = 1080;

  // The renderer is set before any test starts a scene, so the first frame is already drawn with
  // it.
  ScreenCaptureTest() : run_(options()) { run_.engine().setRenderer(SdlRenderer::headless()); }
  static HeadlessOptions options() {
    HeadlessOptions o;
    o.width = kWidth;
    o.height = kHeight;
    return o;
  }

  static void buildScreen(Scene& s) {
    s.create("Camera").add<Camera>().background = Color::white();
    Object& canvas = s.create("Canvas");
    canvas.add<Canvas>();
    auto band = [&](Vec2 anchorMin, Vec2 anchorMax, Color c) {
      Object& o = canvas.addChild("Band");
      RectTransform& r = o.makeRect();
      r.anchorMin = anchorMin;
      r.anchorMax = anchorMax;
      // With no extra size, a band fills exactly the share of the canvas between its anchors.
      r.sizeDelta = {};
      o.add<UiImage>().color = c;
    };
    band({0, 0}, {0.16f, 1}, Color::red());
    band({0.84f, 0}, {1, 1}, Color::rgb255(0, 0, 255));
    // Added last so that it covers the lower ends of both side bands.
    band({0, 0}, {1, 0.2f}, Color::black());
  }

  // Only adds the component; the capture begins when later steps call its start(), so a call to
  // waitFor() has to follow.
  Capturer& capture(PixelRect source, const fs::path& file) {
    return run_.engine().activeScene().create("Capture").add<Capturer>(source, file, writer_);
  }
  bool waitFor(const Capturer& c) {
    return run_.stepUntil([&] { return c.finished; }, 5000000);
  }

  // Declared before run_ so that it is destroyed after it, since components in the runner's scene
  // refer to this writer.
  ImageWriter writer_;
  HeadlessRunner run_;
};

int count(const Image& image, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  int n = 0;
  // Steps by the channel count and compares the first three bytes, so any alpha is ignored. Each
  // comparison adds 0 or 1.
  for (std::size_t i = 0; i + 2 < image.pixels.size(); i += image.channels)
    n += image.pixels[i] == r && image.pixels[i + 1] == g && image.pixels[i + 2] == b;
  return n;
}

TEST_F(ScreenCaptureTest, SavesTheTracingAndPaintingBandsAsRgbPngsOfTheirSizes) {
  run_.engine().registerScene("Screen", buildScreen);
  run_.start("Screen");
  struct Case {
    const char* name;
    PixelRect band;
    int width, height;
  };
  const Case cases[] = {
      {"tracing", tracingBand(kWidth, kHeight), 1306, 1080},
      {"painting", paintingBand(kWidth, kHeight), 1920, 864},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = run_.dataFolder() / (std::string(c.name) + ".png");
    Capturer& capturer = capture(c.band, file);
    ASSERT_TRUE(waitFor(capturer));
    EXPECT_EQ(capturer.error, "");
    std::optional<PngHeader> header = readHeader(file);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, std::uint32_t(c.width));
    EXPECT_EQ(header->height, std::uint32_t(c.height));
    EXPECT_EQ(header->bitDepth, 8);
    EXPECT_EQ(header->colourType, 2);  // RGB, no alpha
  }

  // The tracing band leaves out both side bands; the painting band leaves out the toolbar.
  DecodedPng tracing = readPng(run_.dataFolder() / "tracing.png");
  ASSERT_TRUE(tracing.ok());
  EXPECT_EQ(count(tracing.image, 255, 0, 0), 0);
  EXPECT_EQ(count(tracing.image, 0, 0, 255), 0);
  // The black toolbar takes the lowest 216 of 1080 rows, leaving 864 rows of white across the full
  // 1306 columns.
  EXPECT_EQ(count(tracing.image, 255, 255, 255), 1306 * 864);
  DecodedPng painting = readPng(run_.dataFolder() / "painting.png");
  ASSERT_TRUE(painting.ok());
  EXPECT_EQ(count(painting.image, 0, 0, 0), 0);
  EXPECT_GT(count(painting.image, 255, 0, 0), 0);
}

TEST_F(ScreenCaptureTest, ReadsRowsTopToBottomFromARectangleCountedFromTheBottom) {
  run_.engine().registerScene("Screen", buildScreen);
  run_.start("Screen");
  // Draws a frame first, because captureScreen reads what has been rendered.
  run_.step();
  // A 4x4 square across the corner of the toolbar and the red band: the top rows red, the bottom rows black.
  Image shot = captureScreen(run_.engine(), {10, kHeight / 5 - 2, 4, 4});
  // The square covers screen rows 214 to 217 from the bottom. The toolbar ends at row 215, so
  // image rows 0 and 1 are red and rows 2 and 3 black; an upside-down result would swap them.
  ASSERT_EQ(shot.width, 4);
  ASSERT_EQ(shot.height, 4);
  ASSERT_EQ(shot.channels, 3);
  EXPECT_EQ(shot.at(0, 0)[0], 255);
  EXPECT_EQ(shot.at(3, 1)[0], 255);
  EXPECT_EQ(shot.at(0, 2)[0], 0);
  EXPECT_EQ(shot.at(3, 3)[0], 0);
  // Cut to the screen.
  EXPECT_EQ(captureScreen(run_.engine(), {kWidth - 2, 0, 10, 3}).width, 2);
  // Column 1920 is one past the last, so nothing remains. The rectangle above kept columns 1918
  // and 1919.
  EXPECT_TRUE(captureScreen(run_.engine(), {kWidth, 0, 10, 3}).empty());
}

// Draws a green square with the GUI in every frame.
class GuiSquare : public Component {
 public:
  std::shared_ptr<Texture> green = std::make_shared<Texture>(Image(2, 2, 3));
  GuiSquare() {
    // Steps by four although the source image has three channels: the texture's own pixels are
    // handled as RGBA, with green at index 1.
    for (std::size_t i = 1; i < green->pixels().pixels.size(); i += 4) green->pixels().pixels[i] = 255;
  }
  void onGui() override { Gui::of(engine())->drawTexture({0, 0, 100, 100}, green); }
};

TEST_F(ScreenCaptureTest, ACaptureAtTheEndOfTheFrameHoldsTheGui) {
  run_.engine().registerScene("Screen", [](Scene& s) {
    buildScreen(s);
    s.create("Gui").add<GuiSquare>();
  });
  run_.start("Screen");
  const fs::path file = run_.dataFolder() / "gui.png";
  // The GUI counts y from the top and the capture from the bottom, so the square's rectangle
  // starts at 1080 - 100 = 980.
  ASSERT_TRUE(waitFor(capture({0, kHeight - 100, 100, 100}, file)));
  DecodedPng shot = readPng(file);
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(count(shot.image, 0, 255, 0), 100 * 100);
}

TEST(ScreenCaptureWithoutRenderer, ReadsNothingAndSavesNoFile) {
  HeadlessRunner run;
  ImageWriter writer;
  run.engine().registerScene("Empty", [](Scene&) {});
  run.start("Empty");
  EXPECT_TRUE(captureScreen(run.engine(), {0, 0, 10, 10}).empty());
  const fs::path file = run.dataFolder() / "none.png";
  Capturer& c =
      run.engine().activeScene().create("Capture").add<Capturer>(PixelRect{0, 0, 10, 10}, file, writer);
  // The callback has to come even when nothing could be read; otherwise finished would stay false.
  ASSERT_TRUE(run.stepUntil([&] { return c.finished; }, 5000000));
  EXPECT_NE(c.error, "");
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace lawh
