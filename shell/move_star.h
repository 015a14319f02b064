#pragma once

// The letter balloon of the loading screen, for the letters and the numbers activities. It shows a
// character in its child text "txt": a digit 0-8 when "LoadingAnimToPlay" contains "Number" (shown as
// an Arabic-Indic digit), otherwise one of twelve letters, each chosen uniformly; the first 0.5 s after
// it starts. While it may move it sways: angle += 0.05 rad a frame, x = start x + 30 sin(angle), and
// rises by its speed. Its colour tints the balloon and the text; scale in [0.9, 1].
//
// A tap on its Button pops it: the text hides, the pop clip plays (channel 2, 0.7), it stops, shows
// the burst frames 0.018 s each, then goes to y = -6 and rests 0.3 s; then frame 0 again, new random
// attributes, it moves again with a new character, and 0.6 s later it can be popped again (taps
// during the pop are ignored).

#include <string>

#include "shell/balloon.h"

namespace lawh {

class MoveStar : public Balloon {
 public:
  static constexpr float kFirstCharacterDelay = 0.5f;
  static constexpr float kSwayStep = 0.05f;  // radians per frame
  static constexpr float kSwayWidth = 30;    // units
  static constexpr float kAfterPopSeconds = 0.6f;
  static constexpr int kDigitCount = 9;   // 0 to 8
  static const char* const kLetters[12];  // UTF-8

  bool ShowsDigits = false;  // decided at start
  bool CanMove = true;
  float Angle = 0;  // radians

  // The character shown now, as stored (logical order).
  const std::string& character() const { return character_; }
  void Pop();

  void start() override;
  void update() override;

 protected:
  float minScale() const override { return 0.9f; }
  float maxScale() const override { return 1.0f; }
  void tookAttributes(Color color) override;

 private:
  void showCharacter();
  Routine popping();

  std::string character_;
  RoutineHandle pop_;
};

}  // namespace lawh
