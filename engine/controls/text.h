#pragma once

// UI text inside the object's screen rectangle. `text` is drawn as given, left to right: Arabic must
// already be shaped into display order. fontSize is in canvas units.
//
// Lines: every "\n" starts a line; with `wrap` a line also breaks at the last space that keeps it inside
// the rectangle's width (a word that alone is wider is broken). Lines are lineSpacing times the font's
// line height apart and each is aligned on its own by `alignment`. bestFit shrinks the font, when the
// lines do not fit the rectangle, down to the size that does.
//
// Wrapping right-to-left text is best done on the text as typed, each line shaped after breaking:
// setShaped() keeps the text as typed beside its display form, and the renderer wraps that one while
// `text` is unchanged. A text set in display order only wraps its right-to-left lines word by word from
// the right.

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
  bool wrap = false;
  float lineSpacing = 1;
  // A rim of outlineColor outlineWidth canvas units wide around every letter, so a letter reads on any
  // background; 0: none.
  float outlineWidth = 0;
  Color outlineColor = Color::black();
  // The bytes [highlightBegin, highlightEnd) of a one-line `text` stand on a band of highlightColor (a
  // field's selection); none when they are equal.
  std::size_t highlightBegin = 0, highlightEnd = 0;
  Color highlightColor = Color::rgb255(90, 150, 255, 110);

  // Shows `display`, the display form of `typed`.
  void setShaped(std::string typed, std::string display) {
    typed_ = std::move(typed);
    text = std::move(display);
    shapedFrom_ = text;
  }
  // The text as typed that `text` was shaped from, or null once `text` was set another way.
  const std::string* typedText() const { return !typed_.empty() && text == shapedFrom_ ? &typed_ : nullptr; }

 private:
  std::string typed_, shapedFrom_;
};

}  // namespace lawh
