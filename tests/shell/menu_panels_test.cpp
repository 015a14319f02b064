// The small menus: the web links, the strip arrows and the two sliding panels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app_services.h"
#include "engine/controls/image.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui.h"
#include "shell/animated_side_panel.h"
#include "shell/menu_strip_arrow.h"
#include "shell/panel_position.h"
#include "shell/two_state_sliding_panel.h"
#include "shell/web_links.h"

namespace lawh {
namespace {

struct Screen {
  Screen() {
    run.engine().registerScene("Menu", [](Scene&) {});
    run.start("Menu");
  }
  Object& make(const std::string& name) { return run.engine().activeScene().create(name); }
  // The cast to a reference throws std::bad_cast if the engine does not run on the headless
  // services, so a wrong setup fails here instead of reporting an empty list.
  const std::vector<std::string>& opened() {
    return dynamic_cast<HeadlessAppServices&>(run.engine().app()).openedUrls();
  }
  HeadlessRunner run;
};

// The values fill the fields of WebPages in their declared order, so reordering those fields would
// break the cases below. The addresses all differ, so a link that opens the wrong page is noticed.
WebPages pages() {
  return {"https://a.example/",        "https://a.example/fb",  "https://a.example/ig",
          "https://store.example/app", "https://a.example/faq", "https://a.example/yt",
          "http://a.example/privacy"};
}

struct LinkCase {
  void (WebLinks::*open)();
  const char* url;
};

class WebLinksOpen : public testing::TestWithParam<LinkCase> {};

TEST_P(WebLinksOpen, EachOpensItsPage) {
  Screen s;
  auto& links = s.make("Links").add<WebLinks>();
  links.pages = pages();
  (links.*GetParam().open)();
  EXPECT_EQ(s.opened(), std::vector<std::string>{GetParam().url});
}

// Eight links share seven pages: terms opens the same page as moreask.
INSTANTIATE_TEST_SUITE_P(Pages, WebLinksOpen,
                         testing::Values(LinkCase{&WebLinks::web, "https://a.example/"},
                                         LinkCase{&WebLinks::facebook, "https://a.example/fb"},
                                         LinkCase{&WebLinks::instgram, "https://a.example/ig"},
                                         LinkCase{&WebLinks::playstore, "https://store.example/app"},
                                         LinkCase{&WebLinks::moreask, "https://a.example/faq"},
                                         LinkCase{&WebLinks::youtube, "https://a.example/yt"},
                                         LinkCase{&WebLinks::terms, "https://a.example/faq"},
                                         LinkCase{&WebLinks::PrivacyPolicy, "http://a.example/privacy"}));

// Neither a file address nor a script address may reach the app services, whichever link carries
// it. The refusal is silent: the calls return and nothing is opened.
TEST(WebLinks, OpensOnlyWebAddresses) {
  Screen s;
  auto& links = s.make("Links").add<WebLinks>();
  links.pages.webSite = "file:///etc/passwd";
  links.pages.faqPage = "javascript:alert(1)";
  links.web();
  links.moreask();
  EXPECT_TRUE(s.opened().empty());
}

TEST(WebLinks, APageWaitsForTheParentsGate) {
  Screen s;
  auto& links = s.make("Links").add<WebLinks>();
  links.pages = pages();
  std::function<void()> held;
  // The gate receives the opening as a callback and keeps it. Nothing opens during youtube()
  // itself; the page opens when the gate calls back, and a gate that never does so keeps it shut.
  links.askParent = [&held](std::function<void()> open) { held = std::move(open); };
  links.youtube();
  EXPECT_TRUE(s.opened().empty());
  ASSERT_TRUE(held);
  held();
  EXPECT_EQ(s.opened(), std::vector<std::string>{"https://a.example/yt"});
}

struct StripCase {
  float x;
  bool rightArrow;
  // The forward value carries its own sign, 4 for the right arrow and -4 for the left, so a plain
  // step is x + forward.
  float forward, next;
};

class StripArrow : public testing::TestWithParam<StripCase> {};

TEST_P(StripArrow, StepsOrJumpsAtTheEnds) {
  const StripCase c = GetParam();
  EXPECT_FLOAT_EQ(MenuStripArrow::nextStripX(c.x, c.rightArrow, c.forward), c.next);
}

// An end is recognised by the position together with the arrow. At -28 the right arrow jumps to 0
// instead of stepping to -24, while the left arrow steps from there to -32. At 8 the left arrow
// jumps to -20, while the right one steps to 12.
INSTANTIATE_TEST_SUITE_P(Cases, StripArrow,
                         testing::Values(StripCase{-28, true, 4, 0},      // the right end jumps
                                         StripCase{8, false, -4, -20},    // the left end jumps
                                         StripCase{-28, false, -4, -32},  // the other arrow steps
                                         StripCase{8, true, 4, 12}, StripCase{-12, true, 4, -8}));

TEST(StripArrow, PressShrinksReleaseMovesTheStrip) {
  Screen s;
  Object& strip = s.make("Strip");
  strip.setLocalPosition({-28, 3, 5});
  Object& right = s.make("Right");
  right.add<SpriteRenderer>();
  auto& arrow = right.add<MenuStripArrow>();
  arrow.Menu = &strip;
  arrow.Forward = 4;
  arrow.down = std::make_shared<Sprite>();
  arrow.up = std::make_shared<Sprite>();
  arrow.onTouchDown();
  EXPECT_FLOAT_EQ(right.localScale().x, 0.9f);
  EXPECT_EQ(right.get<SpriteRenderer>()->sprite, arrow.down);
  arrow.onTouchUp();
  EXPECT_FLOAT_EQ(right.localScale().x, 1);
  EXPECT_EQ(right.get<SpriteRenderer>()->sprite, arrow.up);
  // The strip moves on release, not on press. From -28 the right arrow jumps to x 0, and y and z
  // become -0.6 and 0 whatever they were, here 3 and 5.
  EXPECT_EQ(strip.localPosition(), (Vec3{0, -0.6f, 0}));
}

// The panel's own x of 500 is the closed place and the target's 100 the open one. The button shows
// what the next click will do: the close sprite while the panel is open, the open sprite while it
// is closed. State and sprite change within the click; the slide needs stepped time.
TEST(TwoStateSlidingPanel, TogglesWithItsButtonAndShowsMxOnFirstUse) {
  Screen s;
  Object& canvas = s.make("Canvas");
  canvas.add<Canvas>();
  Object& panel = canvas.addChild("Panel");
  panel.makeRect().anchoredPosition = {500, 0};
  Object& target = canvas.addChild("Open");
  target.makeRect().anchoredPosition = {100, 0};
  Object& mx = canvas.addChild("Mx");
  mx.setActive(false);
  auto& button = canvas.addChild("Btn").add<UiImage>();
  auto& menu = panel.add<TwoStateSlidingPanel>();
  menu.OpenTransTarget = &target;
  menu.Mx = &mx;
  menu.btn = &button;
  menu.spriteopen = std::make_shared<Sprite>();
  menu.spriteclose = std::make_shared<Sprite>();
  // Lets the panel start while it still stands at its closed place, before the first click moves
  // it.
  s.run.step();

  menu.ClickNewBtn();
  EXPECT_TRUE(menu.open);
  EXPECT_TRUE(mx.activeSelf());
  EXPECT_EQ(button.sprite, menu.spriteclose);
  s.run.stepSeconds(0.6f);
  EXPECT_FLOAT_EQ(panelX(panel), 100);

  menu.ClickNewBtn();
  EXPECT_FALSE(menu.open);
  EXPECT_EQ(button.sprite, menu.spriteopen);
  s.run.stepSeconds(0.6f);
  EXPECT_FLOAT_EQ(panelX(panel), 500);

  menu.ClosetwoMenu();  // already closed: the button keeps its look
  // Null serves as a marker: both sprites of the panel are set, so writing either of them on the
  // second close would replace it.
  button.sprite = nullptr;
  menu.ClosetwoMenu();
  EXPECT_EQ(button.sprite, nullptr);
}

TEST(AnimatedSidePanel, ShowsItsButtonsOnceOutAndHidesThemAtOnce) {
  Screen s;
  Object& panel = s.make("Panel");
  Object& buttons = s.make("BtnPanel");
  buttons.setActive(false);
  auto& side = s.make("Side").add<AnimatedSidePanel>();
  bool animatorOpen = false;
  side.Panel = &panel;
  side.BtnPanel = &buttons;
  side.setAnimatorBool = [&animatorOpen](std::string_view name, bool value) {
    if (name == "open") animatorOpen = value;
  };
  side.OpenPanel();
  EXPECT_TRUE(animatorOpen);
  // The buttons wait for the panel to slide out: still hidden after 0.15 s, shown by 0.21 s.
  // Closing hides them within the call, with no step in between.
  s.run.stepSeconds(0.15f);
  EXPECT_FALSE(buttons.activeSelf());
  s.run.stepSeconds(0.06f);
  EXPECT_TRUE(buttons.activeSelf());
  side.OpenPanel();
  EXPECT_FALSE(animatorOpen);
  EXPECT_FALSE(buttons.activeSelf());
}

// With no animator callback set, the call returns without opening, so the open flag does not claim
// a state that was never shown.
TEST(AnimatedSidePanel, DoesNothingWithoutItsAnimator) {
  Screen s;
  auto& side = s.make("Side").add<AnimatedSidePanel>();
  side.Panel = &s.make("Panel");
  side.OpenPanel();
  EXPECT_FALSE(side.open);
}

}  // namespace
}  // namespace lawh
