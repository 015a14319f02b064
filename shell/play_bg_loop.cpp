/*
 * Hands the scene's loop clip to the shared sound manager.
 */
#include "shell/play_bg_loop.h"

#include "shell/sound_manager.h"

namespace lawh {

void PlayBGLoop::PlayLoop() {
  SoundManager::Instance(engine()).PlaySound(LoopClip, SoundChannel::Music, kVolume);
}

}  // namespace lawh
