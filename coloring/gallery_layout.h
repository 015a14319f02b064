#pragma once

// The geometry of a gallery of saved pictures on a screen of W x H pixels: thumbnails 140 units high
// with the saved picture's aspect ratio, in two rows; c is a cell's width plus the grid's spacing s.
//
//                     letters and numbers               paintings
//   cell width        (W - 0.32 W) 140 / H              W 140 / floor(4H/5)
//   enlarged view     2.95 x cell                       2.75 x cell
//   grid width        c floor(N/2)                      c (floor(N/2) + 1)
//   window, page      4 columns (4c - s/2), 4c          3 columns (3c - s/2), 3c
//   left page unless  x + c > c N / 2 - 2c              x + c > c N / 2 - c
//   right page unless x - c < -10                       (the same)

namespace lawh {

struct GalleryLayout {
  static constexpr float kCellHeight = 140;
  static constexpr float kPageSeconds = 0.25f;
  static constexpr int kArrowsAbove = 8;  // more pictures than this show both arrows

  float cellWidth = kCellHeight, cellHeight = kCellHeight;
  float enlargedFactor = 1;
  int columns = 4;           // visible columns, and columns per page
  int extraGridColumns = 0;  // columns the grid is wider than N/2
  int leftStopColumns = 2;   // columns short of the end where paging left stops

  static GalleryLayout forTracings(int screenWidth, int screenHeight);
  static GalleryLayout forPaintings(int screenWidth, int screenHeight);

  float cellStep(float spacing) const { return cellWidth + spacing; }
  float gridWidth(float spacing, int pictures) const;
  float windowWidth(float spacing) const { return float(columns) * cellStep(spacing) - 0.5f * spacing; }
  float pageStep(float spacing) const { return float(columns) * cellStep(spacing); }
  // Whether the grid, at anchored x, may page left (towards later pictures) / right.
  bool canPageLeft(float x, float spacing, int pictures) const;
  bool canPageRight(float x, float spacing) const { return x - cellStep(spacing) >= -10; }
};

}  // namespace lawh
