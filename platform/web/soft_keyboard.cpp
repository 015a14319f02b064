#include "platform/web/soft_keyboard.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <cstdint>
#include <string>

#include "platform/text_shaper.h"

// clang-format off
EM_JS(void, lawh_show_soft_keyboard, (int shown), {
  if (Module.lawhSoftKeyboard) Module.lawhSoftKeyboard(!!shown);
});
// clang-format on

namespace {

void pushKey(SDL_EventType type, SDL_Scancode scancode) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  SDL_PushEvent(&e);
}

}  // namespace

// Called by the page: one character (a Unicode code point) typed on the on-screen keyboard. One code
// point per event keeps every event within SDL's fixed text size, as its own keypress path does.
extern "C" EMSCRIPTEN_KEEPALIVE void lawh_soft_keyboard_type(std::uint32_t codePoint) {
  if (codePoint < 0x20 || codePoint == 0x7F || codePoint > 0x10FFFF) return;  // no control characters
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  const std::string text = lawh::utf32ToUtf8(std::u32string(1, char32_t(codePoint)));
  text.copy(e.text.text, text.size());
  SDL_PushEvent(&e);
}

// Called by the page: the on-screen keyboard's delete (backspace) or enter key (return), pressed and let go.
extern "C" EMSCRIPTEN_KEEPALIVE void lawh_soft_keyboard_press(int returnKey) {
  const SDL_Scancode key = returnKey ? SDL_SCANCODE_RETURN : SDL_SCANCODE_BACKSPACE;
  pushKey(SDL_KEYDOWN, key);
  pushKey(SDL_KEYUP, key);
}

namespace lawh {

void showSoftKeyboard(bool shown) {
  lawh_show_soft_keyboard(shown ? 1 : 0);
}

}  // namespace lawh
