#pragma once

// Video playback: a clip of frames shown at a fixed rate by a VideoPlayer component.
//
// A clip draws its own pictures with the engine's render components (sprites, text meshes) under the
// player's object: open() builds them once and gives back the VideoFrames that pose them for a frame.
// A clip may carry a sound track, which the player plays on an audio source of its object.
//
// Timing: the player advances in update() by the frame's unscaled time (a video runs on the clock, not
// on the game's time scale). frame() is the index of the frame on screen, 0 to frameCount() - 1. When a
// clip that does not loop has shown all its frames, frame() equals frameCount() and the player goes on
// reporting isPlaying() with the last picture held, until stop() (the splash waits for exactly that).

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class AudioSource;
class Object;

// What one player shows of a clip; made by VideoClip::open, owned by the player.
class VideoFrames {
 public:
  virtual ~VideoFrames() = default;
  // Poses the clip's pictures for frame `index` (0 .. frameCount - 1).
  virtual void show(std::int64_t index) = 0;
};

class VideoClip {
 public:
  virtual ~VideoClip() = default;
  virtual std::int64_t frameCount() const = 0;
  virtual double frameRate() const = 0;  // frames per second, > 0
  virtual AudioClipPtr soundTrack() const { return nullptr; }
  // Builds the clip's pictures under `screen` (they are destroyed with it).
  virtual std::unique_ptr<VideoFrames> open(Object& screen) const = 0;

  double length() const { return double(frameCount()) / frameRate(); }  // seconds
};

class VideoPlayer : public Component {
 public:
  // --- editor fields ---
  std::shared_ptr<const VideoClip> clip;  // null: nothing to play
  bool playOnAwake = true;                // starts playing when the scene starts
  bool isLooping = false;

  void play();   // from the first frame
  void pause();  // holds the frame; play() afterwards starts over, resume() continues
  void resume();
  void stop();  // back to the first frame, nothing playing

  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  std::int64_t frame() const { return frame_; }
  std::int64_t frameCount() const { return clip ? clip->frameCount() : 0; }
  double time() const { return time_; }  // seconds since the first frame

  void start() override;
  void update() override;

 private:
  void show(std::int64_t index);
  std::int64_t frameAt(double seconds) const;

  std::unique_ptr<VideoFrames> frames_;
  const VideoClip* openedClip_ = nullptr;  // the clip frames_ were made for
  Ref<AudioSource> sound_;
  bool playing_ = false, paused_ = false;
  double time_ = 0;
  std::int64_t frame_ = 0;
  std::int64_t shown_ = -1;
};

}  // namespace lawh
