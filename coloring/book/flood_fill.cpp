/*
 * Computes and paints flood fills on a page whose size matches its line art. outlineBarrier() runs
 * once per line art; planFill() then only reads and returns a mask with its bounds, so the caller
 * can record the old pixels before applyFill() writes. Masks are row by row, one byte per pixel,
 * at y * width + x.
 */
#include "coloring/book/flood_fill.h"

#include <algorithm>
#include <cstdlib>

namespace lawh {

namespace {

constexpr std::uint8_t kLineAlpha = 128;

// The maximum of `mask` over a square of `radius` around each pixel: a sliding count along the rows,
// then along the columns.
std::vector<std::uint8_t> dilated(const std::vector<std::uint8_t>& mask, int w, int h, int radius) {
  // Slides a window of 2 * radius + 1 along each line, so the cost per pixel doesn't depend on the
  // radius. The input must hold only 0 and 1, as the bytes are summed. With radius 1, 0 0 1 0 0
  // becomes 0 1 1 1 0.
  auto pass = [radius](const std::vector<std::uint8_t>& in, int lines, int length, std::size_t lineStep,
                       std::size_t step) {
    std::vector<std::uint8_t> out(in.size(), 0);
    for (int l = 0; l < lines; ++l) {
      const std::size_t base = std::size_t(l) * lineStep;
      int count = 0;
      // Primes the window with the first `radius` entries; the loop adds entry i + radius itself.
      for (int k = 0; k < std::min(radius, length); ++k) count += in[base + std::size_t(k) * step];
      for (int i = 0; i < length; ++i) {
        if (i + radius < length) count += in[base + std::size_t(i + radius) * step];
        if (i - radius - 1 >= 0) count -= in[base + std::size_t(i - radius - 1) * step];
        out[base + std::size_t(i) * step] = count > 0;
      }
    }
    return out;
  };
  return pass(pass(mask, h, w, std::size_t(w), 1), w, h, 1, std::size_t(w));
}

// Compares each channel alone, alpha included: at tolerance 48, 207 matches 255 and 206 doesn't.
bool near(const std::uint8_t* p, const Rgba& c, int tolerance) {
  for (int i = 0; i < 4; ++i)
    if (std::abs(int(p[i]) - int(c[i])) > tolerance) return false;
  return true;
}

ImageRegion boundsOf(const std::vector<std::uint8_t>& mask, int w, int h) {
  // Starts inside out, so x1 is still -1 when no pixel is set.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (mask[std::size_t(y) * w + x]) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

// Both sides of a gap grow by closeRadius, so radius 2 seals a straight gap of 4 pixels.
std::vector<std::uint8_t> outlineBarrier(const Image& lines, int closeRadius) {
  std::vector<std::uint8_t> solid(std::size_t(lines.width) * lines.height, 0);
  for (int y = 0; y < lines.height; ++y)
    for (int x = 0; x < lines.width; ++x)
      solid[std::size_t(y) * lines.width + x] = lines.at(x, y)[3] >= kLineAlpha;
  return dilated(solid, lines.width, lines.height, closeRadius);
}

FillPlan planFill(const Image& canvas, const std::vector<std::uint8_t>& barrier, const Image& lines, int x,
                  int y, Rgba colour, int tolerance, int closeRadius) {
  const int w = canvas.width, h = canvas.height;
  FillPlan plan;
  // The range tests come first, as they protect the barrier lookup.
  if (x < 0 || y < 0 || x >= w || y >= h || barrier[std::size_t(y) * w + x]) return plan;
  const std::uint8_t* seed = canvas.at(x, y);
  const Rgba seedColour{seed[0], seed[1], seed[2], seed[3]};
  if (seedColour == colour) return plan;

  std::vector<std::uint8_t> region(std::size_t(w) * h, 0);
  std::vector<int> stack{y * w + x};
  // Pixels are marked when pushed, so none enters the stack twice. Each is compared with the seed
  // colour, not its neighbour, so a gradual shade can't carry the fill away.
  region[std::size_t(y) * w + x] = 1;
  while (!stack.empty()) {
    const int at = stack.back();
    stack.pop_back();
    const int px = at % w, py = at / w;
    const int next[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
    for (const auto& n : next) {
      if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
      const std::size_t i = std::size_t(n[1]) * w + n[0];
      if (region[i] || barrier[i] || !near(canvas.at(n[0], n[1]), seedColour, tolerance)) continue;
      region[i] = 1;
      stack.push_back(int(i));
    }
  }
  // The soft edge of the lines beside the region takes the colour too; solid line pixels stay.
  plan.mask = dilated(region, w, h, closeRadius + 1);
  // With radius 2 and a line at x = 10, the region ends at 7 and the wider mask reaches 10. Pixels
  // 8 and 9 are kept as barrier; 10 is kept only if its alpha is below 255. Pixels outside both
  // region and barrier are dropped, so neighbouring colours survive.
  for (std::size_t i = 0; i < plan.mask.size(); ++i)
    if (plan.mask[i] && !region[i] && (!barrier[i] || lines.pixels[i * lines.channels + 3] == 255))
      plan.mask[i] = 0;
  plan.bounds = boundsOf(plan.mask, w, h);
  return plan;
}

void applyFill(Image& canvas, const Image& lines, const FillPlan& plan, Rgba colour) {
  const ImageRegion& b = plan.bounds;
  for (int y = b.y; y < b.y + b.height; ++y)
    for (int x = b.x; x < b.x + b.width; ++x) {
      if (!plan.mask[std::size_t(y) * canvas.width + x]) continue;
      std::uint8_t* p = canvas.at(x, y);
      const std::uint8_t* line = lines.at(x, y);
      const int a = line[3];
      // Lays the line over the new colour, ignoring the old pixel, so repeated fills don't darken
      // edges. Adding 127 rounds: colour 200 under black at alpha 128 gives 25527 / 255 = 100.
      for (int c = 0; c < 3; ++c) p[c] = std::uint8_t((colour[c] * (255 - a) + line[c] * a + 127) / 255);
      p[3] = 255;
    }
}

Image blankPage(const Image& lines) {
  Image page(lines.width, lines.height, 4);
  for (int y = 0; y < lines.height; ++y)
    for (int x = 0; x < lines.width; ++x) {
      std::uint8_t* p = page.at(x, y);
      const std::uint8_t* line = lines.at(x, y);
      const int a = line[3];
      // The same blend as applyFill with white, so erasing a region brings back exactly these
      // pixels.
      for (int c = 0; c < 3; ++c) p[c] = std::uint8_t((255 * (255 - a) + line[c] * a + 127) / 255);
      p[3] = 255;
    }
  return page;
}

}  // namespace lawh
