/*
 * Checks the circular list from its layout arithmetic up to touch input. The first tests call
 * CircularTrack directly, without a running engine. The others share a fixture that starts a
 * headless 1000 by 600 scene, and makeList() then builds a five-box list and lets it settle. From
 * there a test drives the controller directly or sends touches through the runner, steps frames,
 * and reads box positions back. makeList() must run before list_ or controller_ is used, because
 * both are null until then.
 */
#include "widgets/circular_list.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/templates.h"
#include "engine/ui.h"
#include "widgets/circular_list_box.h"
#include "widgets/circular_list_controller.h"
#include "widgets/circular_track.h"
#include "widgets/make_arabic.h"

namespace lawh {
namespace {

// Expected values are scalars on the axis the boxes move along, x for a horizontal list and y for
// a vertical one, with zero at the canvas centre.
struct TrackCase {
  int boxes;
  Alignment alignment;
  float unit, lower, upper, shift;  // along the track
};

class CircularTrackGeometry : public testing::TestWithParam<TrackCase> {};

TEST_P(CircularTrackGeometry, FollowsTheCanvasAndTheBoxCount) {
  const TrackCase c = GetParam();
  CircularTrack t = CircularTrack::forCanvas({1000, 600}, c.boxes, c.alignment);
  // along() reduces a vector to its component on the track's axis, so the same four checks serve
  // both alignments. The tolerance covers expected values rounded to one decimal: 1000 / 6 is
  // 166.667, which is 0.033 from 166.7.
  EXPECT_NEAR(t.along(t.unit), c.unit, 0.05f);
  EXPECT_NEAR(t.along(t.lowerBound), c.lower, 0.05f);
  EXPECT_NEAR(t.along(t.upperBound), c.upper, 0.05f);
  EXPECT_NEAR(t.along(t.shiftBound), c.shift, 0.05f);
}

// The unit is a sixth of the canvas side: 1000 / 6 = 166.7 across, 600 / 6 = 100 down. Five boxes
// put the bounds 3 units from the centre (500 or 300), four boxes 2.5 units (416.7), and the shift
// is 0.3 of a unit (50 or 30).
INSTANTIATE_TEST_SUITE_P(Cases, CircularTrackGeometry,
                         testing::Values(TrackCase{5, Alignment::HORIZONTAL, 166.7f, -500, 500, 50},
                                         TrackCase{4, Alignment::HORIZONTAL, 166.7f, -416.7f, 416.7f, 50},
                                         TrackCase{5, Alignment::VERTICAL, 100, -300, 300, 30}));

TEST(CircularTrack, BoxesStartEvenlySpacedLargestInTheMiddle) {
  CircularTrack t = CircularTrack::forCanvas({1000, 600}, 5, Alignment::HORIZONTAL);
  EXPECT_NEAR(t.initialPosition(0).x, -333.3f, 0.05f);
  EXPECT_NEAR(t.initialPosition(2).x, 0, 0.05f);
  EXPECT_NEAR(t.initialPosition(4).x, 333.3f, 0.05f);
  // The middle box sits on the curve's crest and is the largest.
  EXPECT_GT(t.initialPosition(2).y, t.initialPosition(0).y);
  EXPECT_FLOAT_EQ(t.scaleAt(t.initialPosition(2)), 1.2f);
  EXPECT_LT(t.scaleAt(t.initialPosition(4)), 1.2f);
  // A point beyond the upper bound of 500 gets the plain scale of 1, not something smaller.
  EXPECT_FLOAT_EQ(t.scaleAt({600, 0}), 1);
}

class CircularListTest : public testing::Test {
 protected:
  CircularListTest() : run_(options()) {
    // The template must be registered before a list asks for "ListBox" by name. With no parent the
    // box becomes a root object of the scene. At 120 units wide, even a box scaled by 1.2 spans
    // 144, less than the 166.7 spacing, so neighbours do not overlap and a tap lands on one box.
    run_.engine().templates().add("ListBox", [](Scene& scene, Object* parent) -> Object& {
      Object& box = parent ? parent->addChild("ListBox") : scene.create("ListBox");
      box.makeRect().sizeDelta = {120, 120};
      box.add<UiImage>();
      box.add<Button>();
      Object& caption = box.addChild("contentBox");
      caption.makeRect();
      caption.add<Text>();
      caption.add<MakeArabic>();
      box.addChild("bgBox").add<UiImage>();
      return box;
    });
    run_.engine().registerScene("List", [](Scene&) {});
    run_.start("List");
  }

  static HeadlessOptions options() {
    HeadlessOptions o;
    o.width = 1000;
    o.height = 600;
    return o;
  }

  void makeList(bool alignToCenter) {
    Object& canvas = run_.engine().activeScene().create("Canvas");
    // Without screen scaling one canvas unit is one pixel, so drag distances in pixels compare
    // directly with box positions.
    canvas.add<Canvas>().scaleWithScreen = false;
    Object& list = canvas.addChild("List");
    list.makeRect().stretchToParent();
    list_ = &list.add<CircularList>();
    // These fields have to be set before the first step, when the list and its controller start
    // working with them.
    list_->listLength = 5;
    list_->boxTemplate = "ListBox";
    list_->contentsTxt = {"0", "1", "2", "3", "4"};
    controller_ = &list.add<CircularListController>();
    controller_->alignment = Alignment::HORIZONTAL;
    controller_->alignToCenter = alignToCenter;
    run_.step(120);  // the first settling has centred the list
  }

  // The index is the box's place in boxes(), which stays the same when the box wraps. After a
  // wrap, box 0 can therefore stand to the right of box 4.
  float x(int box) const { return list_->boxes()[box]->position().x; }

  // A drag of `frames` moves of `step` pixels each, then `restFrames` drag events that do not move.
  void drag(int frames, float step, int restFrames = 0) {
    Vec2 at{500, 300};
    controller_->slideBegin(at);
    for (int i = 0; i < frames; ++i) {
      at.x += step;
      controller_->slideDrag(at);
      run_.step();
    }
    // No frame runs between these events or before the release, so the last movement the
    // controller sees is zero.
    for (int i = 0; i < restFrames; ++i) controller_->slideDrag(at);
    controller_->slideEnd();
  }

  HeadlessRunner run_;
  CircularList* list_ = nullptr;
  CircularListController* controller_ = nullptr;
};

TEST_F(CircularListTest, MakesARingOfNamedBoxesCentredAtTheStart) {
  makeList(false);
  ASSERT_EQ(list_->boxes().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const auto& box = list_->boxes()[i];
    EXPECT_EQ(box->object().name(), "Box" + std::to_string(i));
    EXPECT_EQ(box->nextListBox.get(), list_->boxes()[(i + 1) % 5].get());
    // Adding 4 is the same as stepping back one in a ring of five without going negative: box 0
    // gets (0 + 4) % 5 = 4.
    EXPECT_EQ(box->lastListBox.get(), list_->boxes()[(i + 4) % 5].get());
  }
  EXPECT_NEAR(x(2), 0, 1e-3f);
  EXPECT_NEAR(x(0), -333.3f, 0.05f);
  EXPECT_FALSE(
      run_.engine().activeScene().find("Canvas")->find("List")->childrenNamedLike("AreaSlide").empty());
}

TEST_F(CircularListTest, ABoxDraggedPastTheLeftEndReappearsAtTheRight) {
  makeList(false);
  controller_->slideBegin({500, 300});
  controller_->slideDrag({370, 300});  // box 0: -333.3 - 130 = -463.3, below -450
  // The wrap adds the whole ring of five units and keeps the overshoot: -463.3 + 833.3 = 370. No
  // frame is stepped, so slideDrag() itself has to move the boxes.
  EXPECT_NEAR(x(0), 370.0f, 0.1f);
  EXPECT_NEAR(x(0) - x(4), 166.7f, 0.1f);  // one unit right of the box that was last
  EXPECT_NEAR(x(1), -296.7f, 0.1f);        // the others just moved
}

TEST_F(CircularListTest, AFingerDraggedOverTheListMovesEveryBox) {
  makeList(false);
  run_.touchDown({500, 300});
  run_.step();
  for (int i = 1; i <= 6; ++i) {
    run_.touchMove({500 + 20.0f * float(i), 300});
    run_.step();
  }
  // The finger travels 6 * 20 = 120 pixels. The loose limit of 60 leaves room for the threshold,
  // while the spacing check below stays tight because the boxes move together.
  EXPECT_GT(x(2), 60);  // the boxes followed the finger (the drag threshold eats a little)
  EXPECT_NEAR(x(3) - x(2), 166.7f, 0.1f);
  run_.touchUp({620, 300});
  run_.step();
  EXPECT_EQ(list_->pressedBoxID, -1);  // the drag began on box 2, and was no tap on it
}

struct TapCase {
  Vec2 at;  // screen pixels; the boxes stand 166.7 apart around the middle (500, ~320)
  int pressedBoxID;
};

class CircularListTap : public CircularListTest, public testing::WithParamInterface<TapCase> {};

TEST_P(CircularListTap, AFingerTapReachesTheBoxUnderItAndMovesNothing) {
  makeList(false);
  run_.tap(GetParam().at);
  // The extra frames give any sliding set off by the tap time to show before the position is
  // checked.
  run_.step(40);
  EXPECT_EQ(list_->pressedBoxID, GetParam().pressedBoxID);
  EXPECT_NEAR(x(2), 0, 1e-3f);
}

// Subtract 500 from x and divide by the spacing: (666.7 - 500) / 166.7 is one place right of box
// 2, hence box 3. Screen y grows upwards, so 60 is near the bottom edge.
INSTANTIATE_TEST_SUITE_P(Cases, CircularListTap,
                         testing::Values(TapCase{{666.7f, 300}, 3}, TapCase{{333.3f, 300}, 1},
                                         TapCase{{500, 300}, 2},
                                         TapCase{{500, 60}, -1}));  // the drag area, below the boxes

TEST_F(CircularListTest, TapsDoNotCountDuringADrag) {
  makeList(false);
  controller_->slideBegin({500, 300});
  EXPECT_FALSE(list_->boxes()[0]->button->interactable);
  controller_->slideEnd();
  EXPECT_TRUE(list_->boxes()[0]->button->interactable);
  // Invoking the click directly bypasses touch handling and checks the link from a box's button to
  // pressedBoxID.
  list_->boxes()[3]->button->onClick.invoke();
  EXPECT_EQ(list_->pressedBoxID, 3);
}

struct FlickCase {
  int frames;
  float minCoast, maxCoast;  // distance coasted after the release, in last-delta units
};

class CircularListFlick : public CircularListTest, public testing::WithParamInterface<FlickCase> {};

TEST_P(CircularListFlick, AQuickWideFlickCoastsFiveTimesAsFar) {
  const FlickCase c = GetParam();
  makeList(false);
  const float step = 400.0f / float(c.frames);  // 400 canvas units: wider than a third of the canvas
  drag(c.frames, step);
  const float released = x(2);
  run_.step(80);
  // Box 2 may wrap on the way: measure round the ring (5 units long).
  const float ring = 5 * 1000.0f / 6;
  // Adding the ring first keeps fmod's argument from going negative. Released at 400, a box that
  // coasts 200 reaches 600 and wraps to -233.3; then -233.3 - 400 + 833.3 = 200 again.
  const float coasted = std::fmod(x(2) - released + ring, ring);
  EXPECT_GE(coasted, c.minCoast * step);
  EXPECT_LE(coasted, c.maxCoast * step);
}

// Ten frames make a step of 40 and must coast 196 to 200 units. Fifteen make a step of 26.7 and
// must coast 24 to 26.7. The limit between flick and slow drag therefore lies between 14 and 15
// frames.
INSTANTIATE_TEST_SUITE_P(Cases, CircularListFlick,
                         testing::Values(FlickCase{10, 4.9f, 5.0f},    // a flick
                                         FlickCase{14, 4.9f, 5.0f},    // still a flick
                                         FlickCase{15, 0.9f, 1.0f}));  // too slow

TEST_F(CircularListTest, ADragEndingAtRestStillCentresTheNearestBox) {
  makeList(true);
  drag(10, 7, 1);  // 70 units right, then a last drag event with no movement
  const float before = x(2);
  EXPECT_NEAR(before, 70, 1e-3f);
  // The timing is pinned to the frame: nothing moves for 7 frames, centring is still unfinished
  // after 36, and it is complete at 37.
  run_.step(7);  // the release's own coast is empty
  EXPECT_NEAR(x(2), before, 1e-3f);
  run_.step(29);
  EXPECT_GT(std::abs(x(2)), 1e-2f);  // not yet there
  run_.step(1);
  EXPECT_NEAR(x(2), 0, 1e-3f);
  EXPECT_NEAR(x(1), -166.7f, 0.05f);
}

TEST_F(CircularListTest, StepButtonsMoveOneBoxAtATime) {
  makeList(false);
  controller_->buttonControl = true;
  // nextContent() shifts the boxes by plus one unit and lastContent() by minus one. Thirty frames
  // let each move finish before the next begins.
  controller_->nextContent();
  run_.step(30);
  EXPECT_NEAR(x(2), 166.7f, 0.05f);
  controller_->lastContent();
  run_.step(30);
  EXPECT_NEAR(x(2), 0, 0.05f);
  controller_->lastContent();
  run_.step(30);
  EXPECT_NEAR(x(2), -166.7f, 0.05f);
}

}  // namespace
}  // namespace lawh
