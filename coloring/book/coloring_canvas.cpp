/*
 * Holds the open page as pixels in canvas_ and edits them in place. A tap goes from screen point
 * to page pixel, then through a fill plan, an undo record and the blend; fills and undos both end
 * in changed(), which marks the texture and starts a save. resetSize() writes viewRect_ and
 * fillAtScreen() reads it, so the view must be refitted whenever page size, offsets or screen size
 * change, or taps land on the wrong pixels.
 */
#include "coloring/book/coloring_canvas.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "coloring/book/coloring_kit.h"
#include "engine/controls/raw_image.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "platform/image_writer.h"
#include "shell/sound_manager.h"

namespace lawh {

namespace {

// Clamps before scaling, so 1.2 becomes 255 and 0.5 becomes 128. Alpha is fixed at 255 like the
// page's own pixels, which lets planFill see that a region already has this exact colour.
Rgba bytesOf(Color c) {
  auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

}  // namespace

ColoringCanvas::ColoringCanvas() : writer_(std::make_unique<ImageWriter>()) {}
// Defined here because the header only forward-declares ImageWriter, and unique_ptr needs the full
// type to delete it.
ColoringCanvas::~ColoringCanvas() = default;

void ColoringCanvas::start() {
  const std::optional<ColoringPage>& selected = ColoringKit::of(engine()).selectedPage;
  setPage(selected ? *selected : defaultPage);
  resetSize();
}

void ColoringCanvas::setPage(const ColoringPage& page) {
  page_ = page;
  // The recorded steps belong to the previous page's pixels and must not be undone into this one.
  undo_.clear();
  lines_ = engine().resources().load<Texture>(page.lines);
  if (!lines_) {
    canvas_ = nullptr;
    barrier_.clear();
  } else {
    barrier_ = outlineBarrier(lines_->image(), kCloseRadius);
    auto saved = ColoringKit::savedImage(engine(), page);
    // The barrier and line art are indexed with the canvas's width and height, so a save of
    // another size can't be used.
    const bool fits = saved && saved->width() == lines_->width() && saved->height() == lines_->height();
    canvas_ = fits ? saved : std::make_shared<Texture>(blankPage(lines_->image()), page.name);
  }
  // Also assigned when null, so a page that failed to load doesn't leave the old one showing.
  if (RawImage* view = object().get<RawImage>()) view->texture = canvas_;
  resetSize();
}

void ColoringCanvas::useColour(Color c) {
  colour_ = c;
}

void ColoringCanvas::play(const AudioClipPtr& clip) {
  SoundManager::Instance(engine()).PlaySound(clip, SoundChannel::Effects, 0.7f);
}

bool ColoringCanvas::fillAt(int x, int y) {
  if (!canvas_ || !lines_) return false;
  const Rgba colour = bytesOf(colour_);
  FillPlan plan =
      planFill(canvas_->image(), barrier_, lines_->image(), x, y, colour, kTolerance, kCloseRadius);
  // Empty when the tap hit the outline barrier, lay outside the page or found the colour already
  // there.
  if (plan.bounds.empty()) {
    play(EmptyClip);
    return false;
  }
  // Must come before applyFill, while the canvas still holds the old pixels.
  undo_.record(canvas_->image(), TileUndo::tilesOf(canvas_->image(), plan.mask, plan.bounds));
  applyFill(canvas_->pixels(), lines_->image(), plan, colour);
  changed(plan.bounds);
  play(FillClip);
  return true;
}

bool ColoringCanvas::fillAtScreen(Vec2 screen) {
  if (!canvas_ || viewRect_.width <= 0 || viewRect_.height <= 0 || !viewRect_.contains(screen)) return false;
  const float u = (screen.x - viewRect_.x) / viewRect_.width;
  // Flips y, as screen y grows upwards and page rows downwards. With a view from y = 100 to 500
  // and 800 rows, a tap at 300 gives v = 0.5 and row 400. At y = 100, v is 1, hence the clamp to
  // the last row.
  const float v = (viewRect_.y + viewRect_.height - screen.y) / viewRect_.height;
  const int x = std::min(int(u * float(canvas_->width())), canvas_->width() - 1);
  const int y = std::min(int(v * float(canvas_->height())), canvas_->height() - 1);
  return fillAt(x, y);
}

void ColoringCanvas::onPointerClick(const PointerEvent& e) {
  fillAtScreen(e.position);
}

bool ColoringCanvas::Undo() {
  if (!canvas_) return false;
  const ImageRegion restored = undo_.undo(canvas_->pixels());
  if (restored.empty()) return false;
  changed(restored);
  play(UndoClip);
  return true;
}

// Needs a canvas. If the folder can't be made, the change stays on screen and lastSave_ keeps its
// previous value.
void ColoringCanvas::changed(ImageRegion region) {
  canvas_->markChanged(region);
  const std::filesystem::path file = ColoringKit::savedFile(engine(), page_);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    engine().log().write("ColoringBook: cannot make " + file.parent_path().string() + ": " + ec.message());
    return;
  }
  lastSave_ = writer_->save(canvas_->image(), file);
}

// Only stores the values; the view moves at the next resetSize().
void ColoringCanvas::setViewOffsets(int left, int bottom, int right, int top) {
  offsets_[0] = left, offsets_[1] = bottom, offsets_[2] = right, offsets_[3] = top;
}

void ColoringCanvas::setFullView(bool full) {
  fullView_ = full;
  resetSize();
}

// Scales the page by the tighter axis and centres it. On a 1000 x 800 screen with left offset 200,
// a 400 x 800 page gets scale 1 and lands at x = 400, y = 0.
void ColoringCanvas::resetSize() {
  const float W = float(engine().screenWidth()), H = float(engine().screenHeight());
  Rect free = fullView_ ? Rect{0, 0, W, H}
                        : Rect{float(offsets_[0]), float(offsets_[1]), W - float(offsets_[0] + offsets_[2]),
                               H - float(offsets_[1] + offsets_[3])};
  const float pw = canvas_ ? float(canvas_->width()) : 1, ph = canvas_ ? float(canvas_->height()) : 1;
  // Offsets larger than the screen would give a negative scale; 0 leaves an empty view, which
  // refuses taps.
  const float s = std::max(0.0f, std::min(free.width / pw, free.height / ph));
  viewRect_ = {free.x + (free.width - pw * s) / 2, free.y + (free.height - ph * s) / 2, pw * s, ph * s};
  RectTransform* r = object().rect();
  Canvas* ui = canvasOf(object());
  if (!r || !ui) return;
  const float scale = ui->scaleFactor();
  // With anchors and pivot at the bottom-left, the position is the view's corner, converted from
  // screen pixels to UI units.
  r->anchorMin = r->anchorMax = r->pivot = {0, 0};
  r->anchoredPosition = {viewRect_.x / scale, viewRect_.y / scale};
  r->sizeDelta = {viewRect_.width / scale, viewRect_.height / scale};
}

}  // namespace lawh
