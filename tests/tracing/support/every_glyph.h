#pragma once

// Every glyph of the tracing activity as a test parameter: the 28 letters, then the 10 numbers, each
// case named "Letter1" ... "Number10".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tracing/glyph_data.h"

namespace lawh::testing {

struct GlyphLevel {
  GlyphKind kind;
  int level;
};

std::vector<GlyphLevel> everyGlyph();
std::string glyphLevelName(const ::testing::TestParamInfo<GlyphLevel>& info);

}  // namespace lawh::testing
