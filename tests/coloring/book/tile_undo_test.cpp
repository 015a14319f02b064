// Undo keeps the tiles an action touched and puts them back exactly, for the last twenty actions.
#include "coloring/book/tile_undo.h"

#include <gtest/gtest.h>

namespace lawh {
namespace {

Image noise(int w, int h) {
  Image image(w, h, 4);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = std::uint8_t(i * 37 % 251);
  return image;
}

// Paints `r` with `value` as one undoable action.
void act(TileUndo& undo, Image& canvas, ImageRegion r, std::uint8_t value) {
  std::vector<std::uint8_t> mask(std::size_t(canvas.width) * canvas.height, 0);
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) mask[std::size_t(y) * canvas.width + x] = 1;
  undo.record(canvas, TileUndo::tilesOf(canvas, mask, r));
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) std::fill_n(canvas.at(x, y), 4, value);
}

TEST(TileUndo, RestoresTheExactPixelsActionByAction) {
  TileUndo undo;
  Image canvas = noise(200, 150);  // tiles of 64: the last column and row are partial
  const Image start = canvas;
  act(undo, canvas, {10, 10, 100, 30}, 1);
  const Image afterFirst = canvas;
  act(undo, canvas, {150, 100, 50, 50}, 2);
  EXPECT_EQ(undo.undo(canvas), (ImageRegion{128, 64, 72, 86}));
  EXPECT_EQ(canvas.pixels, afterFirst.pixels);
  EXPECT_FALSE(undo.undo(canvas).empty());
  EXPECT_EQ(canvas.pixels, start.pixels);
  EXPECT_TRUE(undo.undo(canvas).empty());  // nothing more
}

TEST(TileUndo, KeepsOnlyTheTilesAnActionTouched) {
  Image canvas = noise(256, 256);
  std::vector<std::uint8_t> mask(std::size_t(256) * 256, 0);
  mask[std::size_t(70) * 256 + 5] = 1;     // tile (0, 1)
  mask[std::size_t(200) * 256 + 250] = 1;  // tile (3, 3)
  EXPECT_EQ(TileUndo::tilesOf(canvas, mask, {0, 0, 256, 256}), (std::vector<int>{4, 15}));
}

TEST(TileUndo, ForgetsTheOldestBeyondTwentyActions) {
  Image canvas = noise(64, 64);
  TileUndo undo;
  for (int i = 0; i < 25; ++i) act(undo, canvas, {0, 0, 8, 8}, std::uint8_t(i));
  EXPECT_EQ(undo.size(), TileUndo::kActions);
  for (std::size_t i = 0; i < TileUndo::kActions; ++i) EXPECT_FALSE(undo.undo(canvas).empty());
  EXPECT_EQ(canvas.at(0, 0)[0], 4);  // as the fifth action left it: the first five are gone
  EXPECT_TRUE(undo.undo(canvas).empty());
}

}  // namespace
}  // namespace lawh
