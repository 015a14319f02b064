#pragma once

namespace lawh {

// Work that finishes over several frames (a web request, a scene load, a file write).
// Frame routines await it; the frame loop polls isDone() once per frame, never blocks on it, except
// in an engine that runs frame for frame the same (EngineOptions::deterministic): there a routine that
// awaits work done off the frame calls waitUntilDone() and goes on in the same frame.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
  // Blocks until isDone(). Only work that a worker thread finishes by itself overrides it; work that
  // frames advance (a scene load) keeps this one, which returns at once, since blocking would never end.
  virtual void waitUntilDone() const {}
  // 0 at the start, 1 when done.
  virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

}  // namespace lawh
