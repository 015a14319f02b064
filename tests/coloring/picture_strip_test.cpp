// The strip of picture sprites: pages of five, right to left, and only the page in the middle can be
// seen and touched.
#include "coloring/picture_strip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coloring/open_level.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"

namespace lawh {
namespace {

constexpr int kPictures = 29;

struct Strip : ::testing::Test {
  Strip() {
    run.engine().registerScene("Strip", [](Scene& s) {
      s.create("Main Camera").add<Camera>();
      Object& strip = s.create("Strip");
      for (int n = 1; n <= kPictures; ++n) {
        Object& picture = strip.addChild(std::to_string(n));
        picture.add<SpriteRenderer>();
        picture.add<BoxCollider2D>();
        picture.add<OpenLevel>();
      }
      strip.add<PictureStrip>();  // spacing 2, five to a page
    });
    run.start("Strip");
    run.step();  // the strip lays its pictures out, then they see where they are
  }
  PictureStrip& strip() { return *run.find("Strip")->get<PictureStrip>(); }
  // The pictures that can be seen and touched, right to left.
  std::vector<std::string> shown() {
    std::vector<std::string> names;
    for (const auto& p : run.find("Strip")->children())
      if (p->get<SpriteRenderer>()->enabled() && p->get<BoxCollider2D>()->enabled())
        names.push_back(p->name());
    return names;
  }
  HeadlessRunner run;
};

TEST_F(Strip, StartsWithTheFirstFivePicturesInTheMiddleFromRightToLeft) {
  EXPECT_FLOAT_EQ(run.find("1")->position().x, 4);
  EXPECT_FLOAT_EQ(run.find("3")->position().x, 0);
  EXPECT_FLOAT_EQ(run.find("5")->position().x, -4);
  EXPECT_EQ(shown(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(Strip, PagesFiveAtATimeAndStopsAtEitherEndWithAFullPage) {
  struct Step {
    bool left;
    int first;
    float x;
    std::vector<std::string> shown;
  } steps[] = {
      {false, 0, 0, {"1", "2", "3", "4", "5"}},  // already at the first page
      {true, 5, 10, {"6", "7", "8", "9", "10"}},      {true, 10, 20, {"11", "12", "13", "14", "15"}},
      {true, 15, 30, {"16", "17", "18", "19", "20"}}, {true, 20, 40, {"21", "22", "23", "24", "25"}},
      {true, 24, 48, {"25", "26", "27", "28", "29"}},  // the last page ends at the last picture
      {true, 24, 48, {"25", "26", "27", "28", "29"}}, {false, 20, 40, {"21", "22", "23", "24", "25"}},
  };
  for (const Step& s : steps) {
    s.left ? strip().Left() : strip().Right();
    EXPECT_EQ(strip().firstShown(), s.first);
    run.stepSeconds(PictureStrip::kPageSeconds);
    run.step();  // the pictures see where they ended up
    EXPECT_FLOAT_EQ(run.find("Strip")->localPosition().x, s.x) << s.first;
    EXPECT_EQ(shown(), s.shown) << s.first;
  }
}

TEST_F(Strip, APressDuringTheMoveGoesOnFromWhereThatMoveWasHeaded) {
  strip().Left();
  run.step(3);
  strip().Left();
  run.stepSeconds(PictureStrip::kPageSeconds);
  EXPECT_FLOAT_EQ(run.find("Strip")->localPosition().x, 20);
}

}  // namespace
}  // namespace lawh
