#pragma once

// Text drawn in the scene (not the UI) at its object's transform. `text` is drawn as given, left to
// right: Arabic must already be shaped into display order (the right-to-left text components do it).
// characterSize: world units per font pixel size unit; the text's height is about fontSize * characterSize
// / 10.

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace lawh {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class TextMesh : public Component {
 public:
  std::string text;
  std::string font = "PalatinoSansArabic-Bold";
  int fontSize = 64;
  float characterSize = 0.1f;
  Color color = Color::white();
  TextAnchor anchor = TextAnchor::MiddleCenter;
  int sortingOrder = 0;
  bool visible = true;
};

}  // namespace lawh
