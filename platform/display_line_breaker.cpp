/*
 * Wraps text that is already in display order, one '\n'-separated line at a time. Lines holding
 * Arabic are put into reading order by reversing their words, wrapped, and turned back line by
 * line; the others go to LineBreaker unchanged.
 */
#include "platform/display_line_breaker.h"

#include <algorithm>

#include "platform/line_breaker.h"
#include "platform/text_shaper.h"

namespace lawh {

namespace {

// One character from the Arabic block or its presentation forms is enough to make the whole line
// count as right-to-left.
bool holdsArabic(std::string_view s) {
  for (char32_t c : utf8ToUtf32(s))
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
      return true;
  return false;
}

// The words of a line in the other order ("c b a" for "a b c").
std::string reversedWords(std::string_view line) {
  // Splitting at each single space keeps empty words, so runs of spaces survive and reversing
  // twice restores the line: "a  b" gives "a", "", "b" and comes out as "b  a".
  std::vector<std::string_view> words;
  for (std::size_t start = 0;;) {
    const std::size_t end = line.find(' ', start);
    words.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::reverse(words.begin(), words.end());
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) out.append(i ? " " : "").append(words[i]);
  return out;
}

}  // namespace

std::vector<std::string> wrapDisplayText(std::string_view display, float maxWidth,
                                         const std::function<float(std::string_view)>& widthOf) {
  LineBreaker asItStands{[](std::string_view line) { return std::string(line); }, widthOf};
  // Reading order is the words reversed; a wrapped line turns back to display order the same way.
  LineBreaker rightToLeft{[](std::string_view line) { return reversedWords(line); }, widthOf};
  std::vector<std::string> out;
  for (std::size_t start = 0;;) {
    const std::size_t end = display.find('\n', start);
    const std::string_view line =
        display.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // For "c b a" with room for two words, the reading order "a b c" breaks into "a b" and "c",
    // shown as "b a" and then "c". Wrapping the display order directly would put the end of the
    // sentence on the first line.
    std::vector<std::string> wrapped = holdsArabic(line) ? rightToLeft.lines(reversedWords(line), maxWidth)
                                                         : asItStands.lines(line, maxWidth);
    out.insert(out.end(), wrapped.begin(), wrapped.end());
    // Checked after the line is wrapped, so the last line, or the empty one after a final '\n', is
    // handled too.
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

}  // namespace lawh
