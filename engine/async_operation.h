#pragma once

namespace lawh {

// Work that finishes over several frames (a web request, a scene load, a file write).
// Frame routines await it; the frame loop polls isDone() once per frame, never blocks on it.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
  // 0 at the start, 1 when done.
  virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

}  // namespace lawh
