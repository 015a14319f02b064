// Entering a tracing stage: the stage reset of the strokes, stage three's chalk and arrows, and theme
// draws without repetition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/controls/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "tracing/support/tracing_run.h"

namespace lawh {
namespace {

using testing::TracingRun;
using Stage = TracingEngine::Stage;
using Status = TracingEngine::Status;

TEST(StageEntry, ResetsTheStrokesForTheStage) {
  TracingRun t;  // letter 5: two strokes and a dot
  t.enterStage(2);
  EXPECT_EQ(t.tracing().state().currentStage, Stage::two);
  EXPECT_EQ(t.tracing().state().currentStatus, Status::Idle);
  EXPECT_EQ(t.tracing().state().expectedTick, 1);
  EXPECT_EQ(t.tracing().state().expectedEndTick, 2);
  Object& first = *t.tracing().object().find("Parts/Part_1");
  Object& second = *t.tracing().object().find("Parts/Part_2");
  EXPECT_TRUE(first.find("cols")->activeSelf());
  EXPECT_FALSE(second.find("cols")->activeSelf());
  EXPECT_FALSE(first.find("S3cols")->activeSelf());
  EXPECT_FALSE(first.find("DragImg")->activeSelf());
  EXPECT_FLOAT_EQ(first.find("DragImg")->localScale().x, 0.75f);
  // The reveal line: as many points as the stroke, all on its first point, with the theme's texture.
  auto& reveal = *first.find("MovingLineRenderer")->get<LineRenderer>();
  ASSERT_EQ(reveal.positionCount(), t.pointCount(0));
  for (Vec3 p : reveal.positions()) EXPECT_EQ(p, t.stroke(0).getPosition(0));
  EXPECT_EQ(reveal.material->mainTexture,
            t.controller().Stage2Textures[std::size_t(t.tracing().state().stageTwoTheme)]);
  EXPECT_EQ(reveal.material->textureScale, Vec2(TracingEngine::TilingScale, 1));
  auto& chalk = *first.find("MovingLineRenderer2")->get<LineRenderer>();
  EXPECT_EQ(chalk.positionCount(), 0);
  EXPECT_EQ(chalk.numCapVertices, 90);
  // A figure of the stage-two theme under "ObjToMove2/Movable", turned 90 degrees.
  Object* figure = first.find("ObjToMove2/Movable/SpineObj");
  ASSERT_NE(figure, nullptr);
  EXPECT_NEAR(figure->localEulerAngles().z, 90, 1e-3);
}

TEST(StageEntry, StageThreeDrawsInChalkAndPreparesTheArrows) {
  TracingRun t;
  t.enterStage(3);
  Object& first = *t.tracing().object().find("Parts/Part_1");
  EXPECT_TRUE(first.find("S3cols")->activeSelf());
  EXPECT_FALSE(first.find("cols")->activeSelf());
  auto& reveal = *first.find("MovingLineRenderer")->get<LineRenderer>();
  EXPECT_FALSE(reveal.enabled());
  EXPECT_EQ(reveal.material->mainTexture, t.tracing().assets.arrowsTexture);
  EXPECT_EQ(reveal.positions(), t.stroke(0).positions());
  EXPECT_EQ(t.tracing().chalk().stage3PossibleLength(), t.pointCount(0) - 1);
  EXPECT_EQ(t.controller().BGImage->color, t.controller().BG_ColorS2[1]);
}

TEST(StageEntry, EnteringStageTwoTwiceDrawsTwoDifferentThemes) {
  TracingRun t;
  std::vector<int> drawn;
  for (int i = 0; i < kStageTwoThemes; ++i) {
    t.enterStage(2);
    drawn.push_back(t.tracing().state().stageTwoTheme);
  }
  EXPECT_NE(drawn[0], drawn[1]);
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(std::unique(drawn.begin(), drawn.end()), drawn.end());  // each of the twelve once
}

}  // namespace
}  // namespace lawh
