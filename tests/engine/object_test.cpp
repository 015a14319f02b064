/*
 * Checks the tree of objects in a scene: values passed down from parents, reparenting, active
 * state, look-ups by path, name, tag and component type, and survival across scene loads. Each
 * case builds a small tree in an empty scene and reads the results straight after the calls,
 * without stepping a frame, so these changes have to take effect at once. The tree owns the
 * objects, and the cases hold plain references and pointers into it.
 */
#include "engine/object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace lawh {
namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Turns look-up results into names so that order and content can be compared in one expectation.
// Every pointer is dereferenced, so the list must not contain null.
std::vector<std::string> names(const std::vector<Object*>& objects) {
  std::vector<std::string> out;
  for (Object* o : objects) out.push_back(o->name());
  return out;
}

// Two empty types that differ only in their type, which is what the component look-ups go by.
class Marker : public Component {};
class OtherMarker : public Component {};

// Starts an empty scene, so the only objects in it are those a case creates. The scene must be
// running before scene() can hand it out.
class ObjectTest : public ::testing::Test {
 protected:
  ObjectTest() {
    run.engine().registerScene("S", [](Scene&) {});
    run.start("S");
  }
  Scene& scene() { return run.engine().activeScene(); }
  HeadlessRunner run;
};

// ---- Transforms ----

TEST_F(ObjectTest, WorldValuesComeFromTheParents) {
  Object& parent = scene().create("Parent");
  parent.setLocalPosition({10, 0, 0});
  parent.setLocalEulerAngles({0, 0, 90});
  parent.setLocalScale({2, 2, 2});
  Object& child = parent.addChild("Child");
  child.setLocalPosition({1, 0, 0});
  child.setLocalEulerAngles({0, 0, 45});
  child.setLocalScale({1, 3, 1});

  expectNear(child.position(), {10, 2, 0});  // (1, 0) turned a quarter and doubled
  // The turns about z add up: 90 + 45 = 135.
  EXPECT_NEAR(child.eulerAngles().z, 135, 1e-3);
  expectNear(child.lossyScale(), {2, 6, 2});
  expectNear(child.right(), {std::cos(135 * kDegToRad), std::sin(135 * kDegToRad), 0});
  expectNear(child.forward(), {0, 0, 1});
  // The round trip goes through uneven scale, two turns and an offset, so the inverse has to undo
  // them in the reverse order.
  expectNear(child.inverseTransformPoint(child.transformPoint({0.5f, -2, 3})), {0.5f, -2, 3});
}

TEST_F(ObjectTest, SettingWorldValuesWritesTheMatchingLocalValues) {
  Object& parent = scene().create("Parent");
  parent.setLocalPosition({0, 5, 0});
  parent.setLocalEulerAngles({0, 90, 0});
  parent.setLocalScale({2, 2, 2});
  Object& child = parent.addChild("Child");
  child.setPosition({4, 5, 0});
  expectNear(child.position(), {4, 5, 0});
  // World (4, 5, 0) less the parent's (0, 5, 0) leaves (4, 0, 0). Undoing the quarter turn about y
  // gives (0, 0, 4), and halving for the parent's scale gives (0, 0, 2).
  expectNear(child.localPosition(), {0, 0, 2});
  child.setEulerAngles({0, 0, 30});
  EXPECT_LT(Quat::angle(child.rotation(), Quat::euler({0, 0, 30})), 1e-2);
}

TEST_F(ObjectTest, ReparentingKeepsLocalValuesOrWorldValuesWhenAsked) {
  Object& from = scene().create("From");
  from.setLocalPosition({1, 1, 0});
  Object& to = scene().create("To");
  to.setLocalPosition({10, 0, 0});
  to.setLocalEulerAngles({0, 0, 90});
  to.setLocalScale({2, 2, 2});

  Object& keepsLocal = from.addChild("KeepsLocal");
  keepsLocal.setLocalPosition({1, 0, 0});
  keepsLocal.setParent(&to);
  expectNear(keepsLocal.localPosition(), {1, 0, 0});
  // The same local (1, 0, 0) now goes through the new parent: doubled, turned up and moved by 10.
  // The object therefore jumps in the world from (2, 1, 0) to (10, 2, 0).
  expectNear(keepsLocal.position(), {10, 2, 0});

  Object& keepsWorld = from.addChild("KeepsWorld");
  keepsWorld.setLocalPosition({1, 0, 0});
  keepsWorld.setLocalScale({4, 4, 4});
  // With true, the local values are rewritten so that the object stays put in the world. Under a
  // parent of scale 2, for instance, a local scale of 2 keeps the world scale at 4.
  keepsWorld.setParent(&to, true);
  expectNear(keepsWorld.position(), {2, 1, 0});
  expectNear(keepsWorld.lossyScale(), {4, 4, 4});
  EXPECT_LT(Quat::angle(keepsWorld.rotation(), Quat{}), 1e-2);
  EXPECT_EQ(keepsWorld.parent(), &to);

  // Without a parent, local and world values are the same, so the kept world position can be read
  // as the local one. The object joins the end of the list of roots.
  keepsWorld.setParent(nullptr, true);
  EXPECT_EQ(keepsWorld.parent(), nullptr);
  expectNear(keepsWorld.localPosition(), {2, 1, 0});
  EXPECT_EQ(scene().roots().back().get(), &keepsWorld);
}

TEST_F(ObjectTest, AnObjectCannotBecomeAChildOfItselfOrOfItsOwnSubtree) {
  Object& a = scene().create("A");
  Object& b = a.addChild("B");
  // Both requests are ignored and the tree stays as it was. A loop of parents would cut the
  // objects off from the roots and leave a walk up the parents without an end.
  a.setParent(&b);
  a.setParent(&a);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
  EXPECT_TRUE(b.isChildOf(a));
  EXPECT_FALSE(a.isChildOf(b));
}

TEST_F(ObjectTest, MovingUnderAnInactiveParentDisablesComponentsAndMovingOutEnablesThem) {
  struct Counter : Component {
    int enables = 0, disables = 0;
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
  };
  Object& hidden = scene().create("Hidden");
  hidden.setActive(false);
  Object& mover = scene().create("Mover");
  auto& counter = mover.add<Counter>();
  mover.setParent(&hidden);
  EXPECT_EQ(counter.disables, 1);
  EXPECT_FALSE(counter.isActiveAndEnabled());
  mover.setParent(nullptr);
  // The first enable came from add() on an active object, the second from leaving the inactive
  // parent. The component's own enabled flag was not changed in between.
  EXPECT_EQ(counter.enables, 2);
  EXPECT_TRUE(counter.isActiveAndEnabled());
}

// ---- Hierarchy and look-ups ----

TEST_F(ObjectTest, SiblingIndicesOrderChildrenAndAreClamped) {
  Object& p = scene().create("P");
  for (const char* n : {"a", "b", "c"}) p.addChild(n);
  // Moving c to the front gives c, a, b, so a slides to index 1.
  p.find("c")->setSiblingIndex(0);
  EXPECT_EQ(p.child(0)->name(), "c");
  EXPECT_EQ(p.find("a")->siblingIndex(), 1);
  // An index past the end means the last place, which is 2 here. Reading is stricter: child()
  // gives null for an index out of range.
  p.find("c")->setSiblingIndex(99);
  EXPECT_EQ(p.child(2)->name(), "c");
  EXPECT_EQ(p.child(3), nullptr);
  EXPECT_EQ(p.child(-1), nullptr);
}

TEST_F(ObjectTest, AChildPathFindsObjectsBelowIncludingInactiveOnes) {
  Object& letter = scene().create("Letter");
  Object& parts = letter.addChild("Parts");
  Object& places = parts.addChild("TiksPlaces");
  parts.setActive(false);
  struct Case {
    const char* path;
    Object* expected;
  };
  // Each part of the path names a direct child, which is why "TiksPlaces" alone is not found from
  // the letter. An empty path gives the object itself, and a slash at the end changes nothing.
  // Parts is inactive, yet it does not block the search.
  for (Case c :
       {Case{"Parts/TiksPlaces", &places}, Case{"Parts", &parts}, Case{"", &letter},
        Case{"Parts/Missing", nullptr}, Case{"TiksPlaces", nullptr}, Case{"Parts/TiksPlaces/", &places}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(letter.find(c.path), c.expected);
  }
}

TEST_F(ObjectTest, ADescendantIsFoundDepthFirst) {
  Object& root = scene().create("Root");
  Object& first = root.addChild("Branch").addChild("Leaf");
  root.addChild("Leaf");
  // The search finishes Branch before it looks at the next child, so the deeper Leaf wins over the
  // one directly under the root. The object itself is not a candidate, as the next line shows.
  EXPECT_EQ(root.findDescendant("Leaf"), &first);
  EXPECT_EQ(root.findDescendant("Root"), nullptr);
}

TEST_F(ObjectTest, ChildrenWhoseNameContainsATextAreListedInOrder) {
  Object& parts = scene().create("Parts");
  for (const char* n : {"Part_1", "TiksPlaces", "Part_2", "part_3", "MulMove1", "Part_10"}) parts.addChild(n);
  parts.find("Part_2")->setActive(false);
  parts.find("Part_2")->addChild("Part_nested");
  // Case counts, so "part_3" is left out, while the inactive Part_2 stays in. Part_nested is
  // missing because only direct children are searched.
  EXPECT_EQ(names(parts.childrenNamedLike("Part")),
            (std::vector<std::string>{"Part_1", "Part_2", "Part_10"}));
  EXPECT_EQ(names(parts.childrenNamedLike("Mul")), (std::vector<std::string>{"MulMove1"}));
  EXPECT_TRUE(parts.childrenNamedLike("CFX").empty());
  // The empty text is contained in any name, so all six direct children match.
  EXPECT_EQ(parts.childrenNamedLike("").size(), 6u);
}

TEST_F(ObjectTest, TheEngineFindsActiveObjectsByNameAcrossTheLoadedScenes) {
  Object& shown = scene().create("Shown");
  shown.addChild("Inner");
  Object& hidden = scene().create("Hidden");
  hidden.addChild("UnderHidden");
  hidden.setActive(false);
  Object& kept = scene().create("SoundManager");
  // Moves the object out of the active scene; the look-up by name must still reach it.
  kept.dontDestroyOnLoad();

  Engine& e = run.engine();
  EXPECT_EQ(e.find("Shown"), &shown);
  EXPECT_EQ(e.find("Inner"), shown.find("Inner"));
  EXPECT_EQ(e.find("SoundManager"), &kept);
  EXPECT_EQ(e.find("Hidden"), nullptr);
  // UnderHidden is active by its own flag, but its parent is not, and the state of the whole chain
  // decides.
  EXPECT_EQ(e.find("UnderHidden"), nullptr);
  EXPECT_EQ(e.find("UnderHidden", true), hidden.find("UnderHidden"));
  EXPECT_EQ(e.find("Nobody"), nullptr);
}

TEST_F(ObjectTest, TagsFindActiveObjectsInSceneOrder) {
  Object& a = scene().create("A");
  a.setTag("Static");
  Object& b = a.addChild("B");
  b.setTag("Static");
  Object& c = scene().create("C");
  c.setTag("Static");
  c.setActive(false);
  scene().create("D");
  EXPECT_EQ(run.engine().findWithTag("Static"), &a);
  // C carries the tag too but is inactive, so it is left out. B follows A because a child comes
  // right after its parent in scene order.
  EXPECT_EQ(names(run.engine().findAllWithTag("Static")), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(scene().create("E").tag(), "Untagged");
  EXPECT_EQ(run.engine().findWithTag("Nothing"), nullptr);
}

// ---- Components by type ----

TEST_F(ObjectTest, ComponentsAreFoundByTypeOnTheObjectInChildrenAndInParents) {
  Object& root = scene().create("Root");
  Object& mid = root.addChild("Mid");
  Object& leaf = mid.addChild("Leaf");
  auto& onRoot = root.add<Marker>();
  auto& onLeaf = leaf.add<Marker>();
  auto& other = mid.add<OtherMarker>();

  EXPECT_EQ(root.get<Marker>(), &onRoot);
  EXPECT_EQ(mid.get<Marker>(), nullptr);
  // Asking for the base class also matches derived components, so the one Marker is counted.
  EXPECT_EQ(root.getAll<Component>().size(), 1u);
  EXPECT_EQ(mid.getInChildren<Marker>(), &onLeaf);
  EXPECT_EQ(leaf.getInParent<OtherMarker>(), &other);
  EXPECT_EQ(leaf.getInParent<Marker>(), &onLeaf) << "the object itself comes first";
  EXPECT_EQ(root.getAllInChildren<Marker>(), (std::vector<Marker*>{&onRoot, &onLeaf}));

  mid.setActive(false);
  // The leaf's own flag is still on, but switching off Mid hides everything below it unless
  // inactive objects are asked for.
  EXPECT_EQ(root.getAllInChildren<Marker>(), (std::vector<Marker*>{&onRoot}));
  EXPECT_EQ(root.getAllInChildren<Marker>(true), (std::vector<Marker*>{&onRoot, &onLeaf}));
  // This holds even when the search begins at the inactive object.
  EXPECT_EQ(mid.getInChildren<Marker>(), nullptr);
  EXPECT_EQ(mid.getInChildren<Marker>(true), &onLeaf);
}

TEST_F(ObjectTest, TheEngineFindsComponentsOnActiveObjectsOnly) {
  auto& shown = scene().create("Shown").add<Marker>();
  // The component is added while the object is still active and hidden afterwards, so the result
  // rests on the state at the time of the look-up.
  scene().create("Hidden").add<Marker>().object().setActive(false);
  EXPECT_EQ(run.engine().findComponents<Marker>(), (std::vector<Marker*>{&shown}));
  EXPECT_EQ(run.engine().findComponent<OtherMarker>(), nullptr);
}

// ---- Surviving scene loads ----

TEST_F(ObjectTest, OnlyARootObjectCanBeKeptAcrossSceneLoads) {
  Object& root = scene().create("Root");
  Object& child = root.addChild("Child");
  // The call on a child is refused: it leaves a message naming the object in the log, and the
  // child stays in its scene.
  child.dontDestroyOnLoad();
  EXPECT_EQ(&child.scene(), &scene());
  EXPECT_TRUE(run.engine().log().contains("dontDestroyOnLoad needs a root object: 'Child'"));
  root.dontDestroyOnLoad();
  EXPECT_EQ(&root.scene(), &run.engine().persistentScene());
  // The child moves along with its root, although its own request was turned down.
  EXPECT_EQ(&child.scene(), &run.engine().persistentScene());
}

}  // namespace
}  // namespace lawh
