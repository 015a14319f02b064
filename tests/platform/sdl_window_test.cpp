/*
 * Pushes made-up events into SDL's own queue and checks what the window passes on to the engine
 * and what ends up on the window's surface. The input tests push events and then call frame(), so
 * an event counts only from the next frame() on. The drawing tests either hand surfaces straight
 * to present and presentChanged, or run a headless engine that takes its input and size from the
 * window and draws into it. Pixels are compared as colours, whatever layout each surface has.
 */
#include "platform/sdl_window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "platform/sdl_renderer.h"

namespace lawh {
namespace {

class SdlWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // Must be set before the window opens, as SDL reads it when video starts. The final 0 keeps a
    // value already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // never a real window, even when run by hand
    std::string error;
    window_ = SdlWindow::open({}, &error);
    ASSERT_TRUE(window_) << error;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // Hands the events to the window's pump and turns them into this frame's input.
  void frame() {
    // The pump comes first because beginFrame builds the frame from what has been gathered so far;
    // the other way round, an event would show up a frame late.
    window_->pumpEvents(input_);
    input_.beginFrame();
  }
  static void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    SDL_PushEvent(&e);
  }
  static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  static void key(SDL_Scancode code, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
  }
  // Searches by the engine's touch id, not SDL's finger id, and gives null when no touch has it,
  // so ask again after each frame() and assert before reading.
  const Touch* touch(int id) const {
    for (const Touch& t : input_.touches())
      if (t.fingerId == id) return &t;
    return nullptr;
  }

  std::shared_ptr<SdlWindow> window_;
  Input input_;
};

TEST_F(SdlWindowTest, OpensALandscapeWindowOf1280By720) {
  EXPECT_EQ(window_->width(), 1280);
  EXPECT_EQ(window_->height(), 720);
  EXPECT_FALSE(window_->closeRequested());
}

// SDL counts y downwards from the top row and the engine upwards, so y = 20 in 720 rows becomes
// 720 - 1 - 20 = 699, and y = 0 becomes 719.
TEST_F(SdlWindowTest, TheMouseBecomesThePointerWithTheOriginAtTheBottomLeft) {
  input_.mouseAsTouch = false;
  mouse(SDL_MOUSEBUTTONDOWN, 100, 20);
  frame();
  EXPECT_TRUE(input_.pointerDown());
  EXPECT_EQ(input_.pointerPosition(), (Vec2{100, 699}));
  mouse(SDL_MOUSEMOTION, 110, 0);
  mouse(SDL_MOUSEBUTTONUP, 110, 0);
  frame();
  EXPECT_TRUE(input_.pointerUp());
  EXPECT_EQ(input_.pointerPosition(), (Vec2{110, 719}));
}

TEST_F(SdlWindowTest, FingersBecomeTouchesAndSdlsMouseCopiesOfThemAreDropped) {
  // Finger positions are fractions of the window and scale by its whole size, without the mouse's
  // minus one: 0.5 * 1280 = 640 and (1 - 0.25) * 720 = 540.
  finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
  // SDL marks the mouse events it makes out of touches with SDL_TOUCH_MOUSEID; let through, this
  // one would count the same finger twice.
  mouse(SDL_MOUSEBUTTONDOWN, 640, 180, SDL_TOUCH_MOUSEID);
  frame();
  ASSERT_EQ(input_.touchCount(), 1);
  ASSERT_TRUE(touch(0));
  EXPECT_EQ(touch(0)->position, (Vec2{640, 540}));
  EXPECT_EQ(touch(0)->phase, TouchPhase::Began);
  // The first finger drives the pointer (the engine's own simulation), once.
  EXPECT_TRUE(input_.pointerDown());

  finger(SDL_FINGERDOWN, 78, 0.25f, 0.5f);
  finger(SDL_FINGERMOTION, 77, 0.75f, 0.25f);
  frame();
  ASSERT_TRUE(touch(1));
  EXPECT_EQ(touch(1)->position, (Vec2{320, 360}));
  EXPECT_EQ(touch(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(touch(0)->position, (Vec2{960, 540}));

  // A lifted finger's id goes to the next finger down.
  finger(SDL_FINGERUP, 77, 0.75f, 0.25f);
  // The lift gets a frame of its own, so id 0 is free before finger 79 lands. Finger 78 keeps id
  // 1, which makes the count 2.
  frame();
  finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f);
  frame();
  ASSERT_TRUE(touch(0));
  EXPECT_EQ(touch(0)->phase, TouchPhase::Began);
  EXPECT_EQ(input_.touchCount(), 2);
}

TEST_F(SdlWindowTest, EscapeAndTheAndroidBackKeyAreTheBackKeyAndTypedTextArrives) {
  for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    key(code);
    frame();
    EXPECT_TRUE(input_.keyDown(Key::Back)) << code;
    key(code, SDL_KEYUP);
    frame();
    EXPECT_FALSE(input_.keyHeld(Key::Back));
  }
  key(SDL_SCANCODE_BACKSPACE);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "\xd8\xa8");  // ب
  SDL_PushEvent(&text);
  frame();
  EXPECT_TRUE(input_.keyDown(Key::Backspace));
  EXPECT_EQ(input_.textTyped(), "\xd8\xa8");
}

TEST_F(SdlWindowTest, F11SwitchesFullScreenInsteadOfReachingTheApp) {
  bool before = window_->fullscreen();
  key(SDL_SCANCODE_F11);
  frame();
  EXPECT_TRUE(input_.frameEvents().empty());
  window_->setFullscreen(before);
  EXPECT_EQ(window_->fullscreen(), before);
}

TEST_F(SdlWindowTest, ClosingTheWindowIsKeptForTheLoop) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  frame();
  EXPECT_TRUE(window_->closeRequested());
}

TEST_F(SdlWindowTest, TheEngineTakesTheWindowsSizeAndItsFramesAppearInTheWindow) {
  HeadlessRunner run;
  run.engine().addInputSource(SdlWindow::inputSource(window_, run.engine()));
  run.engine().setRenderer(SdlRenderer::forWindow(window_));
  run.engine().registerScene(
      "Blue", [](Scene& s) { s.create("Camera").add<Camera>().background = Color::rgb255(0, 0, 255); });
  run.start("Blue");
  EXPECT_EQ(run.engine().screenWidth(), 1280);
  EXPECT_EQ(run.engine().screenHeight(), 720);

  SDL_SetWindowSize(window_->handle(), 800, 600);
  run.step();
  EXPECT_EQ(run.engine().screenWidth(), 800);
  EXPECT_EQ(run.engine().screenHeight(), 600);

  SDL_Surface* shown = SDL_GetWindowSurface(window_->handle());
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->w, 800);
  // The pitch is in bytes and a pixel takes four, hence the division: with a pitch of 3200 the
  // index is 300 * 3200 / 4 + 400 = 240400.
  Uint32 centre = static_cast<Uint32*>(shown->pixels)[300 * shown->pitch / 4 + 400];
  Uint8 r, g, b;
  SDL_GetRGB(centre, shown->format, &r, &g, &b);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 255);
}

// --- showing only the rows that changed ---

std::uint32_t rgbAt(SDL_Surface* surface, int x, int y) {
  // SDL_GetRGB undoes the surface's own channel order, so the result is 0xRRGGBB for window and
  // frame alike. The index relies on 32-bit pixels.
  const Uint32 value = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
  Uint8 r, g, b;
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
}

// Every pixel of the window is the frame's.
bool windowShows(SdlWindow& window, SDL_Surface* frame) {
  // Fetched anew on each call because a resize makes an older surface pointer stale. The size
  // check also keeps the loops inside both surfaces.
  SDL_Surface* shown = SDL_GetWindowSurface(window.handle());
  if (!shown || shown->w != frame->w || shown->h != frame->h) return false;
  for (int y = 0; y < frame->h; ++y)
    for (int x = 0; x < frame->w; ++x)
      if (rgbAt(shown, x, y) != rgbAt(frame, x, y)) return false;
  return true;
}

// Owns a frame painted by hand. Its format stores a pixel as 0xRRGGBB, so paintRows can pass its
// colour to SDL_FillRect, which wants a raw pixel value, unmapped. Rows run from top up to, but
// not including, bottom.
struct FrameSurface {
  explicit FrameSurface(int w = 1280, int h = 720)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)) {}
  ~FrameSurface() { SDL_FreeSurface(surface); }
  void paintRows(int top, int bottom, Uint32 rgb) {
    SDL_Rect r{0, top, surface->w, bottom - top};
    SDL_FillRect(surface, &r, rgb);
  }
  SDL_Surface* surface;
};

TEST_F(SdlWindowTest, OnlyTheChangedRowsAreCopiedUntilAWindowEventMakesItShowEverything) {
  FrameSurface drawn;
  drawn.paintRows(0, 720, 0xFF0000);
  window_->present(drawn.surface);
  drawn.paintRows(100, 200, 0x0000FF);
  // These rows really turn green but are left out of the list. Row 450 staying red in the window
  // shows that the list decides what is copied, not a comparison of pixels.
  drawn.paintRows(400, 500, 0x00FF00);
  const RowRange told[] = {{100, 200}};
  window_->presentChanged(drawn.surface, told);
  SDL_Surface* shown = SDL_GetWindowSurface(window_->handle());
  EXPECT_EQ(rgbAt(shown, 640, 150), 0x0000FFu) << "a changed row";
  EXPECT_EQ(rgbAt(shown, 640, 450), 0xFF0000u) << "a row said to be unchanged";

  // An exposed window may have lost its contents, so after this event even an empty list must lead
  // to a full copy, which brings in the green rows.
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(window_->handle());
  SDL_PushEvent(&exposed);
  frame();
  window_->presentChanged(drawn.surface, {});
  EXPECT_TRUE(windowShows(*window_, drawn.surface));
}

// A list of changed rows only means something against the surface shown before. Here the surface
// is a different one, so green must replace red although the list is empty.
TEST_F(SdlWindowTest, AnotherFrameSurfaceIsShownWhole) {
  FrameSurface first, second;
  first.paintRows(0, 720, 0xFF0000);
  second.paintRows(0, 720, 0x00FF00);
  window_->present(first.surface);
  window_->presentChanged(second.surface, {});
  EXPECT_TRUE(windowShows(*window_, second.surface));
}

// A sprite moving over a still picture, so most bands of each frame are kept, and now and then a new
// background, so all are drawn: the window shows every frame exactly, also after it is resized.
TEST_F(SdlWindowTest, TheWindowShowsEveryFrameWhileMostRowsAreKept) {
  HeadlessRunner run;
  run.engine().addInputSource(SdlWindow::inputSource(window_, run.engine()));
  auto owned = SdlRenderer::forWindow(window_);
  // Stays valid after the move below: only the owning pointer changes hands, and the engine then
  // keeps the renderer alive.
  SdlRenderer& renderer = *owned;
  run.engine().setRenderer(std::move(owned));
  Image picture(64, 64, 4);
  // The uneven pattern makes neighbouring rows differ: a row is 256 bytes, and 256 * 7 % 251 = 35,
  // so a stale or shifted row shows up.
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = std::uint8_t(i * 7 % 251);
  auto texture = std::make_shared<Texture>(std::move(picture));
  run.engine().registerScene("Moving", [&](Scene& s) {
    Object& camera = s.create("Camera");
    camera.setLocalPosition({0, 0, -10});
    camera.add<Camera>().orthographicSize = 3.6f;  // 100 pixels a unit at 720 rows
    for (float x : {-4.0f, 4.0f}) {
      Object& o = s.create(x < 0 ? "Mover" : "Still");
      o.setLocalPosition({x, x / 2, 0});
      o.add<SpriteRenderer>().sprite = Sprite::of(texture, 100);
    }
  });
  run.start("Moving");
  for (int i = 0; i < 12; ++i) {
    // Frames 0 to 7 run at the first size and 8 to 11 at the second. New backgrounds come at 3, 7
    // and 11, so both sizes meet one.
    if (i == 8) SDL_SetWindowSize(window_->handle(), 800, 600);
    run.find("Mover")->setLocalPosition({-4.0f + 0.37f * float(i), -2.0f + 0.29f * float(i), 0});
    if (i % 4 == 3) run.find("Camera")->get<Camera>()->background = Color::rgb255(i * 20, 90, 255 - i * 20);
    run.step();
    EXPECT_TRUE(windowShows(*window_, renderer.surface())) << "frame " << i;
  }
  // Without this the test would also pass if every band were drawn again each time.
  EXPECT_GT(renderer.keptBands(), 0);
}

}  // namespace
}  // namespace lawh
