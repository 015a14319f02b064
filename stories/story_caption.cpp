/*
 * Looks up the playing narration clip each frame and rewrites the caption only when its line
 * changes.
 */
#include "stories/story_caption.h"

#include "engine/audio_source.h"
#include "engine/controls/text.h"
#include "engine/object.h"
#include "platform/arabic_display.h"
#include "shell/sound_manager.h"

namespace lawh {

const std::string* StoryCaption::lineNow() const {
  AudioSource* voice = SoundManager::Instance(engine()).channel(SoundChannel::VoiceOver);
  // No channel, silence and no clip all count as no line, as does a clip name missing from Lines.
  if (!voice || !voice->isPlaying() || !voice->clip()) return nullptr;
  auto line = Lines.find(voice->clip()->name());
  return line == Lines.end() ? nullptr : &line->second;
}

void StoryCaption::update() {
  if (!Caption) return;
  const std::string* line = lineNow();
  std::string now = line ? *line : std::string();
  // Comparing with the last text avoids laying out the Arabic and switching the panel every frame.
  if (now == shown_) return;
  shown_ = now;
  showArabic(*Caption, shown_);
  if (Object* panel = Caption->object().parent()) panel->setActive(!shown_.empty());
}

}  // namespace lawh
