#pragma once

// Small steps the account forms share. Every control is an editor reference; a missing one is skipped.

#include <string>
#include <string_view>

#include "engine/controls/input_field.h"
#include "engine/controls/text.h"
#include "engine/ref.h"
#include "platform/arabic_display.h"

namespace lawh::form_controls {

inline std::string textOf(const Ref<InputField>& field) {
  return field ? field->text() : std::string();
}

inline void clearField(const Ref<InputField>& field) {
  if (field) field->setText("");
}

// Right-to-left text, shaped for display.
inline void showText(const Ref<Text>& field, std::string_view message) {
  if (field) showArabic(*field, message);
}

}  // namespace lawh::form_controls
