#include "platform/sdl_clipboard.h"

#include <SDL2/SDL.h>

namespace lawh {

std::string SdlClipboard::text() const {
  char* text = SDL_GetClipboardText();  // "" when empty; ours to free
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

void SdlClipboard::setText(const std::string& utf8) {
  SDL_SetClipboardText(utf8.c_str());
}

}  // namespace lawh
