#pragma once

// Filling a region of a colouring page: every pixel connected to the tapped one, of about its colour,
// up to the outline and never across it. The outline is the page's line art (black lines on
// transparent); gaps in it narrower than about twice the closing radius count as closed.
//
// A fill also takes the colour under the soft edge of the lines next to the region, so no pale rim is
// left between colour and line, and then draws the line art again over every pixel it changed.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/image.h"

namespace lawh {

using Rgba = std::array<std::uint8_t, 4>;

// Pixels a fill may not enter: within `closeRadius` pixels (a square) of a line pixel at least half
// opaque. One byte per pixel of `lines`, 1 for the outline.
std::vector<std::uint8_t> outlineBarrier(const Image& lines, int closeRadius);

struct FillPlan {
  std::vector<std::uint8_t> mask;  // 1 for each pixel of the canvas that takes the colour
  ImageRegion bounds;              // holds every such pixel; empty when there is none
};

// The pixels a fill at (x, y) changes: the region of pixels within `tolerance` (the largest channel
// difference) of the tapped pixel's colour, connected to it through such pixels outside the barrier,
// and the barrier pixels within closeRadius + 1 of the region that are not solid line. Empty when the
// tap is on the outline, off the page, or the region already has the colour.
FillPlan planFill(const Image& canvas, const std::vector<std::uint8_t>& barrier, const Image& lines, int x,
                  int y, Rgba colour, int tolerance, int closeRadius);

// Gives every planned pixel the colour, then draws the line art over them.
void applyFill(Image& canvas, const Image& lines, const FillPlan& plan, Rgba colour);

// A fresh page: white with the line art drawn over it.
Image blankPage(const Image& lines);

}  // namespace lawh
