// A picture sprite opens the painter on its picture, and only while it stands in the middle.
#include "coloring/open_level.h"

#include <gtest/gtest.h>

#include "engine/collider.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "shell/settings_keys.h"

namespace lawh {
namespace {

// A small scene with one picture sprite, plus a bare "Paint" scene for it to open. The sprite's
// name matters: OpenLevel takes the picture's number from it.
struct Sprites {
  Sprites() {
    run.engine().registerScene("Strip", [](Scene& s) {
      s.create("Main Camera").add<Camera>();
      Object& loading = s.create("Loading");
      // Starts hidden, so finding it active later shows that the touch turned it on.
      loading.setActive(false);
      Object& picture = s.create("12");
      picture.add<SpriteRenderer>();
      picture.add<BoxCollider2D>();
      picture.add<OpenLevel>().Loading = &loading;
    });
    run.engine().registerScene("Paint", [](Scene& s) { s.create("Painter"); });
    run.start("Strip");
  }
  Object& picture() { return *run.find("12"); }
  HeadlessRunner run;
};

TEST(OpenLevel, CanBeTouchedOnlyWithinFourUnitsOfTheMiddle) {
  Sprites t;
  struct Case {
    float x;
    bool on;
  } cases[] = {{0, true}, {-4, true}, {4, true}, {4.1f, false}, {-6, false}};
  // Exactly 4 on either side still counts as the middle, 4.1 does not. A frame has to run after
  // each move, since the collider and the sprite are switched as the scene updates.
  for (const Case& c : cases) {
    t.picture().setPosition({c.x, 0, 0});
    t.run.step();
    EXPECT_EQ(t.picture().get<BoxCollider2D>()->enabled(), c.on) << c.x;
    EXPECT_EQ(t.picture().get<SpriteRenderer>()->enabled(), c.on) << c.x;
  }
}

TEST(OpenLevel, ASpriteNamedTwelveStoresElevenShowsTheLoadingAndOpensThePainter) {
  Sprites t;
  OpenLevel& open = *t.picture().get<OpenLevel>();
  // The touch handlers are called directly, so neither the camera nor the collider plays a part
  // here.
  open.onTouchDown();
  EXPECT_FLOAT_EQ(t.picture().localScale().x, 0.9f);
  open.onTouchUp();
  EXPECT_FLOAT_EQ(t.picture().localScale().x, 1);
  // The name counts from one and the stored choice from zero: "12" gives 12 - 1 = 11.
  EXPECT_EQ(t.run.engine().settings().getInt(keys::kPaintSelected), 11);
  EXPECT_TRUE(t.run.find("Loading")->activeSelf());
  // The scene may take several frames to open, so up to 120 are allowed.
  EXPECT_TRUE(t.run.stepUntil([&] { return t.run.engine().activeSceneName() == "Paint"; }, 120));
}

}  // namespace
}  // namespace lawh
