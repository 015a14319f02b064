#pragma once

// A one-line text entry for forms. A tap focuses it with the caret at the end; while focused it edits at
// the caret: typed text (UTF-8, any script) and pasted text (Paste, from the engine's Clipboard) go in
// there, replacing the selection; Backspace and Delete remove the selection or the code point before or
// after the caret; Left and Right move the caret (in the reading direction of the text: Left moves on
// through right-to-left text), Home and End to its ends, and with Shift held they select; SelectAll
// selects everything and Copy copies the selection (never out of a password field).
//
// Forms: Tab moves the focus to the next field of the same canvas (Shift+Tab to the one before), in
// scene order; Return does the same and, on the last field, ends the editing and calls onSubmit. A press
// anywhere else or disabling the field ends the editing (onEndEdit). Every change of the text calls
// onValueChanged with the new text. While focused the field opens the engine's ScreenKeyboard over its
// rectangle (the on-screen keyboard of a touch device).
//
// The text (logical order, as typed) is shown in `textComponent`: masked with `maskCharacter` for
// passwords, with `caret` at the caret while focused, then passed through `displayTransform`, which puts
// right-to-left text into display order (set it to the Arabic shaper for Arabic fields); the selection
// shows on the text's highlight band. The `placeholder` graphic shows while the text is empty.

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
  UiEvent<const std::string&> onSubmit;  // Return on the form's last field

  const std::string& text() const { return text_; }
  // Filtered by the content type and cut to the character limit; calls the listeners on a change. The
  // caret goes to the end.
  void setText(std::string text);
  void setTextWithoutNotify(std::string text);

  // In code points from the start; the selection runs between the anchor and the caret.
  int caretPosition() const { return caret_; }
  void setCaretPosition(int position);
  std::string selectedText() const;
  void selectAll();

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
  // Puts what the content type and the character limit accept of `typed` in place of the selection.
  void insert(const std::string& typed);
  void eraseSelection();
  void erase(int from, int to);  // code points [from, to)
  void moveCaret(int to, bool select);
  void handleEditingKeys();
  // Tab and Return: hand the focus on, or submit on the last field.
  void handleFormKeys();
  InputField* neighbour(int step);
  // The text as shown, with the selection between two marks (found again after the display transform).
  std::string shownText() const;
  void refresh();

  std::string text_;
  int caret_ = 0, anchor_ = 0;  // code points
  bool focused_ = false;
  std::int64_t pressFrame_ = -1;  // the frame the pointer last went down on this field
  std::int64_t focusFrame_ = -1;  // the frame the keyboard moved the focus here
};

}  // namespace lawh
