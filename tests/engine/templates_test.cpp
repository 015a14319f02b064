/*
 * Checks that a template registered as a recipe function can be instantiated into a running scene,
 * and that the suffix marking clones is added and stripped correctly. The fixture starts a
 * headless engine on a small scene and registers one recipe. The tests then instantiate it at the
 * root or under a parent and inspect the result, stepping the engine where a component callback
 * has to run.
 */
#include "engine/templates.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace lawh {
namespace {

class Balloon : public Component {
 public:
  int starts = 0;
  void start() override { ++starts; }
};

class TemplatesTest : public ::testing::Test {
 protected:
  TemplatesTest() {
    run.engine().registerScene("S", [](Scene& s) { s.create("Holder"); });
    run.start("S");
    // The recipe names its root plain "Balloon", so the suffix the tests expect on a clone comes
    // from instantiate, not from here.
    run.engine().templates().add("Balloon", [](Scene& scene, Object* parent) -> Object& {
      Object& root = scene.create("Balloon", parent);
      root.add<Balloon>();
      root.addChild("txt");
      return root;
    });
  }
  Templates& templates() { return run.engine().templates(); }
  Scene& scene() { return run.engine().activeScene(); }
  HeadlessRunner run;
};

TEST_F(TemplatesTest, ACloneIsBuiltByItsRecipeAndNamedWithTheCloneSuffix) {
  Object* clone = templates().instantiate("Balloon", scene());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name(), "Balloon(Clone)");
  EXPECT_EQ(clone->parent(), nullptr);
  EXPECT_NE(clone->find("txt"), nullptr) << "children keep their names";
  ASSERT_NE(clone->get<Balloon>(), nullptr);
  // The component's start has run once by the end of this first frame.
  run.step();
  EXPECT_EQ(clone->get<Balloon>()->starts, 1);
}

TEST_F(TemplatesTest, AClonePlacedUnderAParentIsItsLastChild) {
  Object& holder = *run.find("Holder");
  holder.addChild("First");
  Object* clone = templates().instantiate("Balloon", scene(), &holder);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->parent(), &holder);
  // "First" already holds index 0, so a clone appended last sits at index 1.
  EXPECT_EQ(holder.child(1), clone);
  EXPECT_EQ(holder.childrenNamedLike("Balloon").size(), 1u);
}

TEST_F(TemplatesTest, EveryCloneIsANewObject) {
  Object* a = templates().instantiate("Balloon", scene());
  Object* b = templates().instantiate("Balloon", scene());
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name(), b->name());
}

TEST_F(TemplatesTest, AnUnknownTemplateGivesNothingAndOneLogLine) {
  EXPECT_FALSE(templates().has("Rocket"));
  EXPECT_TRUE(templates().has("Balloon"));
  EXPECT_EQ(templates().instantiate("Rocket", scene()), nullptr);
  EXPECT_TRUE(run.engine().log().contains("unknown template 'Rocket'"));
}

TEST(CloneSuffix, IsStrippedOnceFromTheEndOnly) {
  struct Case {
    const char* name;
    const char* stripped;
  };
  // At most one suffix goes, and only from the end: "A(Clone)(Clone)" keeps its inner one,
  // "(Clone)B" is untouched, and a bare "(Clone)" becomes empty.
  for (Case c : {Case{"Page3(Clone)", "Page3"}, Case{"Page3", "Page3"}, Case{"(Clone)", ""},
                 Case{"A(Clone)(Clone)", "A(Clone)"}, Case{"(Clone)B", "(Clone)B"}, Case{"Clone", "Clone"},
                 Case{"", ""}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(stripCloneSuffix(c.name), c.stripped);
  }
  EXPECT_EQ(Object::kCloneSuffix, "(Clone)");
}

}  // namespace
}  // namespace lawh
