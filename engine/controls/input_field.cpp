#include "engine/controls/input_field.h"

#include <vector>

#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/input.h"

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

bool isControl(const std::string& cp) {
  unsigned char c = cp[0];
  return cp.size() == 1 && (c < 0x20 || c == 0x7F);
}

}  // namespace

void InputField::setText(std::string text) {
  set(std::move(text), true);
}

void InputField::setTextWithoutNotify(std::string text) {
  set(std::move(text), false);
}

void InputField::set(std::string text, bool notify) {
  std::string old = std::move(text_);
  text_.clear();
  type(text);
  if (notify && text_ != old) onValueChanged.invoke(text_);
  refresh();
}

// Appends what the content type and the character limit accept of `typed`.
void InputField::type(const std::string& typed) {
  int count = codePointCount(text_);
  for (const std::string& cp : codePoints(typed)) {
    if (characterLimit > 0 && count >= characterLimit) break;
    if (isControl(cp)) continue;
    if (contentType == ContentType::IntegerNumber) {
      bool digit = cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9';
      bool leadingMinus = cp == "-" && text_.empty();
      if (!digit && !leadingMinus) continue;
    }
    text_ += cp;
    ++count;
  }
}

void InputField::removeLastCodePoint() {
  std::size_t end = text_.size();
  while (end > 0 && isContinuationByte(static_cast<unsigned char>(text_[end - 1]))) --end;
  text_.resize(end > 0 ? end - 1 : 0);
}

void InputField::activate() {
  if (focused_ || !interactable || !isActiveAndEnabled()) return;
  focused_ = true;
  refresh();
}

void InputField::deactivate() {
  if (!focused_) return;
  focused_ = false;
  refresh();
  onEndEdit.invoke(text_);
}

void InputField::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  pressFrame_ = time().frameCount;
}

void InputField::update() {
  if (!focused_) return;
  Input& in = engine().input();
  if (in.pointerDown() && pressFrame_ != time().frameCount) {
    deactivate();
    return;
  }
  std::string before = text_;
  if (!in.textTyped().empty()) type(in.textTyped());
  if (in.keyDown(Key::Backspace)) removeLastCodePoint();
  if (text_ != before) {
    refresh();
    onValueChanged.invoke(text_);
  }
  if (in.keyDown(Key::Return)) deactivate();
}

void InputField::onDisable() {
  Selectable::onDisable();
  deactivate();
}

std::string InputField::shownText() const {
  std::string shown;
  if (contentType == ContentType::Password)
    for (int i = codePointCount(text_); i > 0; --i) shown += maskCharacter;
  else
    shown = text_;
  if (focused_) shown += caret;
  return displayTransform ? displayTransform(shown) : shown;
}

void InputField::refresh() {
  if (Text* t = textComponent.get()) t->text = shownText();
  if (UiGraphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

}  // namespace lawh
