#include "engine/controls/input_field.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/controls/text.h"
#include "ui_scene.h"

namespace lawh {
namespace {

class InputFieldTest : public testing::Test {
 protected:
  InputFieldTest() : object_(ui_.box("Email", {100, 100, 400, 80})), field_(object_.add<InputField>()) {
    field_.textComponent = ui_.box("Text", {0, 0, 400, 80}, &object_).add<Text>();
    field_.placeholder = ui_.box("Placeholder", {0, 0, 400, 80}, &object_).add<Text>();
    changed_ = field_.onValueChanged.connect([this](const std::string& t) { changes_.push_back(t); });
    ended_ = field_.onEndEdit.connect([this](const std::string& t) { ends_.push_back(t); });
    ui_.run.step();
  }
  void focus() { ui_.run.tap({300, 140}); }
  const std::string& shown() const { return field_.textComponent->text; }

  UiScene ui_;
  Object& object_;
  InputField& field_;
  std::vector<std::string> changes_, ends_;
  Connection changed_, ended_;
};

TEST_F(InputFieldTest, TakesNoTypingUntilTapped) {
  ui_.type("abc");
  EXPECT_EQ(field_.text(), "");
  focus();
  EXPECT_TRUE(field_.isFocused());
  ui_.type("abc");
  EXPECT_EQ(field_.text(), "abc");
}

TEST_F(InputFieldTest, TakesArabicAndBackspaceRemovesOneLetter) {
  focus();
  ui_.type("سلا");
  ui_.type("م");
  EXPECT_EQ(field_.text(), "سلام");
  ui_.run.pressKey(Key::Backspace);
  EXPECT_EQ(field_.text(), "سلا");
  EXPECT_EQ(changes_, (std::vector<std::string>{"سلا", "سلام", "سلا"}));
  for (int i = 0; i < 4; ++i) ui_.run.pressKey(Key::Backspace);
  EXPECT_EQ(field_.text(), "");
}

TEST_F(InputFieldTest, ShowsTheTextThroughTheDisplayTransformWithTheCaretWhileFocused) {
  field_.displayTransform = [](const std::string& s) { return "<" + s + ">"; };
  focus();
  ui_.type("ab");
  EXPECT_EQ(shown(), "<ab|>");
  ui_.run.pressKey(Key::Return);
  EXPECT_EQ(shown(), "<ab>");
}

TEST_F(InputFieldTest, ReturnEndsTheEditing) {
  focus();
  ui_.type("x@y.z");
  ui_.run.pressKey(Key::Return);
  EXPECT_FALSE(field_.isFocused());
  EXPECT_EQ(ends_, (std::vector<std::string>{"x@y.z"}));
  ui_.type("more");
  EXPECT_EQ(field_.text(), "x@y.z");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEditingAndAPressOnTheFieldDoesNot) {
  focus();
  focus();
  EXPECT_TRUE(field_.isFocused());
  ui_.run.tap({1500, 900});
  EXPECT_FALSE(field_.isFocused());
  EXPECT_EQ(ends_.size(), 1u);
}

TEST_F(InputFieldTest, APasswordShowsOneDotPerCharacter) {
  field_.contentType = ContentType::Password;
  focus();
  ui_.type("pa55wörd");
  EXPECT_EQ(field_.text(), "pa55wörd");
  ui_.run.pressKey(Key::Return);
  EXPECT_EQ(shown(), "••••••••");
}

TEST_F(InputFieldTest, KeepsNoMoreCodePointsThanTheLimit) {
  field_.characterLimit = 3;
  focus();
  ui_.type("أبجد");
  EXPECT_EQ(field_.text(), "أبج");
  field_.setText("abcdef");
  EXPECT_EQ(field_.text(), "abc");
}

TEST_F(InputFieldTest, AnIntegerFieldTakesOnlyDigitsAndALeadingMinus) {
  field_.contentType = ContentType::IntegerNumber;
  field_.setText("-1a2-3 ");
  EXPECT_EQ(field_.text(), "-123");
}

TEST_F(InputFieldTest, DropsControlCharacters) {
  focus();
  ui_.type("a\tb\nc");
  EXPECT_EQ(field_.text(), "abc");
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileTheTextIsEmpty) {
  UiGraphic* placeholder = field_.placeholder.get();
  EXPECT_TRUE(placeholder->enabled());
  field_.setText("a");
  EXPECT_FALSE(placeholder->enabled());
  field_.setText("");
  EXPECT_TRUE(placeholder->enabled());
}

}  // namespace
}  // namespace lawh
