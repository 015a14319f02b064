// Every screen at the five screen shapes the app is held in, from 4:3 to 21:9: no two controls a child
// can touch lie on each other, none leaves the screen, and the parts that once broke on flat screens
// (the letter map's title, the loading balloons and their letters) stay where they belong.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/controls/selectable.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "scenes/all_scenes.h"
#include "shell/balloon.h"
#include "shell/settings_keys.h"

namespace lawh {
namespace {

struct ScreenSize {
  int width, height;
};

constexpr ScreenSize kSizes[] = {{1024, 768}, {1280, 800}, {1920, 1080}, {2340, 1080}, {2560, 1080}};

std::string nameOf(const testing::TestParamInfo<ScreenSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// The overlap of two rectangles, in square pixels (zero when they only touch).
float overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

std::string pathOf(const Object& o) {
  return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

bool isBalloon(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (p->get<Balloon>()) return true;
  return false;
}

class ScreenLayoutTest : public testing::TestWithParam<ScreenSize> {
 protected:
  ScreenLayoutTest() : run_(options()) { registerAllScenes(run_.engine()); }
  static HeadlessOptions options() {
    HeadlessOptions o;
    o.width = GetParam().width;
    o.height = GetParam().height;
    return o;
  }
  Rect screen() const { return {0, 0, float(GetParam().width), float(GetParam().height)}; }

  // The controls a finger can reach now: interactable, not the floating balloons, and not wholly hidden
  // by a mask (the pictures of a chooser's other pages).
  std::vector<const Selectable*> controls() {
    std::vector<const Selectable*> out;
    run_.engine().forEachComponent([&](Component& c) {
      auto* s = dynamic_cast<const Selectable*>(&c);
      if (s && s->isActiveAndEnabled() && s->interactable && !isBalloon(s->object()) && visibleRect(*s))
        out.push_back(s);
    });
    return out;
  }
  // The part of a control its mask lets show.
  static std::optional<Rect> visibleRect(const Selectable& s) {
    Rect r = screenRect(s.object());
    const std::optional<Rect> clip = uiClipRect(s.object());
    if (!clip) return r;
    const float x0 = std::max(r.x, clip->x), y0 = std::max(r.y, clip->y);
    const float x1 = std::min(r.x + r.width, clip->x + clip->width);
    const float y1 = std::min(r.y + r.height, clip->y + clip->height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
  }
  static bool nested(const Object& a, const Object& b) {
    for (const Object* p = b.parent(); p; p = p->parent())
      if (p == &a) return true;
    for (const Object* p = a.parent(); p; p = p->parent())
      if (p == &b) return true;
    return false;
  }

  // `mustHaveControls`: false for a screen whose buttons the immediate-mode GUI draws (the painter).
  void expectControlsApartAndOnScreen(const char* screenName, bool mustHaveControls = true) {
    const std::vector<const Selectable*> all = controls();
    if (mustHaveControls) {
      ASSERT_FALSE(all.empty()) << screenName;
    }
    const Rect frame = screen();
    for (std::size_t i = 0; i < all.size(); ++i) {
      const Rect r = *visibleRect(*all[i]);
      EXPECT_TRUE(r.x >= frame.x - 0.5f && r.y >= frame.y - 0.5f && r.x + r.width <= frame.width + 0.5f &&
                  r.y + r.height <= frame.height + 0.5f)
          << screenName << ": " << pathOf(all[i]->object()) << " leaves the screen";
      for (std::size_t k = i + 1; k < all.size(); ++k) {
        // A control on a control (a picture's paint button) is one the designer put there.
        if (nested(all[i]->object(), all[k]->object())) continue;
        EXPECT_LE(overlap(r, *visibleRect(*all[k])), 1.0f)
            << screenName << ": " << pathOf(all[i]->object()) << " lies on " << pathOf(all[k]->object());
      }
    }
  }

  void openLevelFive() {
    run_.start("Letter");
    run_.stepSeconds(2.5f);  // the map's refresh and the buttons' pop-in
    run_.tap(screenRect(*run_.find("Level_5")).center());
    run_.stepSeconds(14);  // the fade, the word animation and the entry zoom
  }

  HeadlessRunner run_;
};

TEST_P(ScreenLayoutTest, TheMainMenu) {
  run_.engine().settings().setInt(keys::kSplashLogin, 1);  // a parent has left the welcome screen before
  run_.start("MainMenu");
  run_.stepSeconds(2);
  expectControlsApartAndOnScreen("MainMenu");
}

TEST_P(ScreenLayoutTest, TheLetterMapWithItsTitleClearOfTheLevels) {
  run_.start("Letter");
  run_.stepSeconds(2.5f);
  expectControlsApartAndOnScreen("Letter");
  const Rect title = screenRect(*run_.find("Title"));
  for (int n = 1; n <= 28; ++n)
    EXPECT_LE(overlap(title, screenRect(*run_.find("Level_" + std::to_string(n)))), 1.0f) << "Level_" << n;
}

TEST_P(ScreenLayoutTest, TheNumberMap) {
  run_.start("Number");
  run_.stepSeconds(2.5f);
  expectControlsApartAndOnScreen("Number");
}

// The other screens, each a while after it opened.
TEST_P(ScreenLayoutTest, TheStoryColouringAndGalleryScreens) {
  for (const char* scene : {"StoriesTest", "ColoringMain", "MyLetters", "MyNumbers", "MyPaints"}) {
    run_.start(scene);
    run_.stepSeconds(3);
    expectControlsApartAndOnScreen(scene);
  }
  run_.start("Paint");
  run_.stepSeconds(1);
  expectControlsApartAndOnScreen("Paint", false);
}

TEST_P(ScreenLayoutTest, ATracingLevel) {
  openLevelFive();
  ASSERT_TRUE(run_.find("TracingActivity"));
  expectControlsApartAndOnScreen("Letter level 5");
}

TEST_P(ScreenLayoutTest, TheLoadingBalloonsRiseFromTheBottomEdgeWithTheirLettersInTheirWindows) {
  run_.engine().settings().setInt(keys::kSplashLogin, 1);  // a parent has left the welcome screen before
  run_.start("MainMenu");
  run_.stepSeconds(1);
  run_.tap(run_.toScreen(run_.find("Plane_Letters")->position()));
  run_.stepSeconds(1.5f);
  run_.step(2);
  expectControlsApartAndOnScreen("Loading");
  std::vector<Balloon*> balloons;
  run_.engine().forEachComponent([&](Component& c) {
    if (auto* b = dynamic_cast<Balloon*>(&c)) balloons.push_back(b);
  });
  ASSERT_EQ(balloons.size(), 4u);
  const Rect frame = screen();
  for (int frameNumber = 0; frameNumber < 30 && run_.find("Balloons"); ++frameNumber, run_.step()) {
    for (Balloon* b : balloons) {
      if (!b->isActiveAndEnabled()) continue;
      const Rect r = screenRect(b->object());
      const float perUnit = frame.height / b->area().y;
      // Its y counts from the screen's bottom edge.
      EXPECT_NEAR(r.y, b->position().y * perUnit, 0.5f);
      // Its x counts from the middle, within the screen with its sway (its sides may hang over).
      const float middle = r.x + r.width / 2;
      EXPECT_NEAR(middle - frame.width / 2, b->position().x * perUnit, 0.5f);
      EXPECT_GT(middle, frame.x);
      EXPECT_LT(middle, frame.width);
      const Object* txt = b->object().find("txt");
      if (!txt || !txt->activeSelf()) continue;
      const Rect letter = screenRect(*txt);
      EXPECT_LE(letter.width, r.width * 0.55f) << "the letter keeps to the balloon's window";
      EXPECT_NEAR(letter.x + letter.width / 2, r.x + r.width / 2, 0.5f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FiveShapes, ScreenLayoutTest, testing::ValuesIn(kSizes), nameOf);

}  // namespace
}  // namespace lawh
