#pragma once

// Shows right-to-left text on the 3D TextMesh of its object: at start it sets the mesh's font
// (FontType, or the app's Arabic font when empty) and shows ArabicText. Set both fields before the
// first frame.

#include <string>
#include <string_view>

#include "engine/component.h"

namespace lawh {

class MakeArabicTextMesh : public Component {
 public:
  std::string ArabicText;  // logical order, as typed; "nl" marks a line break
  std::string FontType;    // font resource name; empty: "PalatinoSansArabic-Bold"

  void start() override;
  // Shapes `text` (see platform/arabic_display.h) and shows it.
  void SetText(std::string_view text);
};

}  // namespace lawh
