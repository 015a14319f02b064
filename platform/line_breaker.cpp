/*
 * Wraps typed text into display lines by greedy filling. Text is split at newlines, each paragraph
 * is filled word by word, and a word too wide for a line is cut between code points. Cutting and
 * joining work on the typed order; a piece is shaped once to be measured and again when it is
 * stored. The helpers append to one shared vector, so lines come out in reading order.
 */
#include "platform/line_breaker.h"

namespace lawh {

namespace {

bool isContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte where the code point after `at` begins.
std::size_t nextCodePoint(std::string_view s, std::size_t at) {
  // The first step is unconditional, so starting at the end gives size + 1; breakLongWord relies
  // on that to end its search.
  ++at;
  while (at < s.size() && isContinuationByte(s[at])) ++at;
  return at;
}

// Empty parts are kept: "a  b" split at spaces gives "a", "", "b", which lets wrapParagraph
// rebuild double spaces inside a line. An empty input gives one empty part. The parts view `s` and
// must not outlive it.
std::vector<std::string_view> split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    std::size_t end = s.find(separator, start);
    parts.push_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::vector<std::string> LineBreaker::lines(std::string_view typed, float maxWidth) const {
  std::vector<std::string> out;
  for (std::string_view paragraph : split(typed, '\n')) {
    if (maxWidth <= 0 || paragraph.empty())
      out.push_back(shape(paragraph));
    else
      wrapParagraph(paragraph, maxWidth, out);
  }
  return out;
}

void LineBreaker::wrapParagraph(std::string_view paragraph, float maxWidth,
                                std::vector<std::string>& out) const {
  std::string line;
  for (std::string_view word : split(paragraph, ' ')) {
    std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
    if (fits(candidate, maxWidth)) {
      line = std::move(candidate);
      continue;
    }
    if (!line.empty()) out.push_back(shape(line));
    // A word that fits alone comes back whole and opens the next line; otherwise its fitting
    // pieces go to `out` and the tail stays open for the following words.
    line = breakLongWord(word, maxWidth, out);
  }
  out.push_back(shape(line));
}

std::string_view LineBreaker::breakLongWord(std::string_view word, float maxWidth,
                                            std::vector<std::string>& out) const {
  while (!fits(word, maxWidth)) {
    // The longest front that fits, and never less than one character, so the loop always moves on.
    std::size_t cut = nextCodePoint(word, 0);
    // With characters 10 pixels wide and maxWidth 25, a five-letter word is cut after two letters,
    // then after two more, and the last letter is returned.
    for (std::size_t next = nextCodePoint(word, cut);
         next <= word.size() && fits(word.substr(0, next), maxWidth); next = nextCodePoint(word, next))
      cut = next;
    // Only one character is left and it is too wide by itself; it is returned as it is, since no
    // smaller cut exists.
    if (cut >= word.size()) break;
    out.push_back(shape(word.substr(0, cut)));
    word.remove_prefix(cut);
  }
  return word;
}

}  // namespace lawh
