/*
 * Opens the SDL window, turns its events into engine input and copies finished frames onto it.
 * Each feed() drains SDL's queue through dispatch(), which keeps closing, resizing and F11 for the
 * window and offers the rest to translate(); what that accepts is pushed to Input. For output,
 * presentChanged() copies only changed rows while the shown... fields still describe the window's
 * surface, and otherwise falls back to present(). The two directions meet in shownKnown_: a window
 * event clears it, and an unscaled present() sets it again.
 */
#include "platform/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/soft_keyboard.h"
#endif

namespace lawh {

namespace {

// Shares ownership of the window but holds the engine by reference, so the engine must outlive it.
class WindowInput : public InputSource {
 public:
  WindowInput(std::shared_ptr<SdlWindow> window, Engine& engine)
      : window_(std::move(window)), engine_(engine) {}
  void feed(Input& input, std::int64_t) override {
    window_->pumpEvents(input);
    // Compared after pumping, so a resize taken from the queue just now already counts in this
    // frame.
    if (engine_.screenWidth() != window_->width() || engine_.screenHeight() != window_->height())
      engine_.setScreenSize(window_->width(), window_->height());
  }

 private:
  std::shared_ptr<SdlWindow> window_;
  Engine& engine_;
};

// Several physical keys may give one Key. For a key without a match it returns false and leaves
// `key` as it was.
bool keyOf(SDL_Scancode code, Key& key) {
  switch (code) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      key = Key::Back;
      return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      key = Key::Return;
      return true;
    case SDL_SCANCODE_BACKSPACE:
      key = Key::Backspace;
      return true;
    case SDL_SCANCODE_LEFT:
      key = Key::Left;
      return true;
    case SDL_SCANCODE_RIGHT:
      key = Key::Right;
      return true;
    case SDL_SCANCODE_UP:
      key = Key::Up;
      return true;
    case SDL_SCANCODE_DOWN:
      key = Key::Down;
      return true;
    case SDL_SCANCODE_SPACE:
      key = Key::Space;
      return true;
    case SDL_SCANCODE_TAB:
      key = Key::Tab;
      return true;
    case SDL_SCANCODE_DELETE:
      key = Key::Delete;
      return true;
    case SDL_SCANCODE_HOME:
      key = Key::Home;
      return true;
    case SDL_SCANCODE_END:
      key = Key::End;
      return true;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      key = Key::Shift;
      return true;
    default:
      return false;
  }
}

// The editing shortcuts: Ctrl (Cmd on a Mac) with V, C or A.
bool shortcutOf(const SDL_Keysym& keysym, Key& key) {
  // Both masks cover the left and the right modifier key, so either side works.
  if (!(keysym.mod & (KMOD_CTRL | KMOD_GUI))) return false;
  switch (keysym.scancode) {
    case SDL_SCANCODE_V:
      key = Key::Paste;
      return true;
    case SDL_SCANCODE_C:
      key = Key::Copy;
      return true;
    case SDL_SCANCODE_A:
      key = Key::SelectAll;
      return true;
    default:
      return false;
  }
}

}  // namespace

std::shared_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string* error) {
  // Under the offscreen driver or Xvfb an accelerated framebuffer goes through a renderer and is 3-4x
  // slower than the plain one; the environment may still say otherwise.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // Fingers reach the engine as touches; it makes the first one the pointer itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // SDL counts these initialisations, so a successful one needs one SDL_QuitSubSystem: below when
  // the window fails to open, otherwise in the destructor.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("no video device: ") + SDL_GetError();
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
  if (!w) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::shared_ptr<SdlWindow> window(new SdlWindow(w));
  window->fullscreen_ = options.fullscreen;
  return window;
}

std::unique_ptr<InputSource> SdlWindow::inputSource(std::shared_ptr<SdlWindow> window, Engine& engine) {
  return std::make_unique<WindowInput>(std::move(window), engine);
}

SdlWindow::SdlWindow(SDL_Window* window) : window_(window) {
  SDL_GetWindowSize(window_, &width_, &height_);
}

SdlWindow::~SdlWindow() {
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::pumpEvents(Input& input) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) dispatch(e, input);
}

void SdlWindow::dispatch(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      return;
    case SDL_WINDOWEVENT:
      shownKnown_ = false;  // exposed, resized, restored...: the window may have lost what it showed
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SDL_GetWindowSize(window_, &width_, &height_);
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
      return;
    case SDL_KEYDOWN:
      // Only the first press toggles. Repeats of a held F11 go on to translate(), which has no Key
      // for it and drops them, so the mode does not flicker.
      if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
        setFullscreen(!fullscreen_);
        return;
      }
      break;
    default:
      break;
  }
  InputEvent out;
  if (translate(e, out)) input.pushEvent(out);
}

// Fills `out` and returns true only for events the engine should see. On false `out` may be partly
// filled and must not be used.
bool SdlWindow::translate(const SDL_Event& e, InputEvent& out) {
  using T = InputEvent::Type;
  const float w = float(width_), h = float(height_);
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      out.type = e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
      // SDL's y runs down from 0, the engine's runs up: in a window 720 high, y = 0 becomes 719
      // and y = 719 becomes 0.
      out.position = {float(e.button.x), h - 1 - float(e.button.y)};
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      out.type = T::MouseMove;
      out.position = {float(e.motion.x), h - 1 - float(e.motion.y)};
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // Finger positions are fractions of the window, from its top-left corner.
      out.type =
          e.type == SDL_FINGERDOWN ? T::TouchDown : (e.type == SDL_FINGERUP ? T::TouchUp : T::TouchMove);
      out.id = fingerId(std::int64_t(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
      // Erased only after the id was looked up, so the TouchUp still carries the finger's id while
      // the number becomes free for the next finger.
      if (e.type == SDL_FINGERUP) fingers_.erase(std::int64_t(e.tfinger.fingerId));
      if (out.id < 0) return false;
      out.position = {e.tfinger.x * w, (1 - e.tfinger.y) * h};
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Shortcuts are tried first, and other keys held with Ctrl fall through to keyOf():
      // Ctrl+Left is still Left. A plain V matches neither and reaches the engine only as typed
      // text.
      if (!shortcutOf(e.key.keysym, out.key) && !keyOf(e.key.keysym.scancode, out.key)) return false;
      // Holding Back gives a single KeyDown, while other keys such as Backspace keep repeating.
      if (out.key == Key::Back && e.key.repeat) return false;
      out.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
      return true;
    case SDL_TEXTINPUT:
      out.type = T::Text;
      out.text = e.text.text;
      return true;
    default:
      return false;
  }
}

// Gives a new finger the lowest id not in use. With ids 0 and 1 down and 0 lifted, the next finger
// gets 0 again while the other keeps 1.
int SdlWindow::fingerId(std::int64_t sdlFinger, bool down) {
  if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
  if (!down) return -1;  // a finger that went down before the window saw it
  std::set<int> taken;
  for (const auto& [finger, id] : fingers_) taken.insert(id);
  int id = 0;
  while (taken.count(id)) ++id;
  fingers_[sdlFinger] = id;
  return id;
}

void SdlWindow::present(SDL_Surface* frame) {
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (!screen || !frame) return;
  const bool sameSize = screen->w == frame->w && screen->h == frame->h;
  if (sameSize)
    SDL_BlitSurface(frame, nullptr, screen, nullptr);
  else
    SDL_BlitScaled(frame, nullptr, screen, nullptr);
  SDL_UpdateWindowSurface(window_);
  // After a scaled copy the frame's rows no longer match the window's rows, so the next
  // presentChanged() has to show everything again.
  shownKnown_ = sameSize;
  shownFrame_ = frame, shownOn_ = screen;
  shownWidth_ = frame->w, shownHeight_ = frame->h;
}

void SdlWindow::presentChanged(SDL_Surface* frame, std::span<const RowRange> changed) {
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (!screen || !frame) return;
  // The sizes are compared besides the pointers because a new surface may get the address of a
  // freed one.
  if (!shownKnown_ || frame != shownFrame_ || screen != shownOn_ || frame->w != shownWidth_ ||
      frame->h != shownHeight_ || screen->w != frame->w || screen->h != frame->h)
    return present(frame);
  std::vector<SDL_Rect> rows;
  for (const RowRange& r : changed) {
    // Ranges are cut to the frame: rows 704 to 768 of a frame 720 high become 704 to 720. Ranges
    // left empty are dropped.
    const int top = std::max(r.top, 0), bottom = std::min(r.bottom, frame->h);
    if (top < bottom) rows.push_back({0, top, frame->w, bottom - top});
  }
  if (rows.empty()) return;
  for (SDL_Rect r : rows) {
    SDL_Rect to = r;  // SDL may clip the rectangles it is given
    SDL_BlitSurface(frame, &r, screen, &to);
  }
  SDL_UpdateWindowSurfaceRects(window_, rows.data(), int(rows.size()));
}

void SdlWindow::setFullscreen(bool on) {
  // fullscreen_ follows only a change SDL accepted. The size is read back at once, so width() and
  // height() need not wait for the size event.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
  SDL_GetWindowSize(window_, &width_, &height_);
}

void SdlWindow::setTextInput(bool on) {
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
#ifdef __EMSCRIPTEN__
  // SDL's browser backend has no text field of its own, so a tablet would show no keyboard.
  showSoftKeyboard(on);
#endif
}

}  // namespace lawh
