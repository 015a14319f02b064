#pragma once

// The finishing animation of stages one and two, chosen by the stage's theme (AnimationType): the
// travelling object runs along every stroke again (MoveObjAfter), several objects of the theme run in
// a row (MoveObjAfterMul), a mask paints the second texture over the glyph (SecondMask), or the stage
// finishes at once (Normal). Also the rolling textures of the themes that roll.

#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"

namespace lawh {

class Object;
class TracingEngine;

class FinishingRuns {
 public:
  explicit FinishingRuns(TracingEngine& tracing) : tracing_(tracing) {}

  // Plays the glyph's voice and starts the stage's finishing animation.
  void startTextureAnimation();
  // After one second: the mask runs along every stroke.
  void startMaskEffect();
  // Stops an effect's particles and switches it off three seconds later.
  void hideParticleAfter(Object& go);
  // Scrolls the textures of a rolling theme, once rolling has started.
  void rollTextures();

  bool isSecondMask() const { return isSecondMask_; }
  void clearSecondMask() { isSecondMask_ = false; }
  int mulObjNumber() const { return mulObjNumber_; }  // which object of a multi-object run moves (from 1)

 private:
  Routine moveObjOnLetterStage2N3();
  Routine moveMulObjsOnLetter();
  Routine hideParticleLater(Ref<Object> go);
  void startStageOneAnimation();
  void startStageTwoAnimation();
  void rollIfRolling();
  // One holder "MulMove" + n per object of the run under every stroke; skeletal: a figure without
  // pictures was among them.
  void buildMultiObjects(const std::vector<std::string>& array, bool& skeletal);

  TracingEngine& tracing_;
  bool isSecondMask_ = false;
  int mulObjNumber_ = 1;
};

}  // namespace lawh
