#pragma once

// The ends of the tracing engine's strokes and stages: the entry zoom that opens stage one, a finished
// stroke of stages two and three, and a finished stage's progress, praise, celebration, sparkles and
// (after stage three) the win sound, usage event, saved picture and confetti.

#include <string>

#include "engine/math.h"
#include "engine/ref.h"

namespace lawh {

class Object;
class TracingEngine;
struct StrokeRig;

class StageCompletion {
 public:
  explicit StageCompletion(TracingEngine& tracing) : tracing_(tracing) {}

  // Moves the letter to the board (0.6 s) and then asks the controller for stage one.
  void zoomLetter();
  // The common end of a stroke in stages two and three: the drag sound stops, a click, the next stroke
  // becomes current with its `colliders` group on. False once the answer list is used up.
  bool moveToNextStroke(Ref<Object> StrokeRig::*colliders);
  void finishStage();
  void startAfterEffects();
  // A sparkle of `templateName` on every third point of every stroke, one after another, and on each dot.
  void animateParticle(const std::string& templateName);
  // A random praise word, spoken and shown.
  void playGoodSound();
  void playWordVoice();
  void createParticleAt(const std::string& templateName, Vec3 pos, Object& parent);

 private:
  void raiseProgress(int stage);
  void unlockStage(int stage);
  void finishStageThree();
  void dropConfetti();

  TracingEngine& tracing_;
};

}  // namespace lawh
