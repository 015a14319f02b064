#pragma once

// How big a box a UI Text needs, for boxes that grow with their text (speech bubbles, rows of a list):
// the width of its widest line (with a few per cent to spare, since the renderer measures at the
// screen's pixel size) and the height of its lines, in the Text's own units, measured with the
// engine's FontRenderer service (one is provided on first use).

#include "engine/math.h"

namespace lawh {

class Engine;
class Text;

// Lines break at every "\n" and, with maxWidth above 0, where the renderer wraps the Text at that
// width (a little inside it, since the renderer measures at the screen's pixel size); lines stand
// lineSpacing line heights apart; the width is at most maxWidth when that is above 0. Empty text is
// {0, 0}.
Vec2 wrappedTextSize(Engine& engine, const Text& text, float maxWidth);

}  // namespace lawh
