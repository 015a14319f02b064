#include "platform/sdl_render_ui.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/controls/image.h"
#include "engine/controls/raw_image.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/ui.h"

namespace lawh::raster {

namespace {

constexpr int kMaxTextPixels = 512;

// The largest rectangle of `aspect` (width over height) centred in `r`.
RectF fitted(RectF r, float aspect) {
  if (!(aspect > 0) || !(r.height > 0)) return r;
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

// A pie of the rectangle from its bottom, clockwise, over `amount` of the full turn.
void radialFill(FrameCanvas& c, const Pixmap& pixmap, Wrap wrap, RectF r, UvBox uv, Color8 color,
                float amount) {
  const float hw = r.width / 2, hh = r.height / 2, cx = r.x + hw, cy = r.y + hh;
  const float sweep = std::clamp(amount, 0.0f, 1.0f) * 2 * kPi;
  if (!(sweep > 0) || !(hw > 0) || !(hh > 0)) return;
  auto vertexAt = [&](float x, float y) {
    float fx = (x - r.x) / r.width, fy = (y - r.y) / r.height;
    return Vertex{x, y, lerp(uv.u0, uv.u1, fx), lerp(uv.v0, uv.v1, fy), color};
  };
  // Turned `s` clockwise from straight down, where the ray from the centre meets the rectangle's edge.
  auto edgeAt = [&](float s) {
    float theta = -kPi / 2 - s, dx = std::cos(theta), dy = std::sin(theta);
    float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                       std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    return vertexAt(cx + dx * t, cy - dy * t);
  };
  c.mesh.clear();
  c.mesh.vertices.push_back(vertexAt(cx, cy));
  c.mesh.vertices.push_back(edgeAt(0));
  const float a = std::atan2(hh, hw);
  for (float corner : {kPi / 2 - a, kPi / 2 + a, 3 * kPi / 2 - a, 3 * kPi / 2 + a})
    if (corner < sweep) c.mesh.vertices.push_back(edgeAt(corner));
  c.mesh.vertices.push_back(edgeAt(sweep));
  for (std::uint32_t i = 1; i + 1 < c.mesh.vertices.size(); ++i)
    c.mesh.indices.insert(c.mesh.indices.end(), {0, i, i + 1});
  c.triangles(pixmap, wrap, c.mesh);
}

void drawImage(FrameCanvas& c, const UiImage& image, RectF r) {
  Color color = image.material ? times(image.color, image.material->color) : image.color;
  const Pixmap* pixmap = &whiteTexel();
  UvBox uv;
  Wrap wrap = Wrap::Clamp;
  if (image.sprite && image.sprite->texture) {
    pixmap = &c.textures.get(image.sprite->texture);
    uv = spriteUv(*image.sprite);
    wrap = wrapOf(*image.sprite->texture);
    if (image.preserveAspect) {
      Vec2 size = image.sprite->worldSize();
      r = fitted(r, size.y > 0 ? size.x / size.y : 0);
    }
  }
  const Color8 c8 = toColor8(color);
  const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (!image.filled || amount >= 1) return c.rect(*pixmap, wrap, r, uv, c8);
  switch (image.fillMethod) {
    case FillMethod::Horizontal:  // from the left
      r.width *= amount;
      uv.u1 = lerp(uv.u0, uv.u1, amount);
      return c.rect(*pixmap, wrap, r, uv, c8);
    case FillMethod::Vertical:  // from the bottom
      r.y += r.height * (1 - amount);
      r.height *= amount;
      uv.v0 = lerp(uv.v1, uv.v0, amount);
      return c.rect(*pixmap, wrap, r, uv, c8);
    case FillMethod::Radial360:
      return radialFill(c, *pixmap, wrap, r, uv, c8, amount);
  }
}

void drawRawImage(FrameCanvas& c, const RawImage& image, RectF r) {
  if (!image.texture) return;
  const Rect& q = image.uvRect;  // from the bottom-left
  c.rect(c.textures.get(image.texture), wrapOf(*image.texture), r,
         {q.x, 1 - (q.y + q.height), q.x + q.width, 1 - q.y}, toColor8(image.color));
}

// The text's picture placed in `r` by its anchor; `scale` sizes the picture, bestFit shrinks it to fit.
void placeText(FrameCanvas& c, const Pixmap& text, RectF r, TextAnchor anchor, Vec2 scale, bool fit,
               Color color) {
  if (text.empty()) return;
  float w = float(text.width) * scale.x, h = float(text.height) * scale.y;
  if (fit && w > 0 && h > 0) {
    float shrink = std::min({1.0f, r.width / w, r.height / h});
    w *= shrink, h *= shrink;
  }
  const Vec2 at = anchorFraction(anchor);
  float x = r.x + (r.width - w) * at.x, y = r.y + (r.height - h) * at.y;
  // A text drawn at its own size lands on whole pixels, so every glyph stays sharp.
  if (w == float(text.width) && h == float(text.height)) x = std::round(x), y = std::round(y);
  c.rect(text, Wrap::Clamp, {x, y, w, h}, {}, toColor8(color));
}

// The object's own scale and its parents' below the canvas.
Vec2 scaleInCanvas(const Object& o) {
  Vec2 s{1, 1};
  for (const Object* p = &o; p && !p->get<Canvas>(); p = p->parent()) {
    Vec3 l = p->localScale();
    s = {s.x * std::fabs(l.x), s.y * std::fabs(l.y)};
  }
  return s;
}

// A text's lines at one font size, in font pixels (before the object's scale).
struct TextBlock {
  const TextLines* lines = nullptr;
  int pixels = 0;
  float lineHeight = 0, width = 0, height = 0;
};

TextBlock layOut(FrameCanvas& c, const Text& t, int pixels, float maxWidth) {
  const std::string* typed = t.typedText();
  TextBlock b;
  b.pixels = pixels;
  b.lines = &c.texts.lines(typed ? *typed : t.text, typed != nullptr, t.font, pixels,
                           t.wrap ? std::max(1, int(maxWidth)) : 0);
  b.width = float(b.lines->width);
  b.lineHeight = float(b.lines->lineHeight);
  const float gaps = float(b.lines->lines.size() - 1);
  b.height = b.lineHeight * (1 + gaps * t.lineSpacing);
  return b;
}

// bestFit: the largest font size, up to the text's own, whose lines fit the rectangle.
TextBlock fittedBlock(FrameCanvas& c, const Text& t, int pixels, Vec2 room) {
  TextBlock block = layOut(c, t, pixels, room.x);
  if (!t.bestFit) return block;
  int low = 1, high = pixels;
  auto fits = [&](const TextBlock& b) { return b.width <= room.x && b.height <= room.y; };
  if (fits(block)) return block;
  while (low < high) {
    int mid = (low + high + 1) / 2;
    if (fits(layOut(c, t, mid, room.x)))
      low = mid;
    else
      high = mid - 1;
  }
  return layOut(c, t, low, room.x);
}

// The band under the highlighted bytes of a one-line text: display order is left to right, so the bytes
// before the range measure how far in it starts.
void drawHighlight(FrameCanvas& c, const Text& t, const Pixmap& line, RectF at, int pixels, Vec2 scale) {
  const std::string_view text = t.text;
  const std::size_t end = std::min(t.highlightEnd, text.size());
  const float from = float(c.texts.measure(text.substr(0, t.highlightBegin), t.font, pixels).width);
  const float to = float(c.texts.measure(text.substr(0, end), t.font, pixels).width);
  const float left = at.x + (at.width - float(line.width) * scale.x) * anchorFraction(t.alignment).x;
  c.rect(whiteTexel(), Wrap::Clamp, {left + from * scale.x, at.y, (to - from) * scale.x, at.height}, {},
         toColor8(t.highlightColor));
}

// The line drawn in the outline colour around where it will stand, at eight points of a circle.
void drawOutline(FrameCanvas& c, const Pixmap& line, RectF at, const Text& t, Vec2 scale, float rim) {
  const Color color = t.outlineColor.withAlpha(t.outlineColor.a * t.color.a);
  for (int k = 0; k < 8; ++k) {
    const float a = float(k) * kPi / 4;
    const RectF moved{at.x + rim * std::cos(a), at.y + rim * std::sin(a), at.width, at.height};
    placeText(c, line, moved, t.alignment, scale, false, color);
  }
}

void drawText(FrameCanvas& c, const Text& t, RectF r) {
  if (t.text.empty()) return;
  const Canvas* canvas = canvasOf(t.object());
  const float unit = canvas ? canvas->scaleFactor() : 1.0f;
  const int pixels = std::clamp(int(std::lround(float(t.fontSize) * unit)), 1, kMaxTextPixels);
  const Vec2 scale = scaleInCanvas(t.object());
  if (!(scale.x > 0) || !(scale.y > 0)) return;
  const TextBlock block = fittedBlock(c, t, pixels, {r.width / scale.x, r.height / scale.y});
  const Vec2 at = anchorFraction(t.alignment);
  const float step = block.lineHeight * t.lineSpacing * scale.y;
  float top = r.y + (r.height - block.height * scale.y) * at.y;
  const float rim = t.outlineWidth * unit * std::min(scale.x, scale.y);
  for (const std::string& line : block.lines->lines) {
    const Pixmap& pixmap = c.texts.get(line, t.font, block.pixels, TextAlign::Left);
    const RectF at{r.x, top, r.width, block.lineHeight * scale.y};
    if (t.highlightEnd > t.highlightBegin && line == t.text)
      drawHighlight(c, t, pixmap, at, block.pixels, scale);
    if (rim > 0) drawOutline(c, pixmap, at, t, scale, rim);
    placeText(c, pixmap, at, t.alignment, scale, false, t.color);
    top += step;
  }
}

// A turn of screen pixels (origin bottom-left) as the same turn of target pixels (origin top-left).
ScreenTurn inTarget(const ScreenTurn& turn, float height) {
  auto map = [&](Vec2 t) {
    const Vec2 p = turn.apply({t.x, height - t.y});
    return Vec2{p.x, height - p.y};
  };
  const Vec2 o = map({0, 0}), x = map({1, 0}), y = map({0, 1});
  return {x.x - o.x, y.x - o.x, x.y - o.y, y.y - o.y, o};
}

}  // namespace

void drawUi(FrameCanvas& canvas, Engine& engine) {
  const float height = float(canvas.target.height);
  auto toTarget = [&](const Rect& s) { return RectF{s.x, height - (s.y + s.height), s.width, s.height}; };
  for (UiGraphic* g : engine.ui().graphicsInDrawOrder()) {
    const Rect s = screenRect(g->object());  // origin bottom-left
    const RectF r = toTarget(s);
    const std::optional<Rect> clip = uiClipRect(g->object());
    // Rows of a long list scrolled out of view cost nothing more than this test.
    if (clip && (s.x > clip->x + clip->width || s.x + s.width < clip->x || s.y > clip->y + clip->height ||
                 s.y + s.height < clip->y))
      continue;
    canvas.setClip(clip ? std::optional<RectF>(toTarget(*clip)) : std::nullopt);
    const ScreenTurn turn = uiTurn(g->object());
    canvas.setTurn(turn.identity() ? std::nullopt : std::optional<ScreenTurn>(inTarget(turn, height)));
    if (auto* image = dynamic_cast<UiImage*>(g)) {
      canvas.setAdditive(image->material && image->material->blend == BlendMode::Additive);
      drawImage(canvas, *image, r);
      canvas.setAdditive(false);
    } else if (auto* raw = dynamic_cast<RawImage*>(g))
      drawRawImage(canvas, *raw, r);
    else if (auto* text = dynamic_cast<Text*>(g))
      drawText(canvas, *text, r);
  }
  canvas.setClip(std::nullopt);
  canvas.setTurn(std::nullopt);
}

void drawGui(FrameCanvas& canvas, const std::vector<GuiDraw>& draws) {
  for (const GuiDraw& d : draws) {
    const RectF r{d.rect.x, d.rect.y, d.rect.width, d.rect.height};
    if (d.texture) {
      canvas.rect(canvas.textures.get(d.texture), wrapOf(*d.texture), r,
                  {d.uv.x, d.uv.y, d.uv.x + d.uv.width, d.uv.y + d.uv.height}, toColor8(d.color));
    } else if (!d.text.empty()) {
      const Pixmap& text =
          canvas.texts.get(d.text, d.font, std::clamp(d.fontSize, 1, kMaxTextPixels), alignOf(d.alignment));
      placeText(canvas, text, r, d.alignment, {1, 1}, false, d.color);
    }
  }
}

}  // namespace lawh::raster
