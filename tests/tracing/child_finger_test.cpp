// A child's finger over every glyph: each of the three stages is played through the real input path (camera,
// UI hit-test, ray casts) by fingers that stay inside the ink but are not exact (off the line to either side,
// wobbling, slow or fast, starting and ending a little short or long, tapping dots a little off). Each must
// finish every glyph with no red flash, buzz or "try again"; a finger that leaves the ink, starts at the
// wrong end or skips a stroke must still be refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image.h"
#include "platform/png_io.h"
#include "platform/sdl_renderer.h"
#include "tracing/level_answers.h"
#include "tracing/support/every_glyph.h"
#include "tracing/support/tracing_run.h"

namespace lawh {
namespace {

using testing::everyGlyph;
using testing::glyph;
using testing::glyphLevelName;
using testing::TracingRun;
using Level = testing::GlyphLevel;
using Status = TracingEngine::Status;

constexpr int kStageFrames = 60 * 40;  // the slowest finishing animation takes a few seconds

// A finger along a stroke, in world units of the letter's plane.
struct Finger {
  const char* name;
  float offset = 0;      // perpendicular to the stroke, + to the left of the way it runs
  float wobble = 0;      // amplitude of a sideways wobble (one period per 1.2 units of stroke)
  float speed = 1;       // points of the stroke per frame
  float startShift = 0;  // along the stroke at the start: + short (late), - long (before the start)
  float endShift = 0;    // along the stroke at the end: - short, + long (past the end)
};

const Finger kInsideTheInk[] = {
    {"exact"},
    {"0.4 left of the line", 0.4f},
    {"0.4 right of the line", -0.4f},
    {"0.2 left of the line", 0.2f},
    {"0.2 right of the line", -0.2f},
    {"wobbling 0.3", 0, 0.3f},
    {"half a point a frame", 0, 0, 0.5f},
    {"two points a frame", 0, 0, 2},
    {"three points a frame", 0, 0, 3},
    {"starting 0.3 short", 0, 0, 1, 0.3f},
    {"starting 0.3 long", 0, 0, 1, -0.3f},
    {"ending 0.3 short", 0, 0, 1, 0, -0.3f},
    {"ending 0.3 long", 0, 0, 1, 0, 0.3f},
};

// The stroke's world points with their running length.
struct Path {
  std::vector<Vec3> points;
  std::vector<float> at;  // length from the first point

  float length() const { return at.back(); }
  Vec3 tangent(int i) const {
    int a = std::max(i - 1, 0), b = std::min(i + 1, int(points.size()) - 1);
    Vec3 d = points[std::size_t(b)] - points[std::size_t(a)];
    float n = std::sqrt(d.x * d.x + d.y * d.y);
    return n > 0 ? Vec3{d.x / n, d.y / n, 0} : Vec3{1, 0, 0};
  }
  // The point at length s along the stroke (straight on beyond either end) and the unit normal there.
  void sample(float s, Vec3& point, Vec3& normal) const {
    const int last = int(points.size()) - 1;
    int i = 0;
    while (i < last - 1 && at[std::size_t(i) + 1] < s) ++i;
    if (last == 0) {
      point = points[0];
      normal = {0, 1, 0};
      return;
    }
    Vec3 t = tangent(s <= 0 ? 0 : s >= length() ? last : i);
    if (s <= 0) {
      point = points[0] + t * s;
    } else if (s >= length()) {
      point = points[std::size_t(last)] + t * (s - length());
    } else {
      float span = at[std::size_t(i) + 1] - at[std::size_t(i)];
      float f = span > 0 ? (s - at[std::size_t(i)]) / span : 0;
      point = Vec3::lerp(points[std::size_t(i)], points[std::size_t(i) + 1], f);
      t = tangent(i);
    }
    normal = {-t.y, t.x, 0};
  }
};

Path pathOf(TracingRun& t, int k, bool reversed) {
  Path p;
  const int n = t.pointCount(k);
  for (int i = 0; i < n; ++i) p.points.push_back(t.strokePoint(k, reversed ? n - 1 - i : i));
  p.at.push_back(0);
  for (std::size_t i = 1; i < p.points.size(); ++i)
    p.at.push_back(p.at.back() + Vec3::distance(p.points[i - 1], p.points[i]));
  return p;
}

// The finger along stroke k; `along` hears each frame's fraction of the way (0 to 1).
void drawStroke(TracingRun& t, int k, const Finger& f, bool reversed = false,
                const std::function<void(float)>& along = {}) {
  Path p = pathOf(t, k, reversed);
  const float spacing = p.points.size() > 1 ? p.length() / float(p.points.size() - 1) : 0.1f;
  const float step = std::max(f.speed * spacing, 1e-3f);
  const float from = f.startShift, to = p.length() + f.endShift;
  auto fingerAt = [&](float s) {
    Vec3 point, normal;
    p.sample(s, point, normal);
    float side = f.offset + f.wobble * std::sin(2 * 3.14159265f * s / 1.2f);
    return point + normal * side;
  };
  t.down(fingerAt(from));
  for (float s = from + step; s < to; s += step) {
    t.moveTo(fingerAt(s));
    if (along) along((s - from) / (to - from));
  }
  t.moveTo(fingerAt(to));
  t.up();
}

class ChildFingerTest : public ::testing::TestWithParam<Level> {
 protected:
  TracingTestSceneOptions options() const {
    const Level l = GetParam();
    const auto& answers = l.kind == GlyphKind::Letter ? LETTERS_ANSWERS[std::size_t(l.level)]
                                                      : NUMBERS_ANSWERS[std::size_t(l.level)];
    return glyph(l.kind, l.level, answers);
  }

  static int wrongAnswers(TracingRun& t) {
    return t.playsOf(1, t.tracing().assets.wrongClick) + t.playsOf(4, t.tracing().assets.tryAgainAud);
  }
  static int tickPlaces(TracingRun& t) { return t.tracing().object().find("Parts/TiksPlaces")->childCount(); }

  // Taps a dot marker 0.3 off its centre (down and up, one frame each).
  static void tapDot(TracingRun& t, int dot) {
    Vec3 at = t.markerPosition("tikdot_" + std::to_string(tickPlaces(t) + dot));
    t.tap({at.x + 0.21f, at.y - 0.21f, at.z});
  }

  // Plays a drawing stage with one finger; "" when it finished cleanly, else what went wrong.
  static std::string playStage(TracingRun& t, int stage, const Finger& f) {
    t.enterStageReady(stage);
    const int before = wrongAnswers(t);
    int stroke = 0, dot = 0;
    const std::vector<int> order = t.tracing().state().tickOrder;
    for (int entry : order) {
      const int done = t.tracing().state().tickOrderIndex;
      const int strokeNumber = stroke;
      if (entry == -1)
        tapDot(t, ++dot);
      else
        drawStroke(t, stroke++, f);
      if (t.tracing().state().tickOrderIndex == done) {
        std::ostringstream why;
        why << (entry == -1 ? "dot " + std::to_string(dot) : "stroke " + std::to_string(strokeNumber + 1))
            << " not accepted (progress " << t.tracing().state().indexOfCurrentPos << " of "
            << (entry == -1 ? 0 : t.pointCount(strokeNumber)) << ")";
        return why.str();
      }
    }
    if (!t.run.stepUntil([&] { return t.tracing().state().currentStatus == Status::Finish; }, kStageFrames))
      return "never finished";
    const int wrong = wrongAnswers(t) - before;
    return wrong ? std::to_string(wrong) + " wrong-answer sounds" : "";
  }
};

// Stage one with every tap 0.3 off its marker's centre: each start tick, then its demonstration, and
// the dots.
TEST_P(ChildFingerTest, TapsALittleOffTheMarkersFinishStageOne) {
  TracingRun t(options());
  t.enterStageReady(1);
  const int before = wrongAnswers(t);
  int dot = 0;
  for (int entry : std::vector<int>(t.tracing().state().tickOrder)) {
    if (entry == -1) {
      tapDot(t, ++dot);
      continue;
    }
    Vec3 at = t.markerPosition("tik_" + std::to_string(entry));
    t.tap({at.x - 0.21f, at.y + 0.21f, at.z});
    ASSERT_TRUE(t.tracing().state().travelling) << "tick " << entry << " not taken";
    ASSERT_TRUE(t.run.stepUntil([&] { return !t.tracing().state().travelling; }, kStageFrames));
  }
  EXPECT_TRUE(
      t.run.stepUntil([&] { return t.tracing().state().currentStatus == Status::Finish; }, kStageFrames));
  EXPECT_EQ(wrongAnswers(t) - before, 0);
}

TEST_P(ChildFingerTest, EveryFingerInsideTheInkFinishesStagesTwoAndThree) {
  TracingRun t(options());
  std::vector<std::string> failures;
  for (int stage : {2, 3})
    for (const Finger& f : kInsideTheInk) {
      std::string why = playStage(t, stage, f);
      if (!why.empty()) failures.push_back("stage " + std::to_string(stage) + ", " + f.name + ": " + why);
    }
  std::ostringstream all;
  for (auto& f : failures) all << "\n  " << f;
  EXPECT_TRUE(failures.empty()) << all.str();
}

// Draws the first stroke of the answer list the wrong way; true when the engine still refused it.
bool refused(TracingRun& t, int stage, const std::function<void(TracingRun&)>& wrong) {
  t.enterStageReady(stage);
  wrong(t);
  return t.tracing().state().tickOrderIndex == 0;
}

TEST_P(ChildFingerTest, FingersThatLeaveTheInkStartAtTheWrongEndOrSkipAStrokeAreRefused) {
  TracingRun t(options());
  const int firstTick = t.tracing().state().tickOrder.front();
  EXPECT_TRUE(refused(t, 1, [&](TracingRun& r) { r.tapMarker("tik_" + std::to_string(firstTick + 1)); }))
      << "stage one: the end tick tapped first";
  // The ink is about 1.3 wide; this finger runs a whole stroke width beside it.
  const Finger outside{"beside the ink", 2.0f};
  for (int stage : {2, 3}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    EXPECT_TRUE(refused(t, stage, [&](TracingRun& r) { drawStroke(r, 0, outside); })) << "beside the ink";
    EXPECT_TRUE(refused(t, stage, [&](TracingRun& r) { drawStroke(r, 0, kInsideTheInk[0], true); }))
        << "from the wrong end";
    if (t.tracing().state().lineRenderers.size() > 1) {
      EXPECT_TRUE(refused(t, stage, [&](TracingRun& r) { drawStroke(r, 1, kInsideTheInk[0]); }))
          << "the second stroke first";
    }
  }
}

// هـ ط ك in stages two and three with the finger 0.4 beside the line (the side a right-handed child's
// finger tends to fall), each finishing. With LAWH_FINGER_SHOTS=<folder> the frames halfway along
// each stroke and at each stage's end are written there as PNG, to be looked at.
class FingerPictures {
 public:
  FingerPictures(TracingRun& t, std::string name) : t_(t), name_(std::move(name)) {
    if (const char* folder = std::getenv("LAWH_FINGER_SHOTS")) {
      folder_ = folder;
      auto renderer = SdlRenderer::headless();
      renderer_ = renderer.get();
      t_.engine().setRenderer(std::move(renderer));
    }
  }
  void shoot(const std::string& what) {
    if (!renderer_) return;
    t_.run.step();  // a drawn frame
    Image frame = renderer_->readPixels({0, 0, renderer_->width(), renderer_->height()});
    writePng(frame, folder_ / (name_ + "_" + what + ".png"));
  }

 private:
  TracingRun& t_;
  std::string name_;
  std::filesystem::path folder_;
  SdlRenderer* renderer_ = nullptr;
};

TEST(ChildFingerPictures, HehTahAndKafBesideTheLineFinishStagesTwoAndThree) {
  const Finger beside{"0.4 right of the line", -0.4f};
  for (int level : {26, 16, 22}) {
    SCOPED_TRACE("letter " + std::to_string(level));
    TracingRun t(glyph(GlyphKind::Letter, level, LETTERS_ANSWERS[std::size_t(level)]));
    FingerPictures pictures(t, "letter_" + std::to_string(level));
    for (int stage : {2, 3}) {
      t.enterStageReady(stage);
      int stroke = 0;
      for (int entry : std::vector<int>(t.tracing().state().tickOrder)) {
        if (entry == -1) continue;
        const int k = stroke++;
        bool shot = false;
        drawStroke(t, k, beside, false, [&](float part) {
          if (part < 0.5f || shot) return;
          shot = true;
          pictures.shoot("stage" + std::to_string(stage) + "_stroke" + std::to_string(k + 1));
        });
      }
      EXPECT_TRUE(
          t.run.stepUntil([&] { return t.tracing().state().currentStatus == Status::Finish; }, kStageFrames));
      pictures.shoot("stage" + std::to_string(stage) + "_done");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllGlyphs, ChildFingerTest, ::testing::ValuesIn(everyGlyph()), glyphLevelName);

}  // namespace
}  // namespace lawh
