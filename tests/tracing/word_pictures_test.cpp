// The pictures and titles of the word animations, made from colour emoji and the Arabic font.
#include "tracing/word_pictures.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/text_shaper.h"

namespace lawh {
namespace {

// Clones the registered pictures and titles under a holder object and inspects their skeletons,
// textures and text. The templates are registered with the engine before a small scene starts, and
// each clone is then looked up by the child names the word animations rely on, such as the level
// number. Tests that walk through all levels destroy each clone before making the next. Where
// movement matters, the runner steps the engine so that the skeleton can pose its bones.
class WordPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerWordPictures(run.engine());
    run.engine().registerScene("Pictures", [](Scene& s) { s.create("Holder"); });
    run.start("Pictures");
    holder = run.find("Holder");
  }
  Object* clone(const std::string& name) {
    return run.engine().templates().instantiate(name, run.engine().activeScene(), holder);
  }
  // Whether the texture is a drawn picture (many colours), not the one-colour disc that stands in for
  // an emoji the font lacks.
  static bool drawnPicture(const Texture& t) {
    // Each colour is packed into one number, so red 255, green 128, blue 0 becomes 0xFF8000. Only
    // fully opaque pixels count: the half-transparent edge of a plain disc could otherwise pass
    // for many colours.
    std::set<std::uint32_t> colours;
    const Image& img = t.image();
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const std::uint8_t* p = img.at(x, y);
        if (p[3] == 255) colours.insert(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
      }
    return colours.size() > 50;
  }

  HeadlessRunner run;
  Object* holder = nullptr;
};

TEST_F(WordPicturesTest, EveryLetterLevelHasAColourPictureThatPlaysItsAnimation) {
  for (int n = 1; n <= kLetterLevels; ++n) {
    SCOPED_TRACE("letter " + std::to_string(n));
    Object* picture = clone(letterPictureName(n));
    ASSERT_NE(picture, nullptr);
    // The child is looked up by the bare number, so the template's naming is part of what callers
    // depend on.
    Object* skeletonObject = picture->find(std::to_string(n));
    ASSERT_NE(skeletonObject, nullptr) << "a child named with the level number";
    auto* skeleton = skeletonObject->get<SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->animationName(), "animation");
    auto texture = run.engine().resources().load<Texture>(letterPictureName(n));
    ASSERT_TRUE(texture);
    EXPECT_TRUE(drawnPicture(*texture));
    picture->destroy();
  }
  // Checked once after the loop, so a single picture that could not be drawn at any level fails
  // the test.
  EXPECT_FALSE(run.engine().log().contains("cannot draw"));
}

TEST_F(WordPicturesTest, APictureClonedWhereTheWordAnimationPutsItIsCentredOnItsHolder) {
  Object* picture = clone(letterPictureName(12));
  // The art does not sit at the clone's own origin. This offset cancels that, so the picture ends
  // up within half a unit of the holder.
  picture->setLocalPosition({-5.3f, -3.9f, 0});
  run.step();
  Object* art = picture->find("12/root/picture");
  ASSERT_NE(art, nullptr);
  Vec3 at = art->position() - holder->position();
  EXPECT_NEAR(at.x, 0, 0.5f);  // the bounce moves it a little
  EXPECT_NEAR(at.y, 0, 0.5f);
  Vec2 size = art->get<SpriteRenderer>()->sprite->worldSize();
  // The sprite's own size says nothing about how large it appears. Multiplying by the accumulated
  // scale gives the height in the scene, which is what must match the constant.
  EXPECT_NEAR(size.y * art->lossyScale().y, kLetterPictureSize, 0.5f);
}

TEST_F(WordPicturesTest, ThePictureSwaysWhileItsAnimationRunsAndRestsWhenItIsCleared) {
  Object* picture = clone(letterPictureName(1));
  auto* skeleton = picture->find("1")->get<SkeletonAnimation>();
  Object* art = picture->find("1/root/picture");
  // Taken before the first step, so it is the unanimated pose that the last check expects back.
  const Vec3 setup = art->localPosition();
  run.stepSeconds(0.6f);
  EXPECT_GT(art->localPosition().y, setup.y + 0.3f);
  skeleton->setAnimationName("");
  run.step();
  // Clearing the name must restore the pose exactly within one step, not leave the picture where
  // the sway had carried it.
  EXPECT_EQ(art->localPosition(), setup);
}

TEST_F(WordPicturesTest, ANumberPictureHoldsThatManyObjects) {
  for (int n = 1; n <= kNumberLevels; ++n) {
    SCOPED_TRACE("number " + std::to_string(n));
    Object* picture = clone(numberPictureName(n));
    ASSERT_NE(picture, nullptr);
    auto* skeleton = picture->find("Num_" + std::to_string(n))->get<SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    int objects = 0;
    // Bones without a sprite, such as a root, are left out, so the count is of visible objects:
    // the picture for 3 needs exactly three sprite bones.
    for (auto& bone : skeleton->data()->bones)
      if (bone.attachment.kind == SkeletonAttachment::Kind::Sprite) ++objects;
    EXPECT_EQ(objects, n);
    EXPECT_EQ(skeleton->animationName(), "animation");
    picture->destroy();
  }
}

TEST_F(WordPicturesTest, TitlesDrawTheShapedWordOnTheirNamedChild) {
  for (int n : {1, 12, 26}) {
    Object* title = clone(titleName(n));
    ASSERT_NE(title, nullptr);
    Object* child = title->find(kTitleSkeletonChild);
    ASSERT_NE(child, nullptr);
    auto* skeleton = child->get<SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->animationName(), "animation");
    auto* text = child->getInChildren<TextMesh>();
    ASSERT_NE(text, nullptr);
    // The mesh holds the shaped form of the word, with its letters joined for display, so
    // comparing it with the plain word would be wrong.
    EXPECT_EQ(text->text, shapeArabic(letterWord(n)));
  }
  EXPECT_EQ(letterWord(12), "سمكة");
  EXPECT_EQ(letterWord(26), "هرة");
}

TEST_F(WordPicturesTest, TheWordsAreWrittenAsAChildReadsThem) {
  EXPECT_EQ(letterWord(1), "أسد");
  EXPECT_EQ(letterWord(3), "تفاحة");
  EXPECT_EQ(letterWord(9), "ذرة");
  EXPECT_EQ(letterWord(13), "شجرة");
  // Numbers just outside the levels, 0 below and 29 above, give an empty word rather than an error
  // or a neighbour's word.
  EXPECT_EQ(letterWord(0), "");
  EXPECT_EQ(letterWord(29), "");
}

}  // namespace
}  // namespace lawh
