/*
 * Checks that a box takes the size of its text and follows later changes of text, font size and
 * line spacing. The fixture puts a Text on a child label and FitBoxToText on the parent box. Each
 * test changes the Text, steps one frame, and compares the box with a separate measurement or with
 * its own earlier size.
 */
#include "widgets/fit_box_to_text.h"

#include <gtest/gtest.h>

#include "engine/controls/text.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "platform/font_renderer.h"
#include "platform/text_shaper.h"

namespace lawh {
namespace {

class NewBehaviourScriptTest : public testing::Test {
 protected:
  NewBehaviourScriptTest() {
    run_.engine().registerScene("Bubble", [](Scene&) {});
    run_.start("Bubble");
    Object& canvas = run_.engine().activeScene().create("Canvas");
    canvas.add<Canvas>();
    box_ = &canvas.addChild("Bubble");
    // The small starting size differs from the measured text, so a match shows that the component
    // did the resizing.
    box_->makeRect().sizeDelta = {10, 10};
    Object& label = box_->addChild("Label");
    label.makeRect().stretchToParent();
    text_ = &label.add<Text>();
    text_->fontSize = 30;
    box_->add<FitBoxToText>().txt = text_;
  }
  // Measures with the font the Text uses, so both sides of a comparison share it. Line spacing is
  // not passed on, so the result applies to text at its default spacing.
  Vec2 measured(const std::string& text, int size) {
    TextStyle style;
    style.font = text_->font;
    style.pixelSize = size;
    TextSize s = fonts_.measure(text, style);
    return {float(s.width), float(s.height)};
  }
  Vec2 boxSize() const { return box_->rect()->sizeDelta; }

  HeadlessRunner run_;
  FontRenderer fonts_;
  Object* box_ = nullptr;
  Text* text_ = nullptr;
};

TEST_F(NewBehaviourScriptTest, SizesItsBoxToTheTextEveryFrame) {
  text_->text = shapeArabic("مرحبا");
  run_.step();
  Vec2 one = measured(text_->text, 30);
  // Rules out an empty measurement, which would make the comparison below prove little.
  ASSERT_GT(one.x, 0);
  EXPECT_EQ(boxSize(), one);

  text_->text = shapeArabic("مرحبا\nكيف حالك اليوم؟");
  run_.step();
  Vec2 two = measured(text_->text, 30);
  EXPECT_EQ(boxSize(), two);
  EXPECT_GT(two.x, one.x);
  EXPECT_GT(two.y, one.y);

  text_->fontSize = 60;
  run_.step();
  EXPECT_EQ(boxSize(), measured(text_->text, 60));
}

TEST_F(NewBehaviourScriptTest, GrowsWithTheLineSpacing) {
  text_->text = shapeArabic("مرحبا\nكيف حالك\nاليوم");
  run_.step();
  const Vec2 single = boxSize();
  text_->lineSpacing = 2;
  run_.step();
  // Three lines with two gaps of one more line height each: 5 line heights instead of 3.
  EXPECT_FLOAT_EQ(boxSize().y, single.y * 5 / 3);
  // Spacing acts between lines, so the width must stay as it was.
  EXPECT_FLOAT_EQ(boxSize().x, single.x);
}

}  // namespace
}  // namespace lawh
