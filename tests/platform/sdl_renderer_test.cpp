#include "platform/sdl_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/controls/image.h"
#include "engine/controls/raw_image.h"
#include "engine/controls/scroll_rect.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/render/gui.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui.h"
#include "platform/arabic_display.h"
#include "platform/text_shaper.h"

namespace lawh {
namespace {

using Rgb = std::array<int, 3>;
constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

std::shared_ptr<Texture> solid(int w, int h, Rgb c, int alpha = 255) {
  Image image(w, h, 4);
  for (int i = 0; i < w * h; ++i) {
    image.pixels[std::size_t(i) * 4 + 0] = std::uint8_t(c[0]);
    image.pixels[std::size_t(i) * 4 + 1] = std::uint8_t(c[1]);
    image.pixels[std::size_t(i) * 4 + 2] = std::uint8_t(c[2]);
    image.pixels[std::size_t(i) * 4 + 3] = std::uint8_t(alpha);
  }
  return std::make_shared<Texture>(std::move(image));
}

// Left half `left`, right half `right`.
std::shared_ptr<Texture> halves(int w, int h, Rgb left, Rgb right) {
  auto t = solid(w, h, left);
  for (int y = 0; y < h; ++y)
    for (int x = w / 2; x < w; ++x)
      for (int k = 0; k < 3; ++k) t->pixels().at(x, y)[k] = std::uint8_t(right[std::size_t(k)]);
  t->markChanged();
  return t;
}

// A 320x180 frame seen by an orthographic camera at the origin showing one world unit per pixel, so
// world (x, y) lands on screen pixel (160 + x, 90 + y).
class SdlRendererTest : public testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;

  SdlRendererTest() : run_(options()) {
    auto renderer = SdlRenderer::headless();
    renderer_ = renderer.get();
    run_.engine().setRenderer(std::move(renderer));
  }
  static HeadlessOptions options() {
    HeadlessOptions o;
    o.width = kWidth;
    o.height = kHeight;
    return o;
  }

  static Camera& addCamera(Scene& s, float depth = 0, Color background = Color::black()) {
    Object& o = s.create("Camera");
    o.setLocalPosition({0, 0, -10});
    Camera& c = o.add<Camera>();
    c.orthographicSize = kHeight / 2.0f;
    c.depth = depth;
    c.background = background;
    return c;
  }
  static SpriteRenderer& addSprite(Scene& s, std::shared_ptr<Texture> t, Vec3 at, int order = 0) {
    Object& o = s.create("Sprite");
    o.setLocalPosition(at);
    SpriteRenderer& r = o.add<SpriteRenderer>();
    r.sprite = Sprite::of(std::move(t), 1);
    r.sortingOrder = order;
    return r;
  }
  static Object& addCanvas(Scene& s) {
    Object& o = s.create("Canvas");
    o.add<Canvas>().scaleWithScreen = false;
    return o;
  }

  // Builds the scene and draws a frame of it.
  void show(const std::function<void(Scene&)>& build) {
    run_.engine().registerScene("Test", build);
    run_.start("Test");
    run_.step();
  }
  // The pixel at screen point (x, y), origin bottom-left.
  Rgb pixel(int x, int y) const {
    Image p = renderer_->readPixels({x, y, 1, 1});
    if (p.empty()) return {-1, -1, -1};
    return {p.pixels[0], p.pixels[1], p.pixels[2]};
  }
  Rgb world(float x, float y) const { return pixel(int(kWidth / 2 + x), int(kHeight / 2 + y)); }

  HeadlessRunner run_;
  SdlRenderer* renderer_;
};

TEST_F(SdlRendererTest, TheFrameTakesTheScreenSizeAndFollowsIt) {
  show([](Scene& s) { addCamera(s); });
  EXPECT_EQ(renderer_->width(), kWidth);
  EXPECT_EQ(renderer_->height(), kHeight);
  run_.engine().setScreenSize(200, 100);
  run_.step();
  EXPECT_EQ(renderer_->width(), 200);
  EXPECT_EQ(renderer_->height(), 100);
}

TEST_F(SdlRendererTest, ARedSpriteInTheMiddleIsRedAtTheCentreOverTheCameraBackground) {
  show([](Scene& s) {
    addCamera(s, 0, Color::rgb255(0, 0, 255));
    addSprite(s, solid(40, 40, kRed), {0, 0, 0});
  });
  EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), kRed);
  EXPECT_EQ(world(19, 19), kRed);
  EXPECT_EQ(world(21, 0), kBlue);
  EXPECT_EQ(pixel(0, 0), kBlue);
}

TEST_F(SdlRendererTest, HigherSortingOrderDrawsOnTopAndTiesKeepSceneOrder) {
  show([](Scene& s) {
    addCamera(s);
    addSprite(s, solid(20, 20, kGreen), {-50, 0, 0}, 5);
    addSprite(s, solid(20, 20, kRed), {-50, 0, 0}, 1);  // later in the scene, but below
    addSprite(s, solid(20, 20, kRed), {50, 0, 0}, 2);
    addSprite(s, solid(20, 20, kBlue), {50, 0, 0}, 2);  // same order: the later one is on top
  });
  EXPECT_EQ(world(-50, 0), kGreen);
  EXPECT_EQ(world(50, 0), kBlue);
}

TEST_F(SdlRendererTest, CamerasDrawInDepthOrderEachOnItsCullingLayers) {
  show([](Scene& s) {
    Camera& front = addCamera(s, 1);
    front.clearBackground = false;
    front.cullingMask = 1u << 8;
    Camera& back = addCamera(s, 0, Color::rgb255(0, 0, 255));
    back.cullingMask = 1u << 0;
    addSprite(s, solid(20, 20, kRed), {0, 0, 0}).object().setLayer(8);
    addSprite(s, solid(60, 20, kGreen), {0, 0, 0});  // layer 0: under the red one, drawn by the back camera
  });
  EXPECT_EQ(world(0, 0), kRed);
  EXPECT_EQ(world(25, 0), kGreen);
  EXPECT_EQ(world(0, 50), kBlue);
}

TEST_F(SdlRendererTest, ACameraOnHalfTheScreenClearsAndDrawsOnlyThere) {
  show([](Scene& s) {
    Camera& left = addCamera(s, 1, Color::rgb255(0, 0, 255));
    left.viewport = {0, 0, 0.5f, 1};  // 160 x 180 pixels: one world unit a pixel, as the whole screen
    left.cullingMask = 1u << 8;
    addCamera(s, 0, Color::black()).cullingMask = 1u << 0;
    addSprite(s, solid(20, 20, kRed), {0, 0, 0}).object().setLayer(8);
    addSprite(s, solid(300, 10, kGreen), {0, 60, 0}).object().setLayer(8);
  });
  EXPECT_EQ(pixel(80, 90), kRed) << "world 0 at the middle of the left half";
  EXPECT_EQ(pixel(80 + 15, 90), kBlue);
  EXPECT_EQ(pixel(5, 150), kGreen);
  EXPECT_EQ(pixel(200, 150), kBlack) << "the wide sprite stops at the view's edge";
  EXPECT_EQ(pixel(200, 90), kBlack) << "the background only fills the view";
}

TEST_F(SdlRendererTest, SpritesFlipTintAndFollowPivotAndPixelsPerUnit) {
  show([](Scene& s) {
    addCamera(s);
    SpriteRenderer& flipped = addSprite(s, halves(40, 20, kRed, kBlue), {-80, 0, 0});
    flipped.flipX = true;
    SpriteRenderer& tinted = addSprite(s, solid(20, 20, kWhite), {0, 0, 0});
    tinted.color = {0, 1, 0, 0.5f};
    // 100 texture pixels per unit, scaled up 10 times: 20 screen pixels; pivot at the bottom-left corner.
    SpriteRenderer& pivoted = addSprite(s, solid(200, 200, kRed), {60, 0, 0});
    pivoted.sprite->pixelsPerUnit = 100;
    pivoted.sprite->pivot = {0, 0};
    pivoted.object().setLocalScale({10, 10, 1});
  });
  EXPECT_EQ(world(-90, 0), kBlue);
  EXPECT_EQ(world(-70, 0), kRed);
  Rgb half = world(0, 0);
  EXPECT_EQ(half[0], 0);
  EXPECT_NEAR(half[1], 128, 2);
  EXPECT_EQ(world(70, 10), kRed);
  EXPECT_EQ(world(55, 10), kBlack);
  EXPECT_EQ(world(70, -5), kBlack);
}

TEST_F(SdlRendererTest, ARotatedSpriteCoversItsTurnedOutline) {
  show([](Scene& s) {
    addCamera(s);
    // 80x8, turned 90 degrees: a vertical bar.
    addSprite(s, solid(80, 8, kRed), {0, 0, 0}).object().setLocalEulerAngles({0, 0, 90});
  });
  EXPECT_EQ(world(0, 35), kRed);
  EXPECT_EQ(world(0, -35), kRed);
  EXPECT_EQ(world(35, 0), kBlack);
}

TEST_F(SdlRendererTest, APerspectiveCameraShowsFartherSpritesSmaller) {
  show([](Scene& s) {
    Camera& c = addCamera(s);
    c.orthographic = false;
    c.fieldOfView = 60;
    addSprite(s, solid(4, 4, kRed), {-2, 0, 0});    // 10 units in front of the camera
    addSprite(s, solid(4, 4, kGreen), {6, 0, 30});  // 40 units in front: a quarter of the size
  });
  // At 10 units a 60 degree view is 11.5 units tall: 4 units are ~62 of 180 pixels.
  EXPECT_EQ(world(-20, 25), kRed);
  EXPECT_EQ(world(-20, 35), kBlack);
  // At 40 units: 6 units (~23 pixels) to the right and ~16 pixels tall.
  EXPECT_EQ(world(27, 6), kGreen);
  EXPECT_EQ(world(27, 10), kBlack);
}

TEST_F(SdlRendererTest, AChangedTextureIsDrawnAnewInTheNextFrame) {
  auto canvas = solid(20, 20, kWhite);
  show([&](Scene& s) {
    addCamera(s);
    addSprite(s, canvas, {0, 0, 0});
  });
  EXPECT_EQ(world(0, 0), kWhite);
  // The painter's way: write pixels, mark the texture changed.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) canvas->pixels().at(x, y)[1] = 0;
  canvas->markChanged();
  run_.step();
  EXPECT_EQ(world(0, 0), (Rgb{255, 0, 255}));
}

TEST_F(SdlRendererTest, ALineStripCoversItsPathWithRoundJoinsAndCaps) {
  show([](Scene& s) {
    addCamera(s);
    LineRenderer& line = s.create("Line").add<LineRenderer>();
    line.setPositions({{-100, -40, 0}, {0, -40, 0}, {0, 40, 0}});  // right, then a sharp turn up
    line.startWidth = line.endWidth = 16;
    line.startColor = line.endColor = Color::red();
    line.numCornerVertices = line.numCapVertices = 6;
  });
  // Along the path, in the middle of the line: opaque red.
  for (Vec2 p : {Vec2{-90, -40}, Vec2{-50, -40}, Vec2{0, -40}, Vec2{0, 0}, Vec2{0, 35}}) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    EXPECT_EQ(world(p.x, p.y), kRed);
  }
  // Off the path: nothing.
  EXPECT_EQ(world(-50, -20), kBlack);
  EXPECT_EQ(world(20, 0), kBlack);
  // The outside of the bend is rounded: filled 4 px out diagonally, but not in the square's corner.
  EXPECT_GT(world(3, -43)[0], 200);
  EXPECT_EQ(world(7, -47)[0], 0);
  // Round caps reach half a width beyond the ends, soft at their rim.
  EXPECT_GT(world(-104, -40)[0], 150);
  EXPECT_EQ(world(-107, -47)[0], 0);
  EXPECT_GT(world(0, 44)[0], 150);
  // The sides fade out: a pixel near the edge is dimmer than the middle.
  EXPECT_LT(world(-50, -47)[0], 200);
}

TEST_F(SdlRendererTest, ALineTilesItsTextureAlongItsLengthAndTintsIt) {
  show([](Scene& s) {
    addCamera(s);
    LineRenderer& line = s.create("Line").add<LineRenderer>();
    line.setPositions({{-100, 0, 0}, {100, 0, 0}});
    line.startWidth = line.endWidth = 20;
    line.numCapVertices = 0;
    line.textureMode = LineTextureMode::Tile;  // one repeat every 20 units
    line.material = std::make_shared<Material>();
    line.material->mainTexture = halves(16, 16, kRed, kWhite);
    line.material->color = Color::rgb255(255, 255, 0);
  });
  // Each 20-unit repeat is red then white, tinted yellow: red stays red, white becomes yellow.
  EXPECT_EQ(world(-95, 0), kRed);
  EXPECT_EQ(world(-85, 0), (Rgb{255, 255, 0}));
  EXPECT_EQ(world(5, 0), kRed);
  EXPECT_EQ(world(15, 0), (Rgb{255, 255, 0}));
}

TEST_F(SdlRendererTest, AStartToEndGradientRunsAlongTheLine) {
  show([](Scene& s) {
    addCamera(s);
    LineRenderer& line = s.create("Line").add<LineRenderer>();
    line.setPositions({{-100, 0, 0}, {100, 0, 0}});
    line.startWidth = line.endWidth = 20;
    line.startColor = Color::red();
    line.endColor = Color::rgb255(0, 0, 255);
  });
  Rgb start = world(-95, 0), middle = world(0, 0), end = world(95, 0);
  EXPECT_GT(start[0], 240);
  EXPECT_LT(start[2], 15);
  EXPECT_NEAR(middle[0], 128, 4);
  EXPECT_NEAR(middle[2], 128, 4);
  EXPECT_GT(end[2], 240);
}

// Moves its object right by `speed` units every frame.
class Mover : public Component {
 public:
  explicit Mover(float speed) : speed_(speed) {}
  void update() override { object().setLocalPosition(object().localPosition() + Vec3{speed_, 0, 0}); }

 private:
  float speed_;
};

TEST_F(SdlRendererTest, ATrailFollowsItsObjectAndParticlesShowWhereTheyAre) {
  ParticleSystem* sparks = nullptr;
  show([&](Scene& s) {
    addCamera(s);
    Object& head = s.create("Head");
    head.setLocalPosition({-100, 40, 0});
    head.add<Mover>(10.0f);
    TrailRenderer& trail = head.add<TrailRenderer>();
    trail.time = 100;
    trail.startWidth = trail.endWidth = 10;
    trail.startColor = trail.endColor = Color::green();
    Object& burst = s.create("Sparks");
    burst.setLocalPosition({0, -40, 0});
    sparks = &burst.add<ParticleSystem>();
    sparks->startSpeed = 0;
    sparks->startSize = 12;
    sparks->sizeRandomness = 0;
    sparks->colors = {Color::red()};
  });
  sparks->emit(5);
  run_.step(8);
  // The head moved ~100 units to the right; the trail lies behind it.
  EXPECT_GT(world(-60, 40)[1], 200);
  EXPECT_GT(world(-20, 40)[1], 200);
  EXPECT_EQ(world(-60, 60), kBlack);
  EXPECT_GT(world(0, -40)[0], 100);
  EXPECT_EQ(world(30, -40), kBlack);
}

TEST_F(SdlRendererTest, ATextMeshDrawsInkAroundItsObject) {
  show([](Scene& s) {
    addCamera(s);
    Object& o = s.create("Word");
    TextMesh& t = o.add<TextMesh>();
    t.text = shapeArabic("بطريق");
    t.fontSize = 40;
    t.characterSize = 10;  // one world unit (one pixel here) per font pixel
  });
  Image frame = renderer_->readPixels({kWidth / 2 - 60, kHeight / 2 - 30, 120, 60});
  int ink = 0;
  for (std::size_t i = 0; i < frame.pixels.size(); i += 3) ink += frame.pixels[i] > 128;
  EXPECT_GT(ink, 100);
  EXPECT_EQ(world(-150, 0), kBlack);
}

TEST_F(SdlRendererTest, UiImagesSitAtTheirAnchorsAndFillAsAsked) {
  show([](Scene& s) {
    addCamera(s);
    Object& canvas = addCanvas(s);
    auto image = [&](Vec2 anchor, Rgb c) -> UiImage& {
      Object& o = canvas.addChild("Image");
      RectTransform& r = o.makeRect();
      r.anchorMin = r.anchorMax = r.pivot = anchor;
      r.sizeDelta = {40, 40};
      UiImage& img = o.add<UiImage>();
      img.color = Color::rgb255(c[0], c[1], c[2]);
      return img;
    };
    image({1, 1}, kRed);                      // top-right corner
    UiImage& across = image({0, 1}, kGreen);  // top-left, filled halfway from the left
    across.filled = true;
    across.fillAmount = 0.5f;
    UiImage& pie = image({0, 0}, kBlue);  // bottom-left, a quarter turn clockwise from the bottom
    pie.filled = true;
    pie.fillMethod = FillMethod::Radial360;
    pie.fillAmount = 0.25f;
  });
  EXPECT_EQ(pixel(kWidth - 1, kHeight - 1), kRed);
  EXPECT_EQ(pixel(kWidth - 39, kHeight - 39), kRed);
  EXPECT_EQ(pixel(kWidth - 42, kHeight - 20), kBlack);
  EXPECT_EQ(pixel(5, kHeight - 20), kGreen);
  EXPECT_EQ(pixel(35, kHeight - 20), kBlack);
  // The quarter from straight down to the left: the bottom-left quarter of the image.
  EXPECT_EQ(pixel(5, 5), kBlue);
  EXPECT_EQ(pixel(15, 15), kBlue);
  EXPECT_EQ(pixel(35, 35), kBlack);
  EXPECT_EQ(pixel(35, 5), kBlack);
  EXPECT_EQ(pixel(5, 35), kBlack);
}

TEST_F(SdlRendererTest, UiDrawsOverTheSceneAndRawImagesShowTheirTexturePart) {
  show([](Scene& s) {
    addCamera(s);
    addSprite(s, solid(300, 160, kWhite), {0, 0, 0});
    Object& canvas = addCanvas(s);
    Object& o = canvas.addChild("Raw");
    o.makeRect().sizeDelta = {100, 50};
    RawImage& raw = o.add<RawImage>();
    raw.texture = halves(8, 8, kRed, kBlue);
    raw.uvRect = {0.5f, 0, 0.5f, 1};  // the right half only
  });
  EXPECT_EQ(world(-45, 0), kBlue);
  EXPECT_EQ(world(45, 0), kBlue);
  EXPECT_EQ(world(-55, 0), kWhite);
}

TEST_F(SdlRendererTest, UiTextIsDrawnInsideItsRectangleInItsColour) {
  show([](Scene& s) {
    addCamera(s);
    Object& canvas = addCanvas(s);
    Object& o = canvas.addChild("Label");
    o.makeRect().sizeDelta = {200, 60};
    Text& t = o.add<Text>();
    t.text = shapeArabic("أسد");
    t.fontSize = 40;
    t.color = Color::green();
  });
  Image inside = renderer_->readPixels({kWidth / 2 - 100, kHeight / 2 - 30, 200, 60});
  int green = 0, other = 0;
  for (std::size_t i = 0; i < inside.pixels.size(); i += 3) {
    green += inside.pixels[i + 1] > 128;
    other += inside.pixels[i] > 0 || inside.pixels[i + 2] > 0;
  }
  EXPECT_GT(green, 200);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(pixel(kWidth / 2 - 105, kHeight / 2), kBlack);
}

// The smallest box around every pixel brighter than dark grey, in frame pixels (rows from the top).
struct InkBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

InkBox inkOf(const Image& frame) {
  InkBox box;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const std::uint8_t* p = frame.at(x, y);
      if (std::max({p[0], p[1], p[2]}) <= 64) continue;
      box.left = std::min(box.left, x), box.right = std::max(box.right, x);
      box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
    }
  return box;
}

struct TextLayoutCase {
  const char* name;
  bool wrap;
  float lineSpacing;
  bool bestFit;
  float boxHeight;
};

class UiTextLayoutTest : public SdlRendererTest, public testing::WithParamInterface<TextLayoutCase> {
 protected:
  static constexpr float kBoxWidth = 200;
  // The ink of a long sentence in a box kBoxWidth wide at the frame's centre.
  InkBox inkOfSentence(const TextLayoutCase& c) {
    show([&](Scene& s) {
      addCamera(s);
      Object& o = addCanvas(s).addChild("Label");
      o.makeRect().sizeDelta = {kBoxWidth, c.boxHeight};
      Text& t = o.add<Text>();
      showArabic(t, "ذهب الأرنب الصغير إلى الغابة ليلعب مع أصدقائه");
      t.fontSize = 20;
      t.wrap = c.wrap;
      t.lineSpacing = c.lineSpacing;
      t.bestFit = c.bestFit;
    });
    return inkOf(renderer_->readPixels({0, 0, kWidth, kHeight}));
  }
};

TEST_P(UiTextLayoutTest, TheSentenceTakesTheLinesAndRoomAsked) {
  const TextLayoutCase& c = GetParam();
  const InkBox oneLine = inkOfSentence({"", false, 1, false, 160});
  ASSERT_GT(oneLine.width(), int(kBoxWidth)) << "the sentence is longer than the box";
  const InkBox single = inkOfSentence({"", true, 1, false, 160});
  const InkBox ink = inkOfSentence(c);
  EXPECT_LE(ink.width(), int(kBoxWidth) + 1);
  if (c.wrap && !c.bestFit) {
    EXPECT_GT(ink.height(), oneLine.height() * 3 / 2) << "two lines or more";
  }
  if (c.lineSpacing > 1) {
    EXPECT_GT(ink.height(), single.height() + oneLine.height() / 2);
  }
  if (c.bestFit) {
    EXPECT_LE(ink.height(), int(c.boxHeight) + 1);
    // The width is what binds, so the text keeps nearly all of it: shrunk no more than needed.
    if (!c.wrap) {
      EXPECT_GT(ink.width(), int(kBoxWidth) * 9 / 10);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, UiTextLayoutTest,
                         testing::Values(TextLayoutCase{"Wrapped", true, 1, false, 160},
                                         TextLayoutCase{"WrappedWideSpacing", true, 2, false, 160},
                                         TextLayoutCase{"ShrunkToFitOneLine", false, 1, true, 60},
                                         TextLayoutCase{"WrappedAndShrunkToFitItsHeight", true, 1, true, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlRendererTest, WrappedArabicStartsAtTheRightOfTheTopLine) {
  // Upper-right aligned, the lines end at the box's right edge and start at its top.
  show([&](Scene& s) {
    addCamera(s);
    Object& o = addCanvas(s).addChild("Label");
    o.makeRect().sizeDelta = {150, 160};
    Text& t = o.add<Text>();
    showArabic(t, "في الغابة nl أرنب صغير");
    t.fontSize = 20;
    t.wrap = true;
    t.alignment = TextAnchor::UpperRight;
  });
  const Image frame = renderer_->readPixels({0, 0, kWidth, kHeight});
  const InkBox all = inkOf(frame);
  EXPECT_LE(all.right, kWidth / 2 + 75);
  EXPECT_GE(all.right, kWidth / 2 + 70) << "lines sit at the right of the box";
  EXPECT_GE(all.top, kHeight / 2 - 80) << "and start at its top";
  EXPECT_LT(all.top, kHeight / 2 - 60);
}

TEST_F(SdlRendererTest, AScrollViewDrawsNothingOutsideItsViewport) {
  // A 100 x 80 view at the frame's centre over a 200-wide list of 20 rows, scrolled half way: rows and a
  // pie-filled badge (drawn as triangles) cross every edge of the view.
  constexpr Rect kView{kWidth / 2 - 50, kHeight / 2 - 40, 100, 80};
  show([&](Scene& s) {
    addCamera(s);
    Object& view = addCanvas(s).addChild("Viewport");
    view.makeRect().sizeDelta = {kView.width, kView.height};
    ScrollRect& scroll = view.add<ScrollRect>();
    Object& content = view.addChild("Content");
    RectTransform& r = content.makeRect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 1};
    r.sizeDelta = {200, 600};
    scroll.content = content;
    for (int i = 0; i < 20; ++i) {
      Object& row = content.addChild("Row");
      RectTransform& rr = row.makeRect();
      rr.anchorMin = rr.anchorMax = rr.pivot = {0.5f, 1};
      rr.anchoredPosition = {0, -30.0f * float(i)};
      rr.sizeDelta = {200, 24};
      row.add<UiImage>().color = Color::red();
    }
    Object& badge = content.addChild("Badge");
    badge.makeRect().sizeDelta = {150, 150};
    UiImage& pie = badge.add<UiImage>();
    pie.color = Color::green();
    pie.filled = true;
    pie.fillMethod = FillMethod::Radial360;
    pie.fillAmount = 0.8f;
  });
  run_.engine().activeScene().find("Viewport")->get<ScrollRect>()->setVerticalNormalizedPosition(0.5f);
  run_.step();
  const Image frame = renderer_->readPixels({0, 0, kWidth, kHeight});
  int outside = 0, red = 0, green = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t* p = frame.at(x, y);
      const bool lit = std::max({p[0], p[1], p[2]}) > 0;
      // Frame rows run from the top; the view's rectangle counts from the bottom.
      const bool inView = kView.contains({x + 0.5f, float(kHeight - 1 - y) + 0.5f});
      outside += lit && !inView;
      red += inView && p[0] > 200;
      green += inView && p[1] > 200;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(red, 1000) << "the rows in view are drawn";
  EXPECT_GT(green, 1000) << "and the badge";
}

struct TurnCase {
  const char* name;
  float degrees;
};

class UiTurnTest : public SdlRendererTest, public testing::WithParamInterface<TurnCase> {};

// A 120 x 40 image at the frame's centre, turned about its middle: just inside each of its
// turned corners it is drawn, just outside them it is not.
TEST_P(UiTurnTest, ATurnedGraphicsCornersLandWhereTheTurnPutsThem) {
  const TurnCase& c = GetParam();
  show([&](Scene& s) {
    addCamera(s);
    Object& o = addCanvas(s).addChild("Turned");
    o.makeRect().sizeDelta = {120, 40};
    o.setLocalEulerAngles({0, 0, c.degrees});
    o.add<UiImage>().color = Color::red();
  });
  const float a = c.degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
  for (Vec2 corner : {Vec2{60, 20}, Vec2{-60, 20}, Vec2{-60, -20}, Vec2{60, -20}}) {
    const Vec2 turned{corner.x * cs - corner.y * sn, corner.x * sn + corner.y * cs};
    EXPECT_EQ(world(turned.x * 0.85f, turned.y * 0.85f), kRed)
        << c.name << " inside " << corner.x << "," << corner.y;
    EXPECT_EQ(world(turned.x * 1.2f, turned.y * 1.2f), kBlack)
        << c.name << " outside " << corner.x << "," << corner.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, UiTurnTest,
                         testing::Values(TurnCase{"Thirty", 30}, TurnCase{"Ninety", 90},
                                         TurnCase{"BackHundredTen", -110}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlRendererTest, AChildTurnsWithItsParentAboutTheParentsPivot) {
  // The parent, 160 x 160 at the centre, turns 90 degrees; its child sits at its right edge, so it
  // ends up above the centre.
  show([&](Scene& s) {
    addCamera(s);
    Object& parent = addCanvas(s).addChild("Parent");
    parent.makeRect().sizeDelta = {160, 160};
    parent.setLocalEulerAngles({0, 0, 90});
    Object& child = parent.addChild("Child");
    RectTransform& r = child.makeRect();
    r.anchorMin = r.anchorMax = {1, 0.5f};
    r.pivot = {1, 0.5f};
    r.sizeDelta = {20, 20};
    child.add<UiImage>().color = Color::green();
  });
  EXPECT_EQ(world(0, 70), kGreen);
  EXPECT_EQ(world(70, 0), kBlack);
}

TEST_F(SdlRendererTest, ATurnedTextIsDrawnAlongItsTurn) {
  // A long word turned upright: its ink runs up and down, no wider than its height was.
  show([&](Scene& s) {
    addCamera(s);
    Object& o = addCanvas(s).addChild("Label");
    o.makeRect().sizeDelta = {160, 40};
    o.setLocalEulerAngles({0, 0, 90});
    Text& t = o.add<Text>();
    showArabic(t, "الزرافة");
    t.fontSize = 24;
  });
  const InkBox ink = inkOf(renderer_->readPixels({0, 0, kWidth, kHeight}));
  EXPECT_GT(ink.height(), 60);
  EXPECT_LE(ink.width(), 42);
}

struct CapCase {
  const char* name;
  int capVertices;
  bool pastTheHead;  // ink half the width ahead of the head, on the trail's middle line
};

class TrailCapTest : public SdlRendererTest, public testing::WithParamInterface<CapCase> {};

// A 20-wide trail whose head moves right: a rounded end reaches past the head on the middle line (a
// half disc), but not at the width's edge; a square end stops at the head.
TEST_P(TrailCapTest, TheTrailsHeadEndsAsItsCapsSay) {
  Object* head = nullptr;
  show([&](Scene& s) {
    addCamera(s);
    head = &s.create("Head");
    head->setLocalPosition({-80, 0, 0});
    head->add<Mover>(12.0f);
    TrailRenderer& trail = head->add<TrailRenderer>();
    trail.time = 100;
    trail.minVertexDistance = 1;
    trail.startWidth = trail.endWidth = 20;
    trail.startColor = trail.endColor = Color::green();
    trail.numCapVertices = GetParam().capVertices;
  });
  run_.step(8);
  const float end = head->position().x;
  EXPECT_GT(world(end - 30, 0)[1], 200);
  EXPECT_EQ(world(end + 6, 0)[1] > 100, GetParam().pastTheHead);
  EXPECT_LE(world(end + 6, 9)[1], 100);
}

INSTANTIATE_TEST_SUITE_P(Ends, TrailCapTest,
                         testing::Values(CapCase{"Square", 0, false}, CapCase{"Round", 8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Drawn { Sprite, Line, UiImage };

struct BlendCase {
  const char* name;
  Drawn drawn;
  BlendMode blend;
  Color color;  // of the drawing, over a (0, 200, 0) background
  Rgb seen;     // at the frame's centre
};

class BlendTest : public SdlRendererTest, public testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, TheMaterialsBlendModeSaysHowTheDrawingMeetsTheFrame) {
  const BlendCase& c = GetParam();
  show([&](Scene& s) {
    addCamera(s, 0, Color::rgb255(0, 200, 0));
    auto material = std::make_shared<Material>();
    material->blend = c.blend;
    switch (c.drawn) {
      case Drawn::Sprite: {
        SpriteRenderer& r = addSprite(s, solid(40, 40, kWhite), {0, 0, 0});
        r.color = c.color;
        r.material = material;
        break;
      }
      case Drawn::Line: {
        LineRenderer& line = s.create("Line").add<LineRenderer>();
        line.setPositions({{-30, 0, 0}, {30, 0, 0}});
        line.startWidth = line.endWidth = 30;
        line.startColor = line.endColor = c.color;
        line.material = material;
        break;
      }
      case Drawn::UiImage: {
        Object& o = addCanvas(s).addChild("Glow");
        o.makeRect().sizeDelta = {40, 40};
        UiImage& image = o.add<UiImage>();
        image.color = c.color;
        image.material = material;
        break;
      }
    }
  });
  const Rgb seen = world(0, 0);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(seen[k], c.seen[k], 3) << c.name << " channel " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BlendTest,
    testing::Values(
        BlendCase{"RedSpriteLaidOver", Drawn::Sprite, BlendMode::Alpha, Color::red(), {255, 0, 0}},
        BlendCase{"RedSpriteAdded", Drawn::Sprite, BlendMode::Additive, Color::red(), {255, 200, 0}},
        BlendCase{"HalfRedSpriteAdded",
                  Drawn::Sprite,
                  BlendMode::Additive,
                  Color::red().withAlpha(0.5f),
                  {128, 200, 0}},
        BlendCase{"HalfRedSpriteLaidOver",
                  Drawn::Sprite,
                  BlendMode::Alpha,
                  Color::red().withAlpha(0.5f),
                  {128, 100, 0}},
        BlendCase{"GreenLineAddedSaturates", Drawn::Line, BlendMode::Additive, Color::green(), {0, 255, 0}},
        BlendCase{
            "BlueUiImageAdded", Drawn::UiImage, BlendMode::Additive, Color::rgb255(0, 0, 255), {0, 200, 255}},
        BlendCase{
            "BlueUiImageLaidOver", Drawn::UiImage, BlendMode::Alpha, Color::rgb255(0, 0, 255), {0, 0, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlRendererTest, AnAddedPictureAddsEachPixelOnceEvenAlongItsTrianglesSharedEdge) {
  show([&](Scene& s) {
    addCamera(s);
    SpriteRenderer& r = addSprite(s, solid(40, 40, kWhite), {0, 0, 0});
    r.color = Color::rgb255(100, 0, 0);
    r.material = std::make_shared<Material>();
    r.material->blend = BlendMode::Additive;
    r.object().setLocalEulerAngles({0, 0, 17});  // its diagonal off the pixel grid
  });
  const Image frame = renderer_->readPixels({0, 0, kWidth, kHeight});
  int lit = 0, most = 0;
  for (std::size_t i = 0; i < frame.pixels.size(); i += 3) {
    lit += frame.pixels[i] > 0;
    most = std::max<int>(most, frame.pixels[i]);
  }
  EXPECT_NEAR(lit, 1600, 60);
  EXPECT_LE(most, 101);
}

TEST_F(SdlRendererTest, AHighlightedRunOfATextStandsOnItsBand) {
  // Eight spaces, left-aligned from x = 10: the first four on a blue band, the rest on nothing.
  Text* text = nullptr;
  show([&](Scene& s) {
    addCamera(s);
    Object& o = addCanvas(s).addChild("Field");
    o.makeRect().sizeDelta = {300, 60};
    text = &o.add<Text>();
    text->text = "        ";
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleLeft;
    text->highlightBegin = 0;
    text->highlightEnd = 4;
    text->highlightColor = Color::rgb255(0, 0, 255);
  });
  const Image frame = renderer_->readPixels({0, kHeight / 2, kWidth, 1});
  int blueFrom = -1, blueTo = -1;
  for (int x = 0; x < kWidth; ++x)
    if (frame.at(x, 0)[2] > 200) {
      if (blueFrom < 0) blueFrom = x;
      blueTo = x;
    }
  EXPECT_EQ(blueFrom, kWidth / 2 - 150);
  ASSERT_GT(blueTo, blueFrom);
  const int band = blueTo - blueFrom + 1;
  EXPECT_GT(band, 20);
  // Half the spaces, half the width they take.
  text->highlightEnd = 8;
  run_.step();
  const Image whole = renderer_->readPixels({0, kHeight / 2, kWidth, 1});
  int wide = 0;
  for (int x = 0; x < kWidth; ++x) wide += whole.at(x, 0)[2] > 200;
  EXPECT_NEAR(wide, 2 * band, 2);
}

// Draws through the GUI every frame; counts clicks of its button.
class GuiUser : public Component {
 public:
  std::function<void(Gui&)> draw;
  void onGui() override {
    if (Gui* g = Gui::of(engine())) draw(*g);
  }
};

TEST_F(SdlRendererTest, TheGuiDrawsOverTheUiLowestDepthOnTop) {
  auto red = solid(4, 4, kRed), green = solid(4, 4, kGreen);
  show([&](Scene& s) {
    addCamera(s);
    Object& canvas = addCanvas(s);
    Object& o = canvas.addChild("Under");
    o.makeRect().stretchToParent();
    o.add<UiImage>().color = Color::rgb255(0, 0, 255);
    s.create("Painter").add<GuiUser>().draw = [&](Gui& g) {
      g.depth = 4;
      g.drawTexture({0, 0, 100, 100}, red);  // GUI pixels: from the top-left
    };
    s.create("Print").add<GuiUser>().draw = [&](Gui& g) {
      g.depth = 2;
      g.drawTexture({50, 0, 100, 100}, green);
    };
  });
  EXPECT_EQ(pixel(25, kHeight - 50), kRed);
  EXPECT_EQ(pixel(75, kHeight - 50), kGreen);
  EXPECT_EQ(pixel(200, kHeight - 50), kBlue);
  EXPECT_EQ(pixel(25, kHeight - 150), kBlue);
}

TEST_F(SdlRendererTest, AGuiButtonShowsItsPictureAndReportsATapOnIt) {
  int clicks = 0;
  GuiStyle style;
  style.normal = solid(4, 4, kBlue);
  auto picture = solid(10, 10, kRed);
  show([&](Scene& s) {
    addCamera(s);
    s.create("Button").add<GuiUser>().draw = [&](Gui& g) {
      g.depth = 0;
      if (g.button({100, 40, 60, 30}, picture, style)) ++clicks;
    };
  });
  // The picture is fitted (30x30, centred); the style's background fills the rest.
  EXPECT_EQ(pixel(130, kHeight - 55), kRed);
  EXPECT_EQ(pixel(105, kHeight - 55), kBlue);
  run_.tap({130, float(kHeight - 55)});
  EXPECT_EQ(clicks, 1);
  run_.tap({20, 20});
  EXPECT_EQ(clicks, 1);
}

TEST(SdlRendererWithoutEngine, ReadsNothingBeforeItsFirstFrame) {
  auto renderer = SdlRenderer::headless();
  EXPECT_TRUE(renderer->readPixels({0, 0, 10, 10}).empty());
  EXPECT_EQ(renderer->width(), 0);
}

}  // namespace
}  // namespace lawh
