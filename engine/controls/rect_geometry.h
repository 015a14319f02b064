#pragma once

// Conversions between screen pixels and the units of a screen-space object's RectTransform, for
// controls that move or size rectangles by what the finger did on screen.

#include "engine/math.h"

namespace lawh {

class Object;

// Screen pixels per unit of `o`'s anchoredPosition and sizeDelta: the canvas scale times the local
// scales of the parents between the canvas and `o`.
Vec2 pixelsPerUnit(const Object& o);
// The size of `o`'s own rectangle in its RectTransform units (before its own scale).
Vec2 rectSize(const Object& o);

}  // namespace lawh
