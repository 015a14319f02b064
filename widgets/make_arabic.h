#pragma once

// Shows right-to-left text on the UI Text of its object: at start it sets the Text's font (FontType,
// or the app's Arabic font when empty) and shows ArabicText. Set both fields before the first frame.

#include <string>
#include <string_view>

#include "engine/component.h"

namespace lawh {

class MakeArabic : public Component {
 public:
  std::string ArabicText;  // logical order, as typed; "nl" marks a line break
  std::string FontType;    // font resource name; empty: "PalatinoSansArabic-Bold"

  void start() override { showAgain(); }

  // Shapes `text` (see platform/arabic_display.h) and shows it.
  void SetText(std::string_view text);
  // Sets the font again and shows ArabicText again, as at start.
  void showAgain();
  // Shows `text` through SetText 2 s of game time from now; the routine belongs to this component.
  RoutineHandle showAfterDelay(std::string text);

 private:
  Routine delayedShow(std::string text);
};

}  // namespace lawh
