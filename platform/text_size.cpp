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

// The renderer draws at the screen's pixel size, where a line may come out a few per cent wider than
// measured here: lines are broken this much inside the width, and the width given is this much more
// than the widest line, so the renderer never needs a line more than was measured.
constexpr float kWrapSlack = 0.97f;
constexpr float kWidthSlack = 1.04f, kWidthSlackUnits = 2;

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
  const float height = float(lineHeight) * (1 + (count - 1) * text.lineSpacing);
  if (width == 0) return {0, height};
  width = width * kWidthSlack + kWidthSlackUnits;
  return {maxWidth > 0 ? std::min(width, maxWidth) : width, height};
}

}  // namespace lawh
