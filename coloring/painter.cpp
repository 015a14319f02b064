/*
 * Runs the painting screen on one texture, baseTex. start reads the chosen picture, whitens the
 * texture and works out the layout, which the other methods then rely on. update turns the pointer
 * into strokes in canvas pixels and paints them through Brush, while onGui draws the canvas, the
 * outline and the toolbar. The toolbar's buttons change col and brushWidth, which the next stroke
 * uses.
 */
#include "coloring/painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "coloring/drawing.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/gui.h"
#include "engine/render/texture.h"
#include "engine/settings_store.h"
#include "platform/usage_events_service.h"
#include "shell/settings_keys.h"

namespace lawh {

namespace {

// Button backgrounds are transparent: only their pictures show.
const GuiStyle& plainButton() {
  static const GuiStyle style;
  return style;
}

float roundHalfToEven(float v) {
  // nearbyint follows the current rounding mode, by default to nearest with ties to even: 2.5
  // gives 2 and 3.5 gives 4.
  return std::nearbyint(v);
}

}  // namespace

void Painter::start() {
  Letterindex = engine().settings().getInt(keys::kPaintSelected);
  // Without a texture the size counts as 1 x 1, so the division below has a divisor.
  const int canvasWidth = baseTex ? baseTex->width() : 1, canvasHeight = baseTex ? baseTex->height() : 1;
  // Whole screen pixels per canvas pixel, enough to cover the width: a screen of 1000 and a canvas
  // of 400 give 2 + 1 = 3, and 400 * 3 = 1200.
  zoom = engine().screenWidth() / canvasWidth + 1;
  Clear();
  layout_ = PainterLayout::of(engine().screenWidth(), engine().screenHeight(), int(Pencil.size()),
                              canvasWidth, canvasHeight, zoom);
  pencilRects_ = layout_.pencils;
  eraserRect_ = layout_.eraser;
  if (!pencilRects_.empty()) pencilRects_[0].y = layout_.firstPencilY;
  // Pencil 0 stands raised from the start, so the brush starts in its colour.
  if (!Colors.empty()) col = Colors[0];
  brushWidth = 8 / zoom;
  if (!object().get<AudioSource>()) object().add<AudioSource>();
}

void Painter::Clear() {
  if (!baseTex) return;
  const Vec2 corner{float(baseTex->width()), float(baseTex->height())};
  // Clears with one white stroke along the diagonal, so the brush's solid core must reach the two
  // corners off that line.
  baseTex->markChanged(drawing::PaintLine({0, 0}, corner, kClearRadius, Color::white(), kHardness, *baseTex));
}

void Painter::Brush(Vec2 p1, Vec2 p2) {
  if (!baseTex) return;
  // A zero p2 means there is no earlier point, and the stroke becomes a dot at p1.
  const Vec2 to = p2 == Vec2{} ? p1 : p2;
  baseTex->markChanged(drawing::PaintLine(p1, to, brushWidth, col, kHardness, *baseTex));
}

Rect Painter::paintArea() const {
  const float W = float(engine().screenWidth());
  const float toolbarTop = layout_.toolbar.y;
  // Ends at the toolbar's top edge, so a stroke cannot run on beneath the buttons.
  return {0, 0, std::min(layout_.canvas.width, W), std::min(layout_.canvas.height, toolbarTop)};
}

Vec2 Painter::toCanvasPixels(Vec2 gui) const {
  const float z = float(zoom);
  // GUI y runs down and canvas y runs up: with a drawn height of 600 and zoom 3, gui.y = 150 gives
  // (600 - 150) / 3 = 150.
  return {roundHalfToEven(gui.x / z), roundHalfToEven((layout_.canvas.height - gui.y) / z)};
}

void Painter::update() {
  const Input& in = engine().input();
  if (in.backPressed()) engine().loadScene("ColoringMain");  // the device back key, as the back button
  const Vec2 pointer = in.pointerPosition();
  const Vec2 gui{pointer.x, float(engine().screenHeight()) - pointer.y};
  const Rect area = paintArea();
  const Vec2 clamped{std::clamp(gui.x, area.x, area.x + area.width),
                     std::clamp(gui.y, area.y, area.y + area.height)};
  if (in.pointerDown()) {
    if (area.contains(gui)) {
      dragStart = toCanvasPixels(gui);
      dragEnd = toCanvasPixels(clamped);
    } else {
      // A press that begins outside the area leaves dragStart zero, so sliding into the area
      // paints nothing.
      dragStart = {};
    }
  }
  if (in.pointerHeld() && dragStart != Vec2{}) {
    dragEnd = toCanvasPixels(clamped);
    Brush(dragEnd, preDrag);
  }
  if (in.pointerUp()) dragStart = dragEnd = {};
  // Must follow the reset above: after a release preDrag is zero too, so the next stroke starts
  // with a dot instead of a line from the last one.
  preDrag = dragEnd;
}

void Painter::say(const AudioClipPtr& clip) {
  AudioSource* source = object().get<AudioSource>();
  if (!source || !clip) return;
  source->setClip(clip);
  source->play();
}

void Painter::SetBtn() {
  for (std::size_t i = 0; i < pencilRects_.size(); ++i) pencilRects_[i].y = layout_.pencils[i].y;
  eraserRect_.y = layout_.eraser.y;
}

void Painter::choosePencil(int i) {
  const AudioClipPtr voice = i < int(Voices.size()) ? Voices[std::size_t(i)] : nullptr;
  say(voice);
  const std::string key =
      std::string(keys::kColors) + std::to_string(engine().settings().getInt(keys::kColors));
  UsageEventsService::of(engine()).send("Colors", {{key, voice ? voice->name() : std::string()}});
  if (i < int(Colors.size())) col = Colors[std::size_t(i)];
  // Lowers every button first, so that just the chosen one stands raised.
  SetBtn();
  pencilRects_[std::size_t(i)].y = layout_.pencilRaisedY;
}

void Painter::chooseEraser() {
  // Erasing is painting in the page's white; the outline is a separate texture drawn on top, so it
  // stays whole.
  col = Color::white();
  SetBtn();
  eraserRect_.y = layout_.eraserRaised.y;
  say(EraserVoice);
}

void Painter::chooseWidth(int i) {
  brushWidth = kWidths[i];
  // The marker tells drawToolbar which width button to frame.
  index = kWidthMarkers[i];
  say(thicknessAud);
}

void Painter::onGui() {
  Gui* gui = Gui::of(engine());
  if (!gui) return;
  gui->depth = GUIDepth;
  gui->color = gui->backgroundColor = gui->contentColor = Color::white();
  gui->drawTexture(layout_.canvas, baseTex);
  if (Letterindex >= 0 && Letterindex < int(MaskImg.size()))
    gui->drawTexture(layout_.outline, MaskImg[std::size_t(Letterindex)]);
  gui->drawTexture(layout_.toolbar, BackBottom);
  if (gui->button(layout_.back, BackBtn, plainButton())) engine().loadScene("ColoringMain");
  drawToolbar();
}

void Painter::drawToolbar() {
  Gui& gui = *Gui::of(engine());
  for (std::size_t i = 0; i < pencilRects_.size(); ++i) {
    // pencilRects_ was laid out from Pencil's size in start, so Pencil must not shrink afterwards.
    const std::shared_ptr<Texture>& look = Pencil[i];
    if (gui.button(pencilRects_[i], look, plainButton())) choosePencil(int(i));
  }
  if (gui.button(eraserRect_, Eraser, plainButton())) chooseEraser();
  for (int i = 0; i < PainterLayout::kWidthCount; ++i)
    if (gui.button(layout_.widths[std::size_t(i)], Thickness_1, plainButton())) chooseWidth(i);
  // A second pass, so the frame lies over all width buttons and follows a choice made just above.
  for (int i = 0; i < PainterLayout::kWidthCount; ++i)
    if (index == kWidthMarkers[i])
      gui.drawTexture(PainterLayout::frameOver(layout_.widths[std::size_t(i)]), Border);
}

}  // namespace lawh
