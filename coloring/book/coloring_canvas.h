#pragma once

// The colouring book's canvas: one page (its line art and the child's colours) shown in the drawing
// view, a UI image fitted inside the screen less the view's offsets. A tap on the page fills the
// region under the finger with the chosen colour (the eraser's colour is white); every change is
// undoable (the last 20) and saved at once, so the page reopens as it was left, also after the app was
// closed mid-colouring (ColoringKit says where).
//
// Page pixels count from the top-left corner of the line art. Screen pixels have their origin at the
// bottom-left. The component sits on the view's object, beside its RawImage.

#include <memory>
#include <optional>

#include "coloring/book/coloring_page.h"
#include "coloring/book/flood_fill.h"
#include "coloring/book/tile_undo.h"
#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui.h"

namespace lawh {

class ImageSaveOperation;
class ImageWriter;
class RawImage;
class Texture;

class ColoringCanvas : public Component, public PointerHandler {
 public:
  static constexpr int kTolerance = 48;   // largest channel difference within one region
  static constexpr int kCloseRadius = 2;  // outline gaps up to about twice this are closed

  ColoringCanvas();
  ~ColoringCanvas() override;

  // --- editor fields ---
  ColoringPage defaultPage;                    // opened when the kit has no selected page
  AudioClipPtr FillClip, UndoClip, EmptyClip;  // a fill, an undo, a tap that changes nothing

  // Opens the kit's selected page (else defaultPage) and fits the view.
  void start() override;
  void onPointerClick(const PointerEvent& e) override;

  // Opens `page`: its saved colouring when there is one of the line art's size, else a blank page.
  void setPage(const ColoringPage& page);
  const ColoringPage& page() const { return page_; }

  void useColour(Color c);
  void useEraser() { useColour(Color::white()); }
  Color colour() const { return colour_; }

  // Fills the region at page pixel (x, y); false when nothing changed.
  bool fillAt(int x, int y);
  // Fills at a screen point over the view; false off the page or when nothing changed.
  bool fillAtScreen(Vec2 screen);
  // Takes back the last change; false when there is none.
  bool Undo();
  std::size_t undoSteps() const { return undo_.size(); }

  // --- the drawing view ---
  // Pixels of the screen's left, bottom, right and top kept free of the page.
  void setViewOffsets(int left, int bottom, int right, int top);
  // Fits the page into the screen less the offsets (or the whole screen in full view) again.
  void resetSize();
  void setFullView(bool full);
  bool fullView() const { return fullView_; }
  // Where the page is drawn, in screen pixels.
  Rect viewRect() const { return viewRect_; }

  const std::shared_ptr<Texture>& canvas() const { return canvas_; }
  // The last save started; null before the first change.
  const std::shared_ptr<ImageSaveOperation>& lastSave() const { return lastSave_; }

 private:
  void changed(ImageRegion region);
  void play(const AudioClipPtr& clip);

  ColoringPage page_;
  std::shared_ptr<Texture> lines_, canvas_;
  std::vector<std::uint8_t> barrier_;
  TileUndo undo_;
  Color colour_ = Color::white();
  int offsets_[4] = {0, 0, 0, 0};
  bool fullView_ = false;
  Rect viewRect_;
  std::unique_ptr<ImageWriter> writer_;
  std::shared_ptr<ImageSaveOperation> lastSave_;
};

}  // namespace lawh
