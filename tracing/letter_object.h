#pragma once

// The letter objects: one template per level ("Letter_1".."Letter_28", "Number_1".."Number_10"),
// built from the glyph data (assets/glyphs, tracing/glyph_data.h) into the object the tracing engine
// runs on:
//
//   Letter_5                      TracingEngine, PathAuthoring
//     Parts
//       Part_1 .. Part_k          the stroke's line (local space, the glyph's points, densified by the
//                                 engine) and its rig:
//         ObjToMove1              trail; child "Movable" (the stage-one head)
//         ObjToMove2              child "Movable" (figures go under it)
//         SecondMask              trail of the mask animation
//         MovingLineRenderer      reveal line (stage two) / arrows hint (stage three)
//         MovingLineRenderer2     chalk line (stage three)
//         cols, S3cols            touch colliders of stages one-two and three: "Before" (and "After"
//                                 when the stroke has a checkpoint), tagged "Part_" + k / "S3_Part" + k
//         DragImg                 child "Img": the stage-two drag picture
//         CheckPoint              only where the glyph has one
//       TiksPlaces                "Tik_1".. : the tick places, tick 1 first
//     Dots                        "Dot_1".. : each a short line with a child "Mask"
//     New Sprite                  the glyph drawn by the app's Arabic font (the guide picture)
//
// Colliders are laid along the densified polyline: circles of kFingerRadius around every point,
// split at the checkpoint (the point nearest to it belongs to both sides). Each stroke's collider
// groups stand 0.01 units nearer the camera than the previous stroke's, so where a finished stroke's
// colliders overlap the next stroke's start, the current stroke is hit. Tick places and dots stand one
// unit in front of the strokes, so markers are hit before stroke colliders.

#include <string>

#include "tracing/glyph_data.h"

namespace lawh {

class Engine;
class Object;
class Scene;

std::string letterObjectTemplate(GlyphKind kind, int level);

// Builds the letter object of `glyph` under `parent` (or as a scene root), named after its template.
Object& buildLetterObject(Scene& scene, Object* parent, const Glyph& glyph);

// Registers the 38 letter object templates; each reads its glyph file ("glyphs/letter_05.json"...)
// from the engine's resource roots when first built. Idempotent. Also registers the tracing templates.
void registerLetterObjects(Engine& engine);

}  // namespace lawh
