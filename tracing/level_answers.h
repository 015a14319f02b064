#pragma once

// The answer lists of the tracing levels, in the order a child draws the glyph's elements.

#include <array>
#include <vector>

namespace lawh {

// The answer list of each level: row 0 is the single unused entry 0; an entry is the start tick of a
// stroke (its end tick is one above) or -1 for a dot.
extern const std::array<std::vector<int>, 29> LETTERS_ANSWERS;
extern const std::array<std::vector<int>, 11> NUMBERS_ANSWERS;

}  // namespace lawh
