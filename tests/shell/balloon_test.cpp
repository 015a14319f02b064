// What every loading balloon does: a balloon at or above the top of the loading area takes new random
// attributes before it rises, also on its very first frame.
#include "shell/balloon.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/templates.h"
#include "loading_screen_fixture.h"
#include "shell/stars_controller.h"

namespace lawh {
namespace {

constexpr float kAbove = 50;  // units above H

// Runs right after the balloon picked its place (components start in the order they were added), so
// the balloon meets its first frame standing above the top, as one whose start y was drawn above H.
class StartAboveTheTop : public Component {
 public:
  void start() override {
    Balloon& b = *object().get<Balloon>();
    b.StartY = b.area().y + kAbove;
    b.setPosition({b.StartX, b.StartY});
  }
};

class BalloonAboveTheTop : public ::testing::TestWithParam<std::string> {};

TEST_P(BalloonAboveTheTop, TakesNewRandomAttributesOnItsFirstFrame) {
  LoadingScreenFixture screen;
  Engine& engine = screen.run.engine();
  const std::string balloonTemplate = GetParam();
  const std::string aboveTop = balloonTemplate + "AboveTop";
  engine.templates().add(aboveTop, [balloonTemplate](Scene& s, Object* parent) -> Object& {
    Object& o = *s.engine().templates().instantiate(balloonTemplate, s, parent);
    o.add<StartAboveTheTop>();
    return o;
  });
  auto& stars = *screen.balloons().get<StarsController>();
  stars.StarPrefab = stars.ShapePrefab = stars.ColorPrefab = aboveTop;
  screen.open(std::nullopt);
  const float top = screen.balloon<Balloon>(0).area().y;
  for (int i = 0; i < StarsController::kBalloonCount; ++i) {
    const Balloon& b = screen.balloon<Balloon>(i);
    EXPECT_NE(b.StartY, top + kAbove) << "balloon " << i;
    EXPECT_FLOAT_EQ(b.position().y, b.StartY + b.Speed) << "balloon " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BalloonAboveTheTop,
                         ::testing::Values(std::string(kLetterBalloonTemplate),
                                           std::string(kShapeBalloonTemplate),
                                           std::string(kColorBalloonTemplate)));

TEST(Balloon, ABalloonReachingTheTopStartsAgainFromANewPlace) {
  LoadingScreenFixture screen;
  screen.open("Colors");
  Balloon& b = screen.balloon<Balloon>(0);
  const float top = b.area().y;
  b.setPosition({b.position().x, top - 1});
  screen.run.step();  // rises to the top or past it
  ASSERT_GE(b.position().y, top);
  screen.run.step();
  EXPECT_LT(b.position().y, top + top / 5 + 5);
  EXPECT_FLOAT_EQ(b.position().y, b.StartY + b.Speed);
}

}  // namespace
}  // namespace lawh
