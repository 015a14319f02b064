// The half-width camera: on every screen shape its view is a band half the screen wide, world pictures
// keep their shape in it, and only touches inside the band reach them.
#include "coloring/book/half_width_camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace lawh {
namespace {

// Counts the touches that come down on its object.
struct Touched : Component {
  int downs = 0;
  void onTouchDown() override { ++downs; }
};

struct Screen {
  const char* shape;
  int width, height;
  float left;  // the component's field
  Rect band;   // where the camera draws, screen pixels
  float halfWorldWidth;
};

class HalfWidthCameraTest : public ::testing::TestWithParam<Screen> {
 protected:
  HalfWidthCameraTest() : run(options()) {
    run.engine().registerScene("View", [left = GetParam().left](Scene& s) {
      Object& o = s.create("Camera");
      o.setLocalPosition({0, 0, -10});
      o.add<Camera>().orthographicSize = 5;
      o.add<HalfWidthCamera>().left = left;
      s.create("Picture").add<BoxCollider2D>().object().add<Touched>();
    });
    run.start("View");
    run.step();
    camera = run.find("Camera")->get<Camera>();
  }
  static HeadlessOptions options() {
    HeadlessOptions o;
    o.width = GetParam().width;
    o.height = GetParam().height;
    return o;
  }

  HeadlessRunner run;
  Camera* camera = nullptr;
};

TEST_P(HalfWidthCameraTest, DrawsIntoHalfTheScreenWidthAtItsFullHeight) {
  const Screen& s = GetParam();
  EXPECT_EQ(camera->pixelRect(), s.band);
  EXPECT_NEAR(camera->aspect(), s.width / 2.0f / float(s.height), 1e-6);
}

TEST_P(HalfWidthCameraTest, ShowsTheWorldUnstretchedFromEdgeToEdgeOfItsBand) {
  const Screen& s = GetParam();
  const Vec3 centre = camera->worldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, s.band.x + s.band.width / 2, 1e-2);
  EXPECT_NEAR(centre.y, s.height / 2.0f, 1e-2);
  EXPECT_NEAR(camera->worldToScreenPoint({s.halfWorldWidth, 0, 0}).x, s.band.x + s.band.width, 1e-2);
  EXPECT_NEAR(camera->worldToScreenPoint({-s.halfWorldWidth, 0, 0}).x, s.band.x, 1e-2);
  const float across = camera->worldToScreenPoint({1, 0, 0}).x - centre.x;
  const float up = camera->worldToScreenPoint({0, 1, 0}).y - centre.y;
  EXPECT_NEAR(across, up, 1e-3) << "a world unit is as many pixels across as up";
  EXPECT_NEAR(up, s.height / 10.0f, 1e-3);
}

TEST_P(HalfWidthCameraTest, OnlyATouchInsideTheBandReachesThePictureItShows) {
  const Screen& s = GetParam();
  Touched& picture = *run.find("Picture")->get<Touched>();
  run.tap(run.toScreen({0, 0, 0}, camera));
  EXPECT_EQ(picture.downs, 1);
  // The same world point seen through a whole-screen camera: its screen point, outside the band.
  const float outside = s.band.x > 0 ? s.band.x / 2 : s.band.width + s.band.width / 2;
  run.tap({outside, s.height / 2.0f});
  EXPECT_EQ(picture.downs, 1);
}

TEST_P(HalfWidthCameraTest, FollowsTheScreenWhenItChangesShape) {
  const Screen& s = GetParam();
  run.engine().setScreenSize(s.height, s.height);  // square
  run.step();
  EXPECT_EQ(camera->pixelRect(), (Rect{s.left * s.height, 0, s.height / 2.0f, float(s.height)}));
  EXPECT_NEAR(camera->aspect(), 0.5f, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HalfWidthCameraTest,
    ::testing::Values(Screen{"FourByThree", 1024, 768, 0.25f, {256, 0, 512, 768}, 10 / 3.0f},
                      Screen{"SixteenByNine", 1920, 1080, 0.25f, {480, 0, 960, 1080}, 40 / 9.0f},
                      Screen{"TwentyOneByNine", 2520, 1080, 0.25f, {630, 0, 1260, 1080}, 35 / 6.0f},
                      Screen{"LeftHalf", 1920, 1080, 0, {0, 0, 960, 1080}, 40 / 9.0f}),
    [](const auto& info) { return std::string(info.param.shape); });

}  // namespace
}  // namespace lawh
