#pragma once

// The painter ("Paint"): a white canvas under the outline of the picture chosen in the chooser
// ("PaintSelected"), a toolbar along the bottom fifth with coloured pencils, an eraser, three brush
// widths and a back button to "ColoringMain", and a soft round brush that paints into the canvas as
// the finger moves. Drawn with the immediate-mode GUI at depth GUIDepth.
//
// Canvas pixels count x from the left and y from the bottom row. A touch point p (GUI pixels) becomes
// (round(p.x / zoom), round((canvas height * zoom - p.y) / zoom)), half to even. Only a touch that goes
// down on the visible canvas (above the toolbar) starts a stroke; while it is held, its point is kept
// inside that area, so a finger that leaves it paints along its edge. Each frame paints the segment
// from the last frame's point, or a dot on the first frame, and marks only the changed block of the
// canvas for upload.
//
// Ownership: the textures, colours and clips are shared with the scene that set them. Voices and the
// width sound play on the painter's own audio source (an AudioSource on its object).

#include <memory>
#include <vector>

#include "coloring/painter_layout.h"
#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"

namespace lawh {

class Texture;

class Painter : public Component {
 public:
  enum class Tool { Brush = 0 };
  static constexpr float kHardness = 50;
  static constexpr int kClearRadius = 900;
  static constexpr int kWidthMarkers[PainterLayout::kWidthCount] = {23, 47, 71};
  static constexpr int kWidths[PainterLayout::kWidthCount] = {8, 16, 32};

  // --- editor fields ---
  std::shared_ptr<Texture> baseTex;               // the canvas, read and written
  std::vector<std::shared_ptr<Texture>> MaskImg;  // outlines; entry Letterindex is drawn over the canvas
  std::vector<std::shared_ptr<Texture>> Pencil;   // pencil i shows Pencil[i], paints Colors[i]...
  std::vector<Color> Colors;
  std::vector<AudioClipPtr> Voices;  // ...and says Voices[i], the colour's name
  AudioClipPtr EraserVoice;          // the eraser says its own name
  std::shared_ptr<Texture> Eraser, Thickness_1, Border, BackBottom, BackBtn;
  AudioClipPtr thicknessAud;  // the width buttons' sound
  int GUIDepth = 4;

  // --- state, public for the screen's tests ---
  int Letterindex = 0;  // "PaintSelected" at creation
  int zoom = 1;         // floor(screen width / canvas width) + 1
  Color col = Color::white();
  int brushWidth = 1;  // radius in canvas pixels
  int index = kWidthMarkers[0];
  Vec2 dragStart, dragEnd, preDrag;  // canvas pixels; (0, 0): no stroke
  Tool tool = Tool::Brush;

  void start() override;
  void update() override;
  void onGui() override;

  // Paints the whole canvas white.
  void Clear();
  // Lowers every pencil and the eraser to their resting places.
  void SetBtn();
  // Paints from p1 to p2 (a dot at p1 when p2 is (0, 0)) with the current width and colour.
  void Brush(Vec2 p1, Vec2 p2);

  const PainterLayout& layout() const { return layout_; }
  // The rectangles pencils and the eraser are drawn at now (raised when chosen).
  const std::vector<Rect>& pencilRects() const { return pencilRects_; }
  Rect eraserRect() const { return eraserRect_; }
  // Where a stroke may go, in GUI pixels: the canvas above the toolbar.
  Rect paintArea() const;
  // A GUI point as canvas pixels.
  Vec2 toCanvasPixels(Vec2 gui) const;

 private:
  void choosePencil(int i);
  void chooseEraser();
  void chooseWidth(int i);
  void drawToolbar();
  void say(const AudioClipPtr& clip);

  PainterLayout layout_;
  std::vector<Rect> pencilRects_;
  Rect eraserRect_;
};

}  // namespace lawh
