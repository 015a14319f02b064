#include "coloring/gallery_layout.h"

namespace lawh {

GalleryLayout GalleryLayout::forTracings(int screenWidth, int screenHeight) {
  GalleryLayout l;
  const float w = float(screenWidth), h = float(screenHeight);
  // The tracing capture leaves out the right 32 % of the screen.
  if (h > 0) l.cellWidth = (w - 0.32f * w) * kCellHeight / h;
  l.enlargedFactor = 2.95f;
  return l;
}

GalleryLayout GalleryLayout::forPaintings(int screenWidth, int screenHeight) {
  GalleryLayout l;
  // The painting capture is the upper four fifths of the screen.
  const int captured = 4 * screenHeight / 5;
  if (captured > 0) l.cellWidth = float(screenWidth) * kCellHeight / float(captured);
  l.enlargedFactor = 2.75f;
  l.columns = 3;
  l.extraGridColumns = 1;
  l.leftStopColumns = 1;
  return l;
}

float GalleryLayout::gridWidth(float spacing, int pictures) const {
  return cellStep(spacing) * float(pictures / 2 + extraGridColumns);
}

bool GalleryLayout::canPageLeft(float x, float spacing, int pictures) const {
  const float c = cellStep(spacing);
  return x + c <= c * float(pictures) * 0.5f - float(leftStopColumns) * c;
}

}  // namespace lawh
