/*
 * Edits one line of UTF-8 text around a caret and an anchor, both counted in code points and
 * turned into bytes only where the string is cut. update() drives a focused field: a press
 * elsewhere ends the editing, otherwise the editing keys run, then the listeners and the redraw,
 * then Tab and Return. Typed, pasted and assigned text all pass through insert(), which filters
 * it. refresh() rebuilds the shown text from this state, so a change of text, caret or focus needs
 * it afterwards.
 */
#include "engine/controls/input_field.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "engine/clipboard.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/screen_keyboard.h"

namespace lawh {

namespace {

bool isContinuationByte(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

int codePointCount(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += !isContinuationByte(c);
  return n;
}

// The byte where code point number `index` begins (the end for an index past it).
std::size_t byteOf(const std::string& s, int index) {
  // Continuation bytes do not advance the count: in "aéb", code point 2 begins at byte 3.
  std::size_t at = 0;
  for (int seen = 0; at < s.size(); ++at)
    if (!isContinuationByte(static_cast<unsigned char>(s[at])) && seen++ == index) return at;
  return s.size();
}

// Splits UTF-8 text into its code points (each a lead byte with its continuation bytes).
std::vector<std::string> codePoints(const std::string& s) {
  std::vector<std::string> out;
  for (unsigned char c : s) {
    if (out.empty() || !isContinuationByte(c))
      out.emplace_back(1, char(c));
    else
      out.back() += char(c);
  }
  return out;
}

// Around the selection while the text is transformed; a right-to-left transform mirrors them, so either
// may come first. Both are three bytes long.
constexpr std::string_view kSelectionMarks[2] = {"\u2039", "\u203A"};

// Takes the selection marks out of the shown text and highlights what stood between them.
void highlightBetweenMarks(Text& t) {
  std::size_t found[2], count = 0;
  for (std::size_t at = 0; at + 3 <= t.text.size() && count < 2; ++at)
    if (t.text.compare(at, 3, kSelectionMarks[0]) == 0 || t.text.compare(at, 3, kSelectionMarks[1]) == 0)
      found[count++] = at;
  t.highlightBegin = t.highlightEnd = 0;
  if (count < 2) return;
  // The later mark goes first so that found[0] stays right. The end then moves back by the three
  // bytes of the first mark: marks at 2 and 7 leave a highlight from 2 to 4.
  t.text.erase(found[1], 3);
  t.text.erase(found[0], 3);
  t.highlightBegin = found[0];
  t.highlightEnd = found[1] - 3;
}

bool isControl(const std::string& cp) {
  unsigned char c = cp[0];
  return cp.size() == 1 && (c < 0x20 || c == 0x7F);
}

// Whether the text reads from right to left: its first letter of a strong direction is Hebrew or Arabic.
bool readsRightToLeft(const std::string& s) {
  for (const std::string& cp : codePoints(s)) {
    const auto lead = static_cast<unsigned char>(cp[0]);
    if (std::isalpha(lead)) return false;
    // U+0590-U+08FF (Hebrew, Arabic, Syriac, Thaana...) are two-byte sequences D6 90 to E0 A3 BF.
    if (cp.size() == 2 && lead >= 0xD6) return true;
    if (cp.size() == 3 && lead == 0xE0 && static_cast<unsigned char>(cp[1]) <= 0xA3) return true;
  }
  return false;
}

}  // namespace

void InputField::setText(std::string text) {
  set(std::move(text), true);
}

void InputField::setTextWithoutNotify(std::string text) {
  set(std::move(text), false);
}

// The old text is compared with what insert() let through, so assigning "12a" to a number field
// holding "12" calls no listener.
void InputField::set(std::string text, bool notify) {
  std::string old = std::move(text_);
  text_.clear();
  caret_ = anchor_ = 0;
  insert(text);
  if (notify && text_ != old) onValueChanged.invoke(text_);
  refresh();
}

void InputField::setCaretPosition(int position) {
  caret_ = anchor_ = std::clamp(position, 0, codePointCount(text_));
  refresh();
}

std::string InputField::selectedText() const {
  const int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
  return text_.substr(byteOf(text_, from), byteOf(text_, to) - byteOf(text_, from));
}

void InputField::selectAll() {
  anchor_ = 0;
  caret_ = codePointCount(text_);
  refresh();
}

void InputField::insert(const std::string& typed) {
  // Comes first because it puts the caret where the new text goes and frees room under the limit:
  // with a limit of 5 and two of five characters selected, pasting three keeps the first two.
  eraseSelection();
  int count = codePointCount(text_);
  std::string accepted;
  for (const std::string& cp : codePoints(typed)) {
    if (characterLimit > 0 && count >= characterLimit) break;
    if (isControl(cp)) continue;
    if (contentType == ContentType::IntegerNumber) {
      bool digit = cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9';
      // A minus counts only as the first accepted character at the very start, and only if the
      // text has none yet: "1-2" goes in as "12".
      bool leadingMinus =
          cp == "-" && caret_ == 0 && accepted.empty() && text_.find('-') == std::string::npos;
      if (!digit && !leadingMinus) continue;
    }
    accepted += cp;
    ++count;
  }
  text_.insert(byteOf(text_, caret_), accepted);
  caret_ = anchor_ = caret_ + codePointCount(accepted);
}

void InputField::eraseSelection() {
  erase(std::min(caret_, anchor_), std::max(caret_, anchor_));
}

void InputField::erase(int from, int to) {
  const int count = codePointCount(text_);
  // Clamping makes Backspace at the start, which asks for [-1, 0), and Delete at the end remove
  // nothing.
  from = std::clamp(from, 0, count), to = std::clamp(to, 0, count);
  if (to > from) text_.erase(byteOf(text_, from), byteOf(text_, to) - byteOf(text_, from));
  caret_ = anchor_ = from;
}

void InputField::moveCaret(int to, bool select) {
  caret_ = std::clamp(to, 0, codePointCount(text_));
  if (!select) anchor_ = caret_;
}

void InputField::activate() {
  // A tap on a field that already has the focus stops here and leaves the caret where it is.
  if (focused_ || !interactable || !isActiveAndEnabled()) return;
  focused_ = true;
  caret_ = anchor_ = codePointCount(text_);
  if (ScreenKeyboard* keyboard = engine().service<ScreenKeyboard>()) keyboard->open(screenRect(object()));
  refresh();
}

void InputField::deactivate() {
  if (!focused_) return;
  // Cleared before onEndEdit runs, so a listener that disables the field or calls deactivate()
  // again does not end the editing twice.
  focused_ = false;
  anchor_ = caret_;
  if (ScreenKeyboard* keyboard = engine().service<ScreenKeyboard>()) keyboard->close();
  refresh();
  onEndEdit.invoke(text_);
}

void InputField::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  pressFrame_ = time().frameCount;
}

void InputField::update() {
  if (!focused_ || focusFrame_ == time().frameCount) return;
  Input& in = engine().input();
  // onPointerDown() has to run before this in the same frame; otherwise a press on the field
  // itself would count as one elsewhere.
  if (in.pointerDown() && pressFrame_ != time().frameCount) {
    deactivate();
    return;
  }
  // Compared after all the editing keys, so one frame's edits give at most one onValueChanged from
  // here, and none when they cancel out.
  const std::string before = text_;
  const int caretBefore = caret_, anchorBefore = anchor_;
  handleEditingKeys();
  if (text_ != before) onValueChanged.invoke(text_);
  if (text_ != before || caret_ != caretBefore || anchor_ != anchorBefore) refresh();
  handleFormKeys();
}

void InputField::handleEditingKeys() {
  Input& in = engine().input();
  const bool shift = in.keyHeld(Key::Shift);
  const bool hasSelection = caret_ != anchor_;
  if (!in.textTyped().empty()) insert(in.textTyped());
  if (in.keyDown(Key::Paste))
    if (Clipboard* clipboard = engine().service<Clipboard>()) insert(clipboard->text());
  if (in.keyDown(Key::Copy) && hasSelection && contentType != ContentType::Password)
    if (Clipboard* clipboard = engine().service<Clipboard>()) clipboard->setText(selectedText());
  if (in.keyDown(Key::SelectAll)) anchor_ = 0, caret_ = codePointCount(text_);
  if (in.keyDown(Key::Backspace)) hasSelection ? eraseSelection() : erase(caret_ - 1, caret_);
  if (in.keyDown(Key::Delete)) hasSelection ? eraseSelection() : erase(caret_, caret_ + 1);
  // Read after this frame's edits, so the direction fits the new text. In right-to-left text the
  // following code point lies to the left, so Right steps back towards the start.
  const int forward = readsRightToLeft(text_) ? -1 : 1;  // what Right does to the caret
  if (in.keyDown(Key::Right)) moveCaret(caret_ + forward, shift);
  if (in.keyDown(Key::Left)) moveCaret(caret_ - forward, shift);
  if (in.keyDown(Key::Home)) moveCaret(0, shift);
  if (in.keyDown(Key::End)) moveCaret(codePointCount(text_), shift);
}

void InputField::handleFormKeys() {
  Input& in = engine().input();
  const bool tab = in.keyDown(Key::Tab), enter = in.keyDown(Key::Return);
  if (!tab && !enter) return;
  InputField* next = neighbour(tab && in.keyHeld(Key::Shift) ? -1 : 1);
  // There is no wrap-around: Tab past either end changes nothing and the field keeps the focus.
  // Return ends the editing, with onEndEdit before onSubmit.
  if (!next) {
    if (enter) {
      deactivate();
      onSubmit.invoke(text_);
    }
    return;
  }
  // The order matters: activating first would let deactivate() close the keyboard that the next
  // field had just opened.
  deactivate();
  next->activate();
  next->focusFrame_ = time().frameCount;  // this frame's keys were for this field
}

// The interactable field `step` places after (or before) this one among the fields of its canvas.
InputField* InputField::neighbour(int step) {
  std::vector<InputField*> fields;
  const Canvas* canvas = canvasOf(object());
  engine().forEachComponent([&](Component& c) {
    auto* field = dynamic_cast<InputField*>(&c);
    // This field is taken even when it is not interactable, since its place in the list is what
    // the step counts from.
    if (field && (field == this || (field->interactable && field->isActiveAndEnabled())) &&
        canvasOf(field->object()) == canvas)
      fields.push_back(field);
  });
  auto self = std::find(fields.begin(), fields.end(), this);
  if (self == fields.end()) return nullptr;
  const auto at = (self - fields.begin()) + step;
  return at >= 0 && at < std::ptrdiff_t(fields.size()) ? fields[std::size_t(at)] : nullptr;
}

void InputField::onDisable() {
  Selectable::onDisable();
  deactivate();
}

std::string InputField::shownText() const {
  std::vector<std::string> shown = codePoints(text_);
  // One mask per code point keeps the caret and selection positions valid for the masked text.
  if (contentType == ContentType::Password) std::fill(shown.begin(), shown.end(), maskCharacter);
  if (focused_) {
    const int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    // From the back, so the earlier positions still count code points of the text.
    if (to > from) shown.insert(shown.begin() + to, std::string(kSelectionMarks[1]));
    // Ends up between the two marks whichever end of the selection it is on: "abcd" with the caret
    // at 1 and the anchor at 3 becomes "a‹|bc›d".
    shown.insert(shown.begin() + caret_, caret);
    if (to > from) shown.insert(shown.begin() + from, std::string(kSelectionMarks[0]));
  }
  std::string out;
  for (const std::string& part : shown) out += part;
  return displayTransform ? displayTransform(out) : out;
}

void InputField::refresh() {
  if (Text* t = textComponent.get()) {
    t->text = shownText();
    highlightBetweenMarks(*t);
  }
  if (UiGraphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

}  // namespace lawh
