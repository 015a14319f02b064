/*
 * Copies blocks of a canvas out before an action and back in on undo. The caller gets the tile
 * numbers from tilesOf, passes them to record before it paints, and calls undo later. A tile is
 * kept by number, counted row by row, so the canvas must have the same size and channels in record
 * and undo.
 */
#include "coloring/book/tile_undo.h"

#include <algorithm>
#include <cstring>

namespace lawh {

namespace {

int tilesAcross(const Image& canvas) {
  // Rounds up so a partial last column counts: width 130 gives (130 + 63) / 64 = 3.
  return (canvas.width + TileUndo::kTile - 1) / TileUndo::kTile;
}

}  // namespace

ImageRegion TileUndo::regionOf(const Image& canvas, int tile) {
  const int across = tilesAcross(canvas);
  const int x = tile % across * kTile, y = tile / across * kTile;
  // Edge tiles are cut to the canvas: at width 130, tile 2 starts at x = 128 and is 2 pixels wide.
  return {x, y, std::min(kTile, canvas.width - x), std::min(kTile, canvas.height - y)};
}

std::vector<int> TileUndo::tilesOf(const Image& canvas, const std::vector<std::uint8_t>& mask,
                                   ImageRegion b) {
  const int across = tilesAcross(canvas);
  std::vector<std::uint8_t> touched(std::size_t(across) * ((canvas.height + kTile - 1) / kTile), 0);
  for (int y = b.y; y < b.y + b.height; ++y)
    for (int x = b.x; x < b.x + b.width; ++x)
      if (mask[std::size_t(y) * canvas.width + x]) touched[std::size_t(y / kTile) * across + x / kTile] = 1;
  std::vector<int> tiles;
  for (std::size_t i = 0; i < touched.size(); ++i)
    if (touched[i]) tiles.push_back(int(i));
  return tiles;
}

void TileUndo::record(const Image& canvas, const std::vector<int>& tiles) {
  std::vector<Tile> action;
  for (int index : tiles) {
    const ImageRegion r = regionOf(canvas, index);
    const std::size_t rowBytes = std::size_t(r.width) * canvas.channels;
    Tile tile{index, std::vector<std::uint8_t>(rowBytes * r.height)};
    for (int row = 0; row < r.height; ++row)
      std::memcpy(tile.pixels.data() + row * rowBytes, canvas.at(r.x, r.y + row), rowBytes);
    action.push_back(std::move(tile));
  }
  // An action without tiles is kept too and takes one of the kActions places.
  actions_.push_back(std::move(action));
  if (actions_.size() > kActions) actions_.pop_front();
}

ImageRegion TileUndo::undo(Image& canvas) {
  if (actions_.empty()) return {};
  ImageRegion restored;
  for (const Tile& tile : actions_.back()) {
    const ImageRegion r = regionOf(canvas, tile.index);
    const std::size_t rowBytes = std::size_t(r.width) * canvas.channels;
    for (int row = 0; row < r.height; ++row)
      std::memcpy(canvas.at(r.x, r.y + row), tile.pixels.data() + row * rowBytes, rowBytes);
    restored = restored.united(r);
  }
  actions_.pop_back();
  return restored;
}

}  // namespace lawh
