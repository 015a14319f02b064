#pragma once

namespace lawh {

class AudioMixer;

// Where the mixer's sound goes: a sound device, or nowhere (headless, no device). The backend owns the
// mixer; components change sources through mixer() on the main thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual AudioMixer& mixer() = 0;
  // Called once per frame with the frame's game time step in seconds. A backend that is not heard moves
  // the sources on by it; a sound device moves them with its own clock and may ignore it.
  virtual void update(double seconds) = 0;
};

}  // namespace lawh
