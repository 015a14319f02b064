/*
 * Builds the glyph parameters and their case names; the kind is part of the name because letters
 * and numbers share levels 1 to 10.
 */
#include "tracing/support/every_glyph.h"

namespace lawh::testing {

std::vector<GlyphLevel> everyGlyph() {
  std::vector<GlyphLevel> out;
  for (int i = 1; i <= 28; ++i) out.push_back({GlyphKind::Letter, i});
  for (int i = 1; i <= 10; ++i) out.push_back({GlyphKind::Number, i});
  return out;
}

std::string glyphLevelName(const ::testing::TestParamInfo<GlyphLevel>& info) {
  return (info.param.kind == GlyphKind::Letter ? "Letter" : "Number") + std::to_string(info.param.level);
}

}  // namespace lawh::testing
