#pragma once

// The curved, wrapping track of a circular list, in canvas units about the list's centre. Boxes move
// along one axis (x for a horizontal track, y for a vertical one); the other coordinate follows a
// cosine curve, and boxes grow towards the middle. A box leaving past one end re-enters at the other,
// so N boxes always fill the track.

#include "engine/math.h"

namespace lawh {

enum class Alignment { VERTICAL = 0, HORIZONTAL = 1 };

struct CircularTrack {
  Alignment alignment = Alignment::VERTICAL;
  Vec2 unit;        // spacing of two boxes: a third of half the canvas
  Vec2 lowerBound;  // the far ends of the track
  Vec2 upperBound;
  Vec2 shiftBound;  // how far inside an end a box wraps
  Vec2 curveDepth;  // half canvas times the curve strength
  float positionAdjust = -0.5f;
  float scaleFactor = 0.2f;  // extra scale of the middle box
  int boxCount = 1;

  // The track for `boxCount` boxes on a canvas of `canvasSize` units, `distanceFactor` boxes per half
  // canvas, the curve `curveStrength` of half the canvas deep.
  static CircularTrack forCanvas(Vec2 canvasSize, int boxCount, Alignment alignment, float distanceFactor = 3,
                                 float curveStrength = 0.2f, float positionAdjust = -0.5f,
                                 float scaleFactor = 0.2f);

  // The position's coordinate along the track, and a vector holding only that coordinate.
  float along(Vec2 p) const { return alignment == Alignment::HORIZONTAL ? p.x : p.y; }
  Vec2 alongOnly(Vec2 p) const { return alignment == Alignment::HORIZONTAL ? Vec2{p.x, 0} : Vec2{0, p.y}; }

  // Where box `id` (0..boxCount-1) starts, on the curve.
  Vec2 initialPosition(int id) const;
  // Moves a position that left past an end back in at the other, then puts it on the curve.
  Vec2 wrap(Vec2 p) const;
  // The position with its across coordinate on the curve.
  Vec2 onCurve(Vec2 p) const;
  // Scale factor of a box at `p`: 1 at the ends, 1 + scaleFactor in the middle.
  float scaleAt(Vec2 p) const;
};

}  // namespace lawh
