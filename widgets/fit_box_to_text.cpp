/*
 * Measures the text again only when its content, font, size or line spacing has changed, but
 * writes the result to the rectangle every frame, which overrides a size set elsewhere.
 */
#include "widgets/fit_box_to_text.h"

#include <algorithm>
#include <memory>

#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "platform/font_renderer.h"

namespace lawh {

namespace {

FontRenderer& fontsOf(Engine& engine) {
  if (FontRenderer* fonts = engine.service<FontRenderer>()) return *fonts;
  return engine.provide(std::make_shared<FontRenderer>());
}

}  // namespace

void FitBoxToText::update() {
  Text* text = txt.get();
  RectTransform* rect = object().rect();
  if (!text || !rect) return;
  // measuredSize_ starts at -1, so the first frame measures even an empty text.
  if (text->text != measuredText_ || text->font != measuredFont_ || text->fontSize != measuredSize_ ||
      text->lineSpacing != measuredSpacing_) {
    TextStyle style;
    style.font = text->font;
    style.pixelSize = text->fontSize;
    TextSize size = fontsOf(engine()).measure(text->text, style);
    // The lines stand lineSpacing line heights apart, as the renderer places them.
    const float lines = float(std::count(text->text.begin(), text->text.end(), '\n') + 1);
    const float lineHeight = float(size.height) / lines;
    // Three lines measured 60 high give a line height of 20; at a spacing of 1.5 the box becomes
    // 20 * (1 + 2 * 1.5) = 80 high.
    preferred_ = {float(size.width), lineHeight * (1 + (lines - 1) * text->lineSpacing)};
    measuredText_ = text->text;
    measuredFont_ = text->font;
    measuredSize_ = text->fontSize;
    measuredSpacing_ = text->lineSpacing;
  }
  rect->sizeDelta = preferred_;
}

}  // namespace lawh
