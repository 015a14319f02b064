/*
 * Starts and stops the window's text input for a field, turning the field's rectangle upside down
 * for SDL.
 */
#include "platform/sdl_screen_keyboard.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "platform/sdl_window.h"

namespace lawh {

void SdlScreenKeyboard::open(Rect field) {
  // SDL counts from the window's top-left corner.
  SDL_Rect r{int(std::lround(field.x)), int(std::lround(float(window_->height()) - (field.y + field.height))),
             int(std::lround(field.width)), int(std::lround(field.height))};
  // The rectangle is set first, so it is known when text input starts.
  SDL_SetTextInputRect(&r);
  window_->setTextInput(true);
}

void SdlScreenKeyboard::close() {
  window_->setTextInput(false);
}

}  // namespace lawh
