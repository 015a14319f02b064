#pragma once

// UI text inside the object's screen rectangle. `text` is drawn as given, left to right: Arabic must
// already be shaped into display order. fontSize is in canvas units; bestFit shrinks it to fit.

#include <string>

#include "engine/render/text_mesh.h"
#include "engine/ui.h"

namespace lawh {

class Text : public UiGraphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  std::string font = "PalatinoSansArabic-Bold";
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bestFit = false;
  float lineSpacing = 1;
};

}  // namespace lawh
