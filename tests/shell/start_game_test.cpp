// The sprite button that opens a scene: its pressed look, and the scene it loads on release.
#include "shell/start_game.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene.h"

namespace lawh {
namespace {

// Registers two scenes, presses a sprite button in the first by a simulated touch and releases it.
// The press must change only the button's look and size; the release must bring up the scene named
// in levelName.
TEST(StartGame, ShrinksWithItsDownLookWhilePressedAndOpensItsSceneOnRelease) {
  HeadlessRunner run;
  auto up = std::make_shared<Sprite>(), down = std::make_shared<Sprite>();
  run.engine().registerScene("Game", [](Scene& s) { s.create("GameScreen"); });
  run.engine().registerScene("Title", [&](Scene& s) {
    Object& cam = s.create("Main Camera");
    cam.setLocalPosition({0, 0, -10});
    cam.add<Camera>();
    Object& button = s.create("Play");
    button.add<SpriteRenderer>().sprite = up;
    button.add<BoxCollider2D>().size = {2, 2};
    auto& start = button.add<StartGame>();
    start.levelName = "Game";
    start.up = up;
    start.down = down;
  });
  run.start("Title");
  Object& button = *run.find("Play");
  // The button stands at the world origin, so this is the screen point at the middle of its 2 by 2
  // collider as the camera sees it.
  const Vec2 at = run.toScreen({0, 0, 0});
  run.touchDown(at);
  run.step();
  EXPECT_FLOAT_EQ(button.localScale().x, 0.9f);
  EXPECT_EQ(button.get<SpriteRenderer>()->sprite, down);
  EXPECT_EQ(run.engine().activeSceneName(), "Title");
  run.touchUp(at);
  // The scene changes within this step, so the check after it asks the engine and no longer uses
  // button, which belongs to Title.
  run.step();
  EXPECT_EQ(run.engine().activeSceneName(), "Game");
}

}  // namespace
}  // namespace lawh
