#pragma once

// The one painter behind every picture the app draws in code: a picture filled pixel by pixel from a
// shader, with the shared helpers of soft-edged shapes. Pictures are straight-alpha RGBA.

#include <functional>

#include "engine/image.h"
#include "engine/math.h"

namespace lawh {

// Gets each pixel centre as (x, y) in units where half the shorter side is 1 (origin at the centre, y up)
// and the size of one pixel in those units; gives the pixel's colour (its alpha: the coverage).
using PixelShader = std::function<Color(float x, float y, float pixel)>;

// A width x height picture (each at least 2 pixels).
Image paintPicture(int width, int height, const PixelShader& shade);

// Coverage of a shape whose signed distance (negative inside) is `distance`, with a one-pixel edge.
inline float coverage(float distance, float pixel) {
  return clamp01(0.5f - distance / pixel);
}

}  // namespace lawh
