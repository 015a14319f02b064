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
#include "platform/sdl_renderer.h"

namespace lawh {
namespace {

class SdlWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // never a real window, even when run by hand
    std::string error;
    window_ = SdlWindow::open({}, &error);
    ASSERT_TRUE(window_) << error;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // Hands the events to the window's pump and turns them into this frame's input.
  void frame() {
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
  finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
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
  Uint32 centre = static_cast<Uint32*>(shown->pixels)[300 * shown->pitch / 4 + 400];
  Uint8 r, g, b;
  SDL_GetRGB(centre, shown->format, &r, &g, &b);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 255);
}

}  // namespace
}  // namespace lawh
