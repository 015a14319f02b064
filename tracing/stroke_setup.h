#pragma once

// The strokes and dots of the tracing engine's glyph: found and prepared when the letter object starts,
// and reset for the theme of each stage entry (materials, the travelling figure and effect, the reveal
// and chalk lines, the trails, the colliders).

#include <string>

#include "engine/ref.h"

namespace lawh {

class LineRenderer;
class Object;
class TracingEngine;
struct StrokeRig;

class StrokeSetup {
 public:
  explicit StrokeSetup(TracingEngine& tracing) : tracing_(tracing) {}

  // Every child "Part..." of "Parts" with a line, densified for the level (tracing/stroke_path.h).
  void setUpStrokes(int selectedLevel);
  // Every line under "Dots": a short vertical bar with the default dot texture.
  void setUpDots();
  void resetStroke(StrokeRig& rig, int stageNum);
  void resetDot(LineRenderer& dot);

 private:
  void setUpStroke(Object& part, int index, int selectedLevel);
  void resetMaterials(StrokeRig& rig);
  void resetHead(StrokeRig& rig);
  void resetTravelEffect(StrokeRig& rig, int stageNum);
  void resetFigure(StrokeRig& rig, int stageNum);
  void resetRevealAndChalk(StrokeRig& rig);
  void switchOffForStart(StrokeRig& rig);
  void resetTrailTextures(StrokeRig& rig, int stageNum);
  void removeLastStageClones(StrokeRig& rig);
  void colliderSidesToStart(StrokeRig& rig);
  void cloneEffect(const Ref<Object>& under, const std::string& name);

  TracingEngine& tracing_;
};

}  // namespace lawh
