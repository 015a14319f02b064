#pragma once

// The tracing engine's help for a child who waits: after ten seconds without drawing (while the stage
// waits for a touch, not in stage three) the expected marker pulses with a click, or every dot marker
// when a dot is expected, and in stage two the drag picture runs out along the stroke as a hint.

namespace lawh {

class Object;
class TracingEngine;

class IdleHint {
 public:
  explicit IdleHint(TracingEngine& tracing) : tracing_(tracing) {}

  // One frame of the idle timer (TracingState::idleTimer, seconds; drawing resets it).
  void runIdleTimer();

 private:
  void pulseExpectedMarker();
  void pulse(Object& marker, const char* tagUp, const char* tagDown);

  TracingEngine& tracing_;
};

}  // namespace lawh
