/*
 * Types into input fields through simulated taps, text and key presses, and compares the stored
 * text with what is displayed. The first fixture holds a single field and logs its change and
 * end-of-edit signals; two parameterised suites build on it to cover caret editing and the
 * selection highlight. A second fixture makes a form of three fields with a clipboard and a
 * keyboard log supplied by the test, to check how focus, pasting and submitting pass between
 * fields. A field has to be tapped before it takes typing, so nearly every test begins there,
 * while setText works without focus.
 */
#include "engine/controls/input_field.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/clipboard.h"
#include "engine/controls/text.h"
#include "engine/screen_keyboard.h"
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
  // Taps the middle of the box: 100 + 400 / 2 and 100 + 80 / 2.
  void focus() { ui_.run.tap({300, 140}); }
  const std::string& shown() const { return field_.textComponent->text; }

  UiScene ui_;
  Object& object_;
  InputField& field_;
  // One entry per signal in the order raised, so the tests check how often a field reports as well
  // as what.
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
  // One entry for each edit, not for each letter: the first call typed three letters and reported
  // once.
  EXPECT_EQ(changes_, (std::vector<std::string>{"سلا", "سلام", "سلا"}));
  // Three letters are left, so the fourth press meets an empty field and must do nothing.
  for (int i = 0; i < 4; ++i) ui_.run.pressKey(Key::Backspace);
  EXPECT_EQ(field_.text(), "");
}

TEST_F(InputFieldTest, ShowsTheTextThroughTheDisplayTransformWithTheCaretWhileFocused) {
  field_.displayTransform = [](const std::string& s) { return "<" + s + ">"; };
  focus();
  ui_.type("ab");
  // The bar sits inside the angle brackets, which shows that the caret is put in before the
  // transform runs. A transform therefore has to cope with the caret character in its input.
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
  // The second tap lands on a field that already has focus. The single entry expected in ends_
  // below shows that it did not end and restart the editing.
  focus();
  EXPECT_TRUE(field_.isFocused());
  ui_.run.tap({1500, 900});
  EXPECT_FALSE(field_.isFocused());
  EXPECT_EQ(ends_.size(), 1u);
}

TEST_F(InputFieldTest, APasswordShowsOneDotPerCharacter) {
  field_.contentType = ContentType::Password;
  focus();
  // Eight characters but nine bytes in UTF-8, since the ö takes two; a mask counted in bytes would
  // show nine dots.
  ui_.type("pa55wörd");
  EXPECT_EQ(field_.text(), "pa55wörd");
  // Editing ends first so that no caret is mixed into the dots.
  ui_.run.pressKey(Key::Return);
  EXPECT_EQ(shown(), "••••••••");
}

TEST_F(InputFieldTest, KeepsNoMoreCodePointsThanTheLimit) {
  field_.characterLimit = 3;
  focus();
  // Each of these letters takes two bytes, so the three that are kept make six bytes. A limit
  // counted in bytes would cut the second letter in half.
  ui_.type("أبجد");
  EXPECT_EQ(field_.text(), "أبج");
  field_.setText("abcdef");
  EXPECT_EQ(field_.text(), "abc");
}

TEST_F(InputFieldTest, AnIntegerFieldTakesOnlyDigitsAndALeadingMinus) {
  field_.contentType = ContentType::IntegerNumber;
  // The first minus stays because nothing precedes it; the letter, the second minus and the space
  // are dropped, leaving -123.
  field_.setText("-1a2-3 ");
  EXPECT_EQ(field_.text(), "-123");
}

TEST_F(InputFieldTest, DropsControlCharacters) {
  focus();
  // Here tab and newline arrive as typed characters, not as the Tab and Return keys, so they are
  // filtered out and the focus stays.
  ui_.type("a\tb\nc");
  EXPECT_EQ(field_.text(), "abc");
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileTheTextIsEmpty) {
  UiGraphic* placeholder = field_.placeholder.get();
  EXPECT_TRUE(placeholder->enabled());
  field_.setText("a");
  // Read without a step in between: setText has to switch the placeholder at once, even on a field
  // without focus.
  EXPECT_FALSE(placeholder->enabled());
  field_.setText("");
  EXPECT_TRUE(placeholder->enabled());
}

// Holds a key down around a press of another, as a thumb holds Shift.
void pressWith(UiScene& ui, Key held, Key key) {
  InputEvent e;
  e.key = held;
  e.type = InputEvent::Type::KeyDown;
  ui.run.engine().input().pushEvent(e);
  ui.run.pressKey(key);
  // The same event is reused with its key unchanged, so the key released is the one that was held.
  // Without this release and the step after it, a plain key pressed next would still count as
  // shifted.
  e.type = InputEvent::Type::KeyUp;
  ui.run.engine().input().pushEvent(e);
  ui.run.step();
}

// One editing run: the keys, optional typing after them, and the expected stored and displayed
// text.
struct EditCase {
  const char* name;
  std::vector<Key> keys;  // pressed in turn after typing "abcd"; Shift+ before a key holds Shift for it
  // Matched to keys by index. It may be shorter than keys, and a missing entry means no Shift, so
  // {} holds it for none of them.
  std::vector<bool> withShift;
  std::string typedAfter;
  std::string text;
  // The expected display, with a bar where the caret must end up.
  std::string shown;
};

class InputFieldEditTest : public InputFieldTest, public testing::WithParamInterface<EditCase> {};

TEST_P(InputFieldEditTest, EditsAtTheCaret) {
  const EditCase& c = GetParam();
  focus();
  ui_.type("abcd");
  for (std::size_t i = 0; i < c.keys.size(); ++i) {
    // The size check has to come first, as withShift may have fewer entries than keys.
    if (i < c.withShift.size() && c.withShift[i])
      pressWith(ui_, Key::Shift, c.keys[i]);
    else
      ui_.run.pressKey(c.keys[i]);
  }
  if (!c.typedAfter.empty()) ui_.type(c.typedAfter);
  EXPECT_EQ(field_.text(), c.text);
  EXPECT_EQ(shown(), c.shown);
}

// The caret starts at the end of "abcd". Two presses of Left put it at 2, so X gives "abXcd" with
// the caret at 3. With Shift held the same two presses select "cd", and X replaces it, giving
// "abX". In the last case Right at the end and Left at the start must leave the caret where it is.
INSTANTIATE_TEST_SUITE_P(
    Keys, InputFieldEditTest,
    testing::Values(
        EditCase{"TypingGoesInAtTheCaret", {Key::Left, Key::Left}, {}, "X", "abXcd", "abX|cd"},
        EditCase{"BackspaceTakesTheLetterBeforeTheCaret", {Key::Left, Key::Backspace}, {}, "", "abd", "ab|d"},
        EditCase{"DeleteTakesTheLetterAfterIt", {Key::Home, Key::Delete}, {}, "", "bcd", "|bcd"},
        EditCase{"ShiftSelectsAndTypingReplacesTheSelection",
                 {Key::Left, Key::Left},
                 {true, true},
                 "X",
                 "abX",
                 "abX|"},
        EditCase{
            "ShiftRightSelectsTheFirstLetter", {Key::Home, Key::Right}, {false, true}, "", "abcd", "a|bcd"},
        EditCase{"SelectAllThenBackspaceEmptiesTheField", {Key::SelectAll, Key::Backspace}, {}, "", "", "|"},
        EditCase{"EndGoesBackToTheEnd", {Key::Home, Key::End}, {}, "e", "abcde", "abcde|"},
        EditCase{"TheCaretStopsAtTheEnds", {Key::Right, Key::Home, Key::Left}, {}, "0", "0abcd", "0|abcd"}),
    [](const auto& info) { return std::string(info.param.name); });

struct HighlightCase {
  const char* name;
  std::string typed;
  std::vector<Key> keys;  // each pressed with Shift held, after Home
  // The expected run is in displayed order, after mirroring, and includes the caret bar.
  std::string highlighted;
};

class InputFieldHighlightTest : public InputFieldTest, public testing::WithParamInterface<HighlightCase> {};

// The selection is shown on the text's highlight band, after the display transform (which here mirrors the
// text, as a right-to-left one does).
TEST_P(InputFieldHighlightTest, TheSelectionStandsOnTheHighlightBand) {
  const HighlightCase& c = GetParam();
  // Mirrors by code point: a UTF-8 byte of the form 10xxxxxx continues the letter before it and is
  // joined to that letter; any other byte starts a new one. Reversing single bytes would tear
  // Arabic letters and the dots apart. The text must not begin with a continuation byte, since
  // points would then have no last element.
  field_.displayTransform = [](const std::string& s) {
    std::vector<std::string> points;
    for (unsigned char ch : s) {
      if ((ch & 0xC0) != 0x80)
        points.emplace_back(1, char(ch));
      else
        points.back() += char(ch);
    }
    std::string out;
    for (auto it = points.rbegin(); it != points.rend(); ++it) out += *it;
    return out;
  };
  focus();
  ui_.type(c.typed);
  ui_.run.pressKey(Key::Home);
  for (Key k : c.keys) pressWith(ui_, Key::Shift, k);
  const Text& t = *field_.textComponent;
  // Mirroring puts the start of the selection to the right of its end, so the field has to hand
  // the two over in order. Fatal because the subtraction below relies on it.
  ASSERT_LE(t.highlightBegin, t.highlightEnd);
  EXPECT_EQ(t.text.substr(t.highlightBegin, t.highlightEnd - t.highlightBegin), c.highlighted);
  EXPECT_EQ(t.text.find("\u2039"), std::string::npos) << "no mark is left to draw";
  EXPECT_EQ(t.text.find("\u203A"), std::string::npos);
  ui_.run.pressKey(Key::End);
  EXPECT_EQ(field_.textComponent->highlightEnd, field_.textComponent->highlightBegin) << "nothing selected";
}

// For "abcd", Home and two shifted Rights select "ab" with the caret at 2. The text "ab|cd"
// mirrors to "dc|ba", so the band covers "|ba". In the Arabic case the caret ends after the last
// letter and so leads the mirrored word.
INSTANTIATE_TEST_SUITE_P(Selections, InputFieldHighlightTest,
                         testing::Values(HighlightCase{"TwoLetters", "abcd", {Key::Right, Key::Right}, "|ba"},
                                         HighlightCase{"AllOfAnArabicWord", "سلام", {Key::End}, "|مالس"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The arrows follow the screen, not the stored order. After four letters the caret is at 4; Right
// takes it to 3, before the last letter, and the typed alef goes in there. Left then passes that
// last letter and reaches the end.
TEST_F(InputFieldTest, RightMovesTheCaretBackThroughRightToLeftText) {
  focus();
  ui_.type("سلام");
  ui_.run.pressKey(Key::Right);
  ui_.type("ا");
  EXPECT_EQ(field_.text(), "سلاام");
  ui_.run.pressKey(Key::Left);
  ui_.type("ن");
  EXPECT_EQ(field_.text(), "سلاامن") << "Left moves on to the end";
}

// Records what the fields asked of the on-screen keyboard.
class KeyboardLog : public ScreenKeyboard {
 public:
  // Keeps the rectangle passed in, so that a test can compare it with the field's place on the
  // screen.
  void open(Rect field) override { opened.push_back(field); }
  void close() override { ++closes; }
  std::vector<Rect> opened;
  int closes = 0;
};

// A sign-up form of three fields in one canvas: a child's name in Arabic, an e-mail and a password.
class FormTest : public testing::Test {
 protected:
  FormTest() {
    // Supplied before any field is built. The fixture keeps its own shared pointers, to set the
    // text to be pasted and to read the log afterwards.
    ui_.run.engine().provide<Clipboard>(clipboard_);
    ui_.run.engine().provide<ScreenKeyboard>(keyboard_);
    // The fields stand from top to bottom in the order they are created, so these tests do not
    // show which of the two orders Tab follows. At 80 tall and 100 apart they do not overlap, and
    // each is tapped at its y plus 40.
    name_ = &field("Name", 500, ContentType::Standard);
    email_ = &field("Email", 400, ContentType::Standard);
    password_ = &field("Password", 300, ContentType::Password);
    // Only the last field is listened to, as Return in the earlier ones is expected to move on.
    submitted_ = password_->onSubmit.connect([this](const std::string& t) { submits_.push_back(t); });
    ui_.run.step();
  }
  InputField& field(const std::string& name, float y, ContentType type) {
    Object& o = ui_.box(name, {100, y, 600, 80});
    InputField& f = o.add<InputField>();
    f.contentType = type;
    f.textComponent = ui_.box("Text", {0, 0, 600, 80}, &o).add<Text>();
    return f;
  }
  static const std::string& shown(const InputField& f) { return f.textComponent->text; }

  UiScene ui_;
  std::shared_ptr<MemoryClipboard> clipboard_ = std::make_shared<MemoryClipboard>();
  std::shared_ptr<KeyboardLog> keyboard_ = std::make_shared<KeyboardLog>();
  InputField *name_ = nullptr, *email_ = nullptr, *password_ = nullptr;
  std::vector<std::string> submits_;
  Connection submitted_;
};

TEST_F(FormTest, TakesTypedArabicPastedLatinAndAMaskedPassword) {
  ui_.run.tap({400, 540});
  ASSERT_TRUE(name_->isFocused());
  ASSERT_EQ(keyboard_->opened.size(), 1u);
  EXPECT_EQ(keyboard_->opened.back(), screenRect(name_->object())) << "the keyboard keeps the field in view";
  ui_.type("مريم");
  ui_.run.pressKey(Key::Tab);
  EXPECT_FALSE(name_->isFocused());
  EXPECT_TRUE(email_->isFocused());

  clipboard_->setText("parent@example.com");
  ui_.run.pressKey(Key::Paste);
  ui_.run.pressKey(Key::Return);
  EXPECT_TRUE(password_->isFocused()) << "Return moves on as Tab does";
  ui_.type("s3cr3t");
  EXPECT_EQ(shown(*password_), "\u2022\u2022\u2022\u2022\u2022\u2022|");
  // The clipboard still holds the pasted address, so a copy that did go through would show as a
  // different text.
  ui_.run.pressKey(Key::SelectAll);
  ui_.run.pressKey(Key::Copy);
  EXPECT_EQ(clipboard_->text(), "parent@example.com") << "a password is never copied out";
  ui_.run.pressKey(Key::End);
  ui_.run.pressKey(Key::Return);

  EXPECT_EQ(name_->text(), "مريم");
  EXPECT_EQ(email_->text(), "parent@example.com");
  EXPECT_EQ(password_->text(), "s3cr3t");
  EXPECT_EQ(shown(*password_), "\u2022\u2022\u2022\u2022\u2022\u2022");
  EXPECT_EQ(submits_, (std::vector<std::string>{"s3cr3t"}));
  EXPECT_FALSE(password_->isFocused());
  // Three fields took focus in turn, by tap, Tab and Return, and each opened the keyboard once.
  EXPECT_EQ(keyboard_->opened.size(), 3u);
  EXPECT_EQ(keyboard_->closes, 3) << "closed when the last field let go";
}

TEST_F(FormTest, ShiftTabGoesBackAndSkipsAFieldThatTakesNoInput) {
  email_->interactable = false;
  ui_.run.tap({400, 340});
  ASSERT_TRUE(password_->isFocused());
  pressWith(ui_, Key::Shift, Key::Tab);
  EXPECT_TRUE(name_->isFocused());
  // Goes forward because pressWith has already released Shift. The skip is thus checked in both
  // directions.
  ui_.run.pressKey(Key::Tab);
  EXPECT_TRUE(password_->isFocused());
}

TEST_F(FormTest, PastedTextGoesInAtTheCaretWithoutItsLineBreaks) {
  ui_.run.tap({400, 440});
  ui_.type("ab");
  ui_.run.pressKey(Key::Left);
  clipboard_->setText("x\ny");
  ui_.run.pressKey(Key::Paste);
  // The caret stood at 1, between a and b. The line break is dropped, "xy" goes in, and the caret
  // ends behind it at 1 + 2 = 3.
  EXPECT_EQ(email_->text(), "axyb");
  EXPECT_EQ(email_->caretPosition(), 3);
}

}  // namespace
}  // namespace lawh
