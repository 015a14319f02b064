#pragma once

// Word wrap for text as typed (logical order): lines are broken first and each line is then put into
// display order on its own, so the first word of a right-to-left paragraph sits at the right of the
// first line and a reader reads the lines top to bottom.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lawh {

struct LineBreaker {
  // Display order of one line as typed (the Arabic shaper for Arabic text; identity for plain text).
  std::function<std::string(std::string_view typed)> shape;
  // Width in pixels of a line in display order, as the font draws it.
  std::function<float(std::string_view display)> widthOf;

  // The display lines of `typed`, each at most `maxWidth` pixels wide: every "\n" starts a line, and
  // a line breaks at the last space that keeps it inside the width. A word that is alone wider than
  // the width is broken between two of its characters, as late as fits; a joined word is never
  // broken otherwise. maxWidth <= 0 breaks only at "\n".
  std::vector<std::string> lines(std::string_view typed, float maxWidth) const;

 private:
  void wrapParagraph(std::string_view paragraph, float maxWidth, std::vector<std::string>& out) const;
  // Cuts the front of `word` that fits into `out` until the rest fits; returns the rest.
  std::string_view breakLongWord(std::string_view word, float maxWidth, std::vector<std::string>& out) const;
  bool fits(std::string_view typed, float maxWidth) const { return widthOf(shape(typed)) <= maxWidth; }
};

}  // namespace lawh
