#pragma once

// The sound manager's channels by the kind of sound they carry. Every caller picks the channel for
// its kind, so a click never cuts the music and a new voice-over replaces the previous one.

namespace lawh {

enum class SoundChannel {
  Music = 0,        // loops, volume 0.3 at creation: background music (menu 0.5, map 0.35, tracing 0.7)
  Clicks = 1,       // taps and clicks (0.7)
  Effects = 2,      // short effects: swipe, sparkle, menu slide, balloon pop, gallery voices, win jingle
  Voices = 3,       // word and animal voices, camera shutter, story effects
  VoiceOver = 4,    // volume 0.95 at creation: planet names, greetings, tips, picture voice, narration
  DrawingLoop = 5,  // loops: drawing and chalk sounds, second story loop
  Dragging = 6,     // the dragging sound of guided tracing
  Spare = 7,        // no caller
};

constexpr int channelIndex(SoundChannel channel) {
  return static_cast<int>(channel);
}

}  // namespace lawh
