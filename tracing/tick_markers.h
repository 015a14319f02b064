#pragma once

// The tracing engine's tick and dot markers: their flight from the stage button to their places, the
// spoken instruction that opens drawing once the last one lands, taps (the expected stroke's start
// tick in stage one, dots in every stage), the green or red answer indication, retired ticks, the
// spinning ticks of stage two.
//
// Markers are clones of the stage's tick template under "Tiks", named "tik_" + n for the stroke ticks
// (n from 1, in the order of "Parts/TiksPlaces") and "tikdot_" + n for the dots (numbered on).

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace lawh {

class Object;
class SpriteRenderer;
class TracingEngine;

class TickMarkers {
 public:
  explicit TickMarkers(TracingEngine& tracing) : tracing_(tracing) {}

  // Places the markers of template `templateName` on the next frame.
  void startNow(const std::string& templateName);
  void setTicks(const std::string& templateName);
  void setOneTick(Vec3 pos, const std::string& name, float delay, const std::string& templateName,
                  bool lastOne);
  // The expected markers of the answer list's next entry (nothing once it is used up).
  void expectEntry();
  // A release over a marker.
  void handleClick(const RaycastHit& hit);
  // A held finger over a marker: green on the expected ones, red on another tick.
  void hoverIndication(const RaycastHit& hit);
  // Colours the marker for one second (a wrong one also buzzes and says "try again").
  void answerIndication(SpriteRenderer& rendo, Color col, bool isCorrect);
  void animateSelectedTick(Object& tik);
  // Retires the finished stroke's ticks from the hover indication.
  void disableDots();
  void playTickParticle(Object& go, AudioClipPtr clip);
  // Stage two: the ticks turn while the finger is off.
  void spinTicks();
  // A retired tick (no hover indication).
  bool isDisabled(int n) const;

 private:
  Routine startNowRoutine(std::string templateName);
  Routine moveOnBezier(Ref<Object> obj, Vec3 p1, Vec3 p2, Vec3 p3, float delay);
  Routine animateWidth();
  void markerLanded();
  void playTip();
  void tapDot(Object& marker, int n);
  void colourDot(int n);
  void tapTick(Object& marker);

  TracingEngine& tracing_;
};

}  // namespace lawh
