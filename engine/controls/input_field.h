#pragma once

// A one-line text entry. A tap focuses it; while focused, text typed on the keyboard (UTF-8, any
// script) is added at the end, Backspace removes the last code point, and Return, a press anywhere
// else or disabling the field ends the editing (onEndEdit). Every change of the text calls
// onValueChanged with the new text.
//
// The text (logical order, as typed) is shown in `textComponent`: masked with `maskCharacter` for
// passwords, followed by `caret` while focused, then passed through `displayTransform`, which puts
// right-to-left text into display order (set it to the Arabic shaper for Arabic fields). The
// `placeholder` graphic shows while the text is empty.
//
// On a device whose keyboard appears on screen, the app opens it while any field isFocused().

#include <cstdint>
#include <functional>
#include <string>

#include "engine/controls/selectable.h"
#include "engine/controls/ui_event.h"

namespace lawh {

class Text;

enum class ContentType {
  Standard,
  IntegerNumber,  // digits 0-9, and a minus sign in front
  Password,       // shown as one maskCharacter per code point
};

class InputField : public Selectable {
 public:
  Ref<Text> textComponent;     // may be null
  Ref<UiGraphic> placeholder;  // may be null
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // most code points kept; 0: no limit
  std::string maskCharacter = "\u2022";
  std::string caret = "|";                                          // empty: no caret
  std::function<std::string(const std::string&)> displayTransform;  // null: shown as typed
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Filtered by the content type and cut to the character limit; calls the listeners on a change.
  void setText(std::string text);
  void setTextWithoutNotify(std::string text);

  bool isFocused() const { return focused_; }
  void activate();
  // Ends the editing (onEndEdit with the text) when focused.
  void deactivate();

  void start() override { refresh(); }
  void update() override;
  void onDisable() override;
  void onPointerDown(const PointerEvent& e) override;

 protected:
  void clicked() override { activate(); }

 private:
  void set(std::string text, bool notify);
  void type(const std::string& typed);
  void removeLastCodePoint();
  std::string shownText() const;
  void refresh();

  std::string text_;
  bool focused_ = false;
  std::int64_t pressFrame_ = -1;  // the frame the pointer last went down on this field
};

}  // namespace lawh
