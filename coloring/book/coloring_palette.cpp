/*
 * Links the colour buttons to the canvas by index: button, colour and voice i belong together.
 * Each choice updates the brush, the voice and the ring, and the lists may differ in length.
 */
#include "coloring/book/coloring_palette.h"

#include "coloring/book/coloring_canvas.h"
#include "engine/controls/button.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "shell/sound_manager.h"

namespace lawh {

void ColoringPalette::start() {
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (Button* b = buttons[i].get())
      b->onClick.add(*this, [n = int(i)](ColoringPalette& self) { self.choose(n); });
  if (Button* e = eraser.get()) e->onClick.add(*this, &ColoringPalette::chooseEraser);
  // Sets the brush directly instead of calling choose(0), so no colour name is spoken when the
  // scene opens.
  if (ColoringCanvas* c = canvas.get(); c && !colours.empty()) c->useColour(colours[0]);
  ringOver(buttons.empty() ? nullptr : buttons[0].get());
}

void ColoringPalette::choose(int i) {
  // A button beyond the last colour does nothing.
  if (i < 0 || i >= int(colours.size())) return;
  chosen_ = i;
  if (ColoringCanvas* c = canvas.get()) c->useColour(colours[std::size_t(i)]);
  if (i < int(voices.size()))
    SoundManager::Instance(engine()).PlaySound(voices[std::size_t(i)], SoundChannel::VoiceOver, 0.7f);
  ringOver(i < int(buttons.size()) ? buttons[std::size_t(i)].get() : nullptr);
}

void ColoringPalette::chooseEraser() {
  chosen_ = -1;
  if (ColoringCanvas* c = canvas.get()) c->useEraser();
  SoundManager::Instance(engine()).PlaySound(eraserVoice, SoundChannel::VoiceOver, 0.7f);
  ringOver(eraser.get());
}

// Without a button or a rect on either side, the ring stays as it was.
void ColoringPalette::ringOver(Button* button) {
  Object* ring = Chosen.get();
  if (!ring || !button || !ring->rect() || !button->object().rect()) return;
  *ring->rect() = *button->object().rect();
  // The size was just copied from the button, so the growth doesn't build up between taps: an 80
  // wide button gives 100 each time.
  ring->rect()->sizeDelta = ring->rect()->sizeDelta * 1.25f;
  ring->setActive(true);
}

}  // namespace lawh
