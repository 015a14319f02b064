/*
 * Drives a clip from a clock: update() adds up time, frameAt() turns it into a frame index, and
 * show() poses the picture when it differs from the one already shown. play() comes first, since
 * it opens the clip and rewinds; the audio source is added with the first sound track and reused
 * afterwards.
 */
#include "platform/video_player.h"

#include <algorithm>
#include <cmath>

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace lawh {

void VideoPlayer::start() {
  if (playOnAwake) play();
}

void VideoPlayer::play() {
  if (!clip) return;
  if (openedClip_ != clip.get()) {
    frames_ = clip->open(object());
    openedClip_ = clip.get();
  }
  playing_ = true;
  paused_ = false;
  time_ = 0;
  frame_ = 0;
  shown_ = -1;
  show(0);
  if (AudioClipPtr track = clip->soundTrack()) {
    if (!sound_) sound_ = &object().add<AudioSource>();
    sound_->setClip(track);
    sound_->setLoop(isLooping);
    sound_->play();
  }
}

void VideoPlayer::pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
  if (sound_) sound_->pause();
}

void VideoPlayer::resume() {
  if (!paused_) return;
  playing_ = true;
  paused_ = false;
  if (sound_) sound_->unpause();
}

void VideoPlayer::stop() {
  playing_ = paused_ = false;
  time_ = 0;
  frame_ = 0;
  if (sound_) sound_->stop();
}

std::int64_t VideoPlayer::frameAt(double seconds) const {
  // The 1e-9 absorbs rounding: at 100 frames per second, 0.29 s gives 28.999999999999996, which
  // floor alone would make frame 28.
  auto index = std::int64_t(std::floor(seconds * clip->frameRate() + 1e-9));
  std::int64_t count = clip->frameCount();
  if (count <= 0) return 0;
  if (isLooping) return index % count;
  return std::min(index, count);
}

void VideoPlayer::update() {
  if (!playing_ || !clip) return;
  time_ += Component::time().unscaledDelta;
  if (isLooping && clip->length() > 0) time_ = std::fmod(time_, clip->length());
  frame_ = frameAt(time_);
  // After a 10-frame clip ends, frame_ is 10 and picture 9 stays.
  show(std::min(frame_, clip->frameCount() - 1));
}

void VideoPlayer::show(std::int64_t index) {
  if (!frames_ || index < 0 || index == shown_) return;
  frames_->show(index);
  shown_ = index;
}

}  // namespace lawh
