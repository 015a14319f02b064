/*
 * Turns immediate-mode calls into a list of draws and works out button clicks from the pointer
 * state. In each frame beginFrame() comes first, then the drawing and button calls, then
 * takeDraws(). Each button leaves its rectangle for the next frame, where it can block buttons of
 * higher depth beneath it.
 */
#include "engine/render/gui.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render/texture.h"

namespace lawh {

namespace {

Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The largest rectangle of the texture's proportions centred inside `r`.
Rect fitted(Rect r, const Texture& t) {
  // A square texture in a 200 by 100 rectangle has aspect 1 against 2, so it becomes 100 wide and
  // shifts right by 50.
  if (t.width() <= 0 || t.height() <= 0 || r.width <= 0 || r.height <= 0) return r;
  float aspect = float(t.width()) / float(t.height());
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

// The middle part of the texture with the rectangle's proportions (0..1 texture coordinates).
Rect cropped(Rect r, const Texture& t) {
  if (t.width() <= 0 || t.height() <= 0 || r.width <= 0 || r.height <= 0) return {0, 0, 1, 1};
  // For a square texture in a 200 by 100 rectangle the ratio is 2, so the full width and the
  // middle half of the height are used: {0, 0.25, 1, 0.5}.
  float ratio = (r.width / r.height) / (float(t.width()) / float(t.height()));
  if (ratio > 1) return {0, (1 - 1 / ratio) / 2, 1, 1 / ratio};
  return {(1 - ratio) / 2, 0, ratio, 1};
}

}  // namespace

Gui* Gui::of(Engine& engine) {
  return engine.service<Gui>();
}

Vec2 Gui::pointer() const {
  Vec2 p = engine_.input().pointerPosition();
  // Input counts y from the bottom and the GUI from the top: on a 600 pixel high screen, y 100
  // becomes 500.
  return {p.x, float(engine_.screenHeight()) - p.y};
}

void Gui::beginFrame() {
  const Input& in = engine_.input();
  if (in.pointerDown()) {
    pressPosition_ = pointer();
    // The press is kept through the release frame, because press() needs it there to report the
    // click.
    pressed_ = true;
  } else if (!in.pointerHeld() && !in.pointerUp()) {
    pressed_ = false;
  }
  previousButtons_ = std::move(buttons_);
  buttons_.clear();
}

std::vector<GuiDraw> Gui::takeDraws() {
  // The stable sort keeps call order within a depth, so later calls end up on top.
  std::stable_sort(draws_.begin(), draws_.end(),
                   [](const GuiDraw& a, const GuiDraw& b) { return a.depth > b.depth; });
  return std::exchange(draws_, {});
}

void Gui::draw(GuiDraw d) {
  d.depth = depth;
  draws_.push_back(std::move(d));
}

void Gui::drawTexture(Rect rect, std::shared_ptr<Texture> texture, GuiScaleMode mode) {
  if (!texture) return;
  GuiDraw d;
  d.rect = mode == GuiScaleMode::ScaleToFit ? fitted(rect, *texture) : rect;
  if (mode == GuiScaleMode::ScaleAndCrop) d.uv = cropped(rect, *texture);
  d.texture = std::move(texture);
  d.color = color;
  draw(std::move(d));
}

bool Gui::press(Rect rect, const GuiStyle& style, bool& held) {
  const Input& in = engine_.input();
  const Vec2 p = pointer();
  // The previous frame's buttons are used because one that lies on top may be called later in this
  // frame.
  bool covered = std::any_of(previousButtons_.begin(), previousButtons_.end(),
                             [&](const Pressable& b) { return b.depth < depth && b.rect.contains(p); });
  // Both the press and the current point must lie inside, so sliding off cancels the held look and
  // sliding back restores it.
  bool mine = pressed_ && rect.contains(pressPosition_) && rect.contains(p) && !covered;
  buttons_.push_back({rect, depth});
  held = mine && in.pointerHeld();
  const std::shared_ptr<Texture>& background = held && style.active ? style.active : style.normal;
  if (background) {
    GuiDraw d;
    d.rect = rect;
    d.texture = background;
    d.color = times(color, backgroundColor);
    draw(std::move(d));
  }
  return mine && in.pointerUp();
}

bool Gui::button(Rect rect, std::shared_ptr<Texture> image, const GuiStyle& style) {
  bool held = false;
  // press() queues the background first, so the image lands above it at the same depth.
  bool clicked = press(rect, style, held);
  if (image) {
    GuiDraw d;
    d.rect = fitted(rect, *image);
    d.texture = std::move(image);
    d.color = times(color, contentColor);
    draw(std::move(d));
  }
  return clicked;
}

bool Gui::button(Rect rect, std::string_view text, const GuiStyle& style) {
  bool held = false;
  bool clicked = press(rect, style, held);
  if (!text.empty()) {
    GuiDraw d;
    d.rect = rect;
    d.text = std::string(text);
    d.font = style.font;
    d.fontSize = style.fontSize;
    d.alignment = style.alignment;
    d.color = times(style.textColor, times(color, contentColor));
    draw(std::move(d));
  }
  return clicked;
}

}  // namespace lawh
