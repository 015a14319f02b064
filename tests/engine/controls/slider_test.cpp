/*
 * Presses and drags along a slider's track and checks the value, the width of the fill and the
 * reported changes. The fixture maps x 100 to 500 onto 0 to 10, so 40 pixels make one unit, and
 * logs each notified value. A table of drags covers stops inside and beyond the track; single
 * tests cover rounding, direction, disabling and setting the value from code.
 */
#include "engine/controls/slider.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "ui_scene.h"

namespace lawh {
namespace {

class SliderTest : public testing::Test {
 protected:
  // A track from x = 100 to 500 at y 100..140, range 0..10, with a fill.
  SliderTest() : object_(ui_.box("Volume", {100, 100, 400, 40})), slider_(object_.add<Slider>()) {
    slider_.maxValue = 10;
    Object& fill = ui_.box("Fill", {0, 0, 0, 0}, &object_);
    // Anchored at the left edge over the full height with no size of its own, so the width
    // measured later comes from what the slider does.
    fill.rect()->anchorMin = {0, 0};
    fill.rect()->anchorMax = {0, 1};
    slider_.fillRect = fill;
    changed_ = slider_.onValueChanged.connect([this](float v) { values_.push_back(v); });
    ui_.run.step();
  }
  float fillWidth() const { return screenRect(*slider_.fillRect).width; }

  UiScene ui_;
  Object& object_;
  Slider& slider_;
  std::vector<float> values_;
  Connection changed_;
};

struct DragCase {
  const char* name;
  float toX;
  float value;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DragCase. It prints the case's name in place of its raw bytes.
void PrintTo(const DragCase& c, std::ostream* os) {
  *os << c.name;
}

class SliderDrag : public SliderTest, public testing::WithParamInterface<DragCase> {};

TEST_P(SliderDrag, SetsTheValueWhereTheFingerStopsWithinTheRange) {
  // The press at 150 gives 1.25 and the move to 250 gives 3.75 before the final stop, so values_
  // also holds values from along the way.
  ui_.run.drag({{150, 120}, {250, 120}, {GetParam().toX, 120}});
  EXPECT_FLOAT_EQ(slider_.value(), GetParam().value);
  EXPECT_FLOAT_EQ(fillWidth(), 400 * GetParam().value / 10);
  for (float v : values_) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 10);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderDrag,
                         testing::Values(DragCase{"Middle", 300, 5}, DragCase{"PastTheEnd", 900, 10},
                                         DragCase{"BeforeTheStart", 20, 0}, DragCase{"Quarter", 200, 2.5f}),
                         [](const testing::TestParamInfo<DragCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SliderTest, APressJumpsToThePressedPlace) {
  ui_.run.tap({400, 120});
  EXPECT_FLOAT_EQ(slider_.value(), 7.5f);
  // One entry: the release at the same place must not report again.
  EXPECT_EQ(values_, (std::vector<float>{7.5f}));
}

TEST_F(SliderTest, WholeNumbersRoundTheValue) {
  slider_.wholeNumbers = true;
  ui_.run.tap({210, 120});  // 2.75
  EXPECT_FLOAT_EQ(slider_.value(), 3);
}

TEST_F(SliderTest, RightToLeftCountsFromTheRightEnd) {
  slider_.direction = SliderDirection::RightToLeft;
  // 100 pixels from the right end at 500 make 2.5, and the fill grows from that end, covering 400
  // to 500.
  ui_.run.tap({400, 120});
  EXPECT_FLOAT_EQ(slider_.value(), 2.5f);
  Rect fill = screenRect(*slider_.fillRect);
  EXPECT_FLOAT_EQ(fill.x, 400);
  EXPECT_FLOAT_EQ(fill.width, 100);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresTheFinger) {
  slider_.interactable = false;
  ui_.run.drag({{150, 120}, {400, 120}});
  EXPECT_FLOAT_EQ(slider_.value(), 0);
}

TEST_F(SliderTest, SetValueClampsAndTellsOnlyChanges) {
  // Clamped to 10 and reported. The next call changes nothing and stays quiet, and the last one
  // goes to 0 without telling listeners, so a single entry remains.
  slider_.setValue(42);
  slider_.setValue(10);
  slider_.setValueWithoutNotify(-3);
  EXPECT_FLOAT_EQ(slider_.value(), 0);
  EXPECT_EQ(values_, (std::vector<float>{10}));
}

}  // namespace
}  // namespace lawh
