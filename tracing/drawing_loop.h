#pragma once

// The drawing loop of stages two and three (channel 5) is heard only while the finger moves: a frame
// whose pointer motion, its two axes summed, is under 0.1 pixel mutes it.

namespace lawh {

class Engine;

void soundDrawingLoopWhileMoving(Engine& engine);

}  // namespace lawh
