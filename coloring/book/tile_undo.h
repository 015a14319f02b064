#pragma once

// Undo for the colouring book: before an action changes the canvas, the tiles it will touch are kept
// as they were; undoing puts them back, exactly. Keeps the last kActions actions, the oldest dropped
// first, so memory grows with what was changed, never with whole canvases.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/image.h"

namespace lawh {

class TileUndo {
 public:
  static constexpr int kTile = 64;  // pixels along each side
  static constexpr std::size_t kActions = 20;

  // The tiles holding a pixel set in `mask` (one byte per canvas pixel) within `bounds`.
  static std::vector<int> tilesOf(const Image& canvas, const std::vector<std::uint8_t>& mask,
                                  ImageRegion bounds);
  // Keeps the present pixels of `tiles` as one action.
  void record(const Image& canvas, const std::vector<int>& tiles);
  // Puts the last action's tiles back; the region they cover, empty when there is nothing to undo.
  ImageRegion undo(Image& canvas);
  std::size_t size() const { return actions_.size(); }
  void clear() { actions_.clear(); }

 private:
  struct Tile {
    int index;
    std::vector<std::uint8_t> pixels;  // its rows, as many bytes as the canvas has in the tile
  };
  static ImageRegion regionOf(const Image& canvas, int tile);

  std::deque<std::vector<Tile>> actions_;
};

}  // namespace lawh
