#pragma once

// Keeps its rectangle's size (sizeDelta) at the preferred size of the text `txt` every frame, so
// the box always wraps its text: the width and height the text's font draws it at, in the text's
// units, its lines lineSpacing line heights apart. Text is measured with the engine's FontRenderer service
// (one is provided on first use).

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace lawh {

class Text;

class FitBoxToText : public Component {
 public:
  Ref<Text> txt;

  void update() override;

 private:
  // The last text measured, so unchanged text is not measured again.
  std::string measuredText_, measuredFont_;
  int measuredSize_ = -1;
  float measuredSpacing_ = 1;
  Vec2 preferred_;
};

}  // namespace lawh
