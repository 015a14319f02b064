#pragma once

// The colouring book's colours: a button per colour, and the eraser. A tap gives the canvas that
// colour (white for the eraser), says the colour's name on the voice-over channel and moves the ring
// `Chosen` over the button, so the child sees which colour is in the brush.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace lawh {

class Button;
class ColoringCanvas;
class Object;

class ColoringPalette : public Component {
 public:
  // --- editor fields ---
  Ref<ColoringCanvas> canvas;
  std::vector<Ref<Button>> buttons;  // one per colour
  std::vector<Color> colours;
  std::vector<AudioClipPtr> voices;
  Ref<Button> eraser;
  AudioClipPtr eraserVoice;
  Ref<Object> Chosen;  // the ring over the chosen button

  // Wires the buttons and chooses colour 0.
  void start() override;
  void choose(int i);
  void chooseEraser();
  // The colour chosen last, -1 for the eraser.
  int chosen() const { return chosen_; }

 private:
  void ringOver(Button* button);

  int chosen_ = 0;
};

}  // namespace lawh
