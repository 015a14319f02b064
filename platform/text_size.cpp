#include "platform/text_size.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/controls/text.h"
#include "engine/engine.h"
#include "platform/arabic_display.h"
#include "platform/display_line_breaker.h"
#include "platform/font_renderer.h"
#include "platform/line_breaker.h"

namespace lawh {

namespace {

// Lines are broken this much inside the width, so the renderer never needs a line more than was
// measured here.
constexpr float kWrapSlack = 0.97f;

FontRenderer& fontsOf(Engine& engine) {
  if (FontRenderer* fonts = engine.service<FontRenderer>()) return *fonts;
  return engine.provide(std::make_shared<FontRenderer>());
}

}  // namespace

Vec2 wrappedTextSize(Engine& engine, const Text& text, float maxWidth) {
  TextStyle style;
  style.font = text.font;
  style.pixelSize = text.fontSize;
  FontRenderer& fonts = fontsOf(engine);
  auto widthOf = [&](std::string_view display) { return float(fonts.measure(display, style).width); };
  const float wrapAt = maxWidth > 0 ? maxWidth * kWrapSlack : 0;
  std::vector<std::string> lines;
  if (const std::string* typed = text.typedText()) {
    lines = LineBreaker{[](std::string_view line) { return arabicDisplayText(line); }, widthOf}.lines(*typed,
                                                                                                      wrapAt);
  } else {
    lines = wrapDisplayText(text.text, wrapAt, widthOf);
  }
  float width = 0;
  int lineHeight = 0;
  for (const std::string& line : lines) {
    const TextSize size = fonts.measure(line, style);
    width = std::max(width, float(size.width));
    lineHeight = std::max(lineHeight, size.height);
  }
  const float count = float(std::max<std::size_t>(1, lines.size()));
  return {width, float(lineHeight) * (1 + (count - 1) * text.lineSpacing)};
}

}  // namespace lawh
