/*
 * Keeps the music source found at start, but takes the mute state from the manager at each tap, so
 * a change made elsewhere is respected.
 */
#include "shell/menu_sound_manager.h"

#include "engine/audio_source.h"
#include "engine/object.h"
#include "shell/sound_manager.h"

namespace lawh {

void MenuSoundManager::start() {
  music_ = SoundManager::Instance(engine()).object().get<AudioSource>();
}

void MenuSoundManager::OnMuteClick() {
  SoundManager& manager = SoundManager::Instance(engine());
  // Read before the flag flips: the images and the source all follow from the old state.
  bool wasMuted = manager.isSoundMuted;
  if (MuteImg) MuteImg->setActive(wasMuted);
  if (UnMuteImg) UnMuteImg->setActive(!wasMuted);
  manager.Set_IsSoundMuted(!wasMuted);
  if (AudioSource* music = music_.get()) music->setMute(!wasMuted);
}

}  // namespace lawh
