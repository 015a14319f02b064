#pragma once

// The app's window (SDL2) and its event pump.
//
//   auto window = SdlWindow::open({}, &error);     // null (and `error` says why) without a display
//   engine.setScreenSize(window->width(), window->height());
//   engine.addInputSource(SdlWindow::inputSource(window, engine));
//   engine.setRenderer(SdlRenderer::forWindow(window));
//   while (!window->closeRequested()) engine.runFrame(dt);
//
// Events become the engine's input (screen pixels, origin bottom-left, y up): fingers as touches (ids
// from 0, reused once lifted), the left mouse button and the mouse's motion as the mouse, Escape and the
// Android back key as Key::Back, typed text as Text. SDL's own mouse events made from fingers are
// dropped: the engine turns the first finger into the pointer itself. F11 switches full screen; resizing
// and closing are kept here (width(), height(), closeRequested()).
//
// Ownership: the window is shared by the renderer that draws into it and the input source that pumps
// it; it closes when both have let go. One window per process; main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace lawh {

class Engine;
class Input;
class InputSource;
struct InputEvent;

// Rows [top, bottom) of a frame, counted from its top.
struct RowRange {
  int top = 0, bottom = 0;
};

struct WindowOptions {
  std::string title = "Lawh";
  int width = 1280, height = 720;  // pixels; landscape
  bool fullscreen = false;
};

class SdlWindow {
 public:
  // Opens a resizable window; null with `error` set when no video device opens.
  static std::shared_ptr<SdlWindow> open(const WindowOptions& options = {}, std::string* error = nullptr);
  // Pumps the window's events into `input` every frame and keeps the engine's screen size equal to the
  // window's, before the frame uses either.
  static std::unique_ptr<InputSource> inputSource(std::shared_ptr<SdlWindow> window, Engine& engine);

  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Takes every pending SDL event; those meant for the app go to `input`.
  void pumpEvents(Input& input);
  // Copies `frame` (scaled when the sizes differ) onto the window and shows it.
  void present(SDL_Surface* frame);
  // The same, when only the rows `changed` differ from the frame presented last: only they are copied
  // and shown (nothing, when none changed). All of it is shown again when the window cannot be sure
  // what it holds: a frame of another surface or size, a scaled frame, or a window event since the last
  // present (exposed, resized, restored...).
  void presentChanged(SDL_Surface* frame, std::span<const RowRange> changed);

  int width() const { return width_; }  // pixels
  int height() const { return height_; }
  bool closeRequested() const { return closeRequested_; }
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);
  // Asks for typed text (on phones: shows the keyboard) or stops.
  void setTextInput(bool on);
  SDL_Window* handle() const { return window_; }

 private:
  explicit SdlWindow(SDL_Window* window);
  void dispatch(const SDL_Event& e, Input& input);
  bool translate(const SDL_Event& e, InputEvent& out);
  int fingerId(std::int64_t sdlFinger, bool down);

  SDL_Window* window_;
  int width_ = 0, height_ = 0;
  bool closeRequested_ = false;
  bool fullscreen_ = false;
  std::map<std::int64_t, int> fingers_;  // SDL finger -> engine finger id
  // What the window shows: the frame presented last, on which window surface; nothing known after a
  // window event.
  const SDL_Surface* shownFrame_ = nullptr;
  const SDL_Surface* shownOn_ = nullptr;
  int shownWidth_ = 0, shownHeight_ = 0;
  bool shownKnown_ = false;
};

}  // namespace lawh
