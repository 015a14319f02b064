// The glyph loader: any text is a glyph or a GlyphDataError, and a glyph's strokes densify.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tracing/glyph_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const lawh::Glyph glyph =
        lawh::parseGlyph(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    for (const lawh::GlyphStroke& stroke : glyph.strokes) (void)lawh::densify(stroke.points);
  } catch (const lawh::GlyphDataError&) {
    // refused with its reason: fine
  }
  return 0;
}
