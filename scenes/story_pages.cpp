// The nine page templates of the story: background, decor and the characters of each scene.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "account/content.h"
#include "engine/audio/audio_clip.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "platform/skeleton/skeleton_animation.h"
#include "scenes/story_scene.h"
#include "stories/animation_manager.h"
#include "stories/change_halo.h"
#include "stories/environment_creation.h"
#include "stories/halo_light.h"
#include "stories/interaction_script.h"
#include "stories/on_shape_click.h"
#include "stories/parallax_move.h"
#include "stories/rocket_animation.h"
#include "stories/scene_1_animation.h"
#include "stories/scene_2_animation.h"
#include "stories/scene_3_animation.h"
#include "stories/scene_4_animation.h"
#include "stories/scene_5_animation.h"
#include "stories/scene_6_animation.h"
#include "stories/scene_7_animation.h"
#include "stories/scene_8_animation.h"
#include "stories/scene_9_animation.h"

namespace lawh {

namespace {

// World height of the ground line. Trees and houses stand 0.2 above it, at -3.0; scene 5 divides
// that height by its holder's scale so that its trees land on the same line.
constexpr float kGround = -3.2f;
// Bases of the draw order, where a higher number is drawn over a lower one. Decor spreads around
// its base: clouds at 80 + i, the house at 90, tree i at 100 + 10 * i and its bird 8 above that.
// Tree 19's bird would get 298, so tree numbers from 20 up would run into the characters at 300.
constexpr int kBackgroundOrder = 0, kDecorOrder = 100, kCharactersOrder = 300;

// Adds a looping skeleton under `parent`. When the file can't be loaded the component is still
// there, only with null data. An empty `startAnimation` leaves the first animation to the caller,
// as the characters and the night sky need.
SkeletonAnimation& addSkeleton(Object& parent, const std::string& name, const std::string& file, Vec3 at,
                               int sortingOrder, std::string_view startAnimation = "animation") {
  Object& o = parent.addChild(name);
  o.setLocalPosition(at);
  auto& skeleton = o.add<SkeletonAnimation>();
  skeleton.sortingOrder = sortingOrder;
  skeleton.setData(storySkeleton(parent.engine(), file));
  skeleton.loop = true;
  // Needs the data set above: the name is looked up in it first, so a file without that animation
  // starts with none selected.
  if (!startAnimation.empty() && skeleton.data() && skeleton.data()->findAnimation(startAnimation))
    skeleton.setAnimationName(startAnimation);
  return skeleton;
}

// Depth 1 lies behind the decor at 0, and order 0 is the lowest the pages use, so everything else
// is drawn over it.
SkeletonAnimation& addBackground(Object& page, const std::string& file,
                                 std::string_view animation = "animation") {
  SkeletonAnimation& bg = addSkeleton(page, "Background", file, {0, 0, 1}, kBackgroundOrder, animation);
  bg.object().setTag("Static");
  return bg;
}

AudioClipPtr storyEffect(Engine& engine, const char* name) {
  return engine.resources().load<AudioClip>(std::string("Sounds/Story/") + name);
}

// A piece of decor that answers a touch: its scenery component and a touch box around its picture.
InteractionScript& makeScenery(SkeletonAnimation& skeleton, int tapAnimations, const char* sound,
                               Vec2 boxCenter, Vec2 boxSize) {
  Object& o = skeleton.object();
  // The box is in the object's own units and so follows its scale. For a tree, centre height 2.2
  // and size 4.4 make it run from the foot at 0 to 4.4.
  auto& box = o.add<BoxCollider2D>();
  box.offset = boxCenter;
  box.size = boxSize;
  auto& scenery = o.add<InteractionScript>();
  scenery.TotalNumOfAnim = tapAnimations;
  scenery.SFX = storyEffect(o.engine(), sound);
  return scenery;
}

// A tree; with a bird, the bird is the tree's child "Bird" with its own skeleton, woken by a tap.
Object& addTree(Object& page, int i, Vec3 at, bool bird, float scale = 1) {
  // Trees with and without a bird share one numbering: page 1 gets "Tree_1" and "Tree_Bird_2", at
  // orders 110 and 120.
  std::string name = (bird ? "Tree_Bird_" : "Tree_") + std::to_string(i);
  SkeletonAnimation& tree = addSkeleton(page, name, "Tree", at, kDecorOrder + 10 * i);
  tree.object().setLocalScale({scale, scale, 1});
  makeScenery(tree, 2, "TreeRustle", {0, 2.2f}, {2.8f, 4.4f});
  // As a child, the bird follows the tree's place and scale. Its order falls between its own tree
  // and the next: for i = 2 the tree has 120, the bird 128 and a tree 3 would have 130.
  if (bird)
    addSkeleton(tree.object(), std::string(InteractionScript::kBirdName), "Bird", {0.5f, 3.7f, 0},
                kDecorOrder + 10 * i + 8);
  return tree.object();
}

// For trees standing directly on a page, in world units. Scene 5 calls the other overload, because
// its trees hang under a scaled holder.
Object& addTree(Object& page, int i, float x, bool bird) {
  return addTree(page, i, {x, kGround + 0.2f, 0}, bird);
}

// Orders from 81 up keep clouds behind the house (90) and the trees (110 and up), even where their
// pictures overlap.
void addCloud(Object& page, int i, float x, float y) {
  SkeletonAnimation& cloud = addSkeleton(page, "Cloud_" + std::to_string(i), "Cloud", {x, y, 0},
                                         kDecorOrder - 20 + i, InteractionScript::kCloudIdle);
  makeScenery(cloud, 1, "CloudPuff", {0, 0.1f}, {2.6f, 1.5f}).IsCloud = true;
}

// The name and order are fixed, so a second house on the same page would share both with the
// first.
void addHouse(Object& page, float x) {
  SkeletonAnimation& house = addSkeleton(page, "House_1", "House", {x, kGround + 0.2f, 0}, kDecorOrder - 10);
  makeScenery(house, 2, "HouseDoor", {0, 1.0f}, {2.2f, 2.2f});
}

// The characters object: the scene's skeleton, hidden until its component reveals it, forwarding its
// events to the story sequencer.
template <class Character>
Character& addCharacters(Object& page, int scene) {
  // The object name is a contract: buildIntro and buildStoryScene find the characters by it. The
  // empty start animation means no pose is chosen here; for the cover, buildIntro picks one.
  SkeletonAnimation& skeleton =
      addSkeleton(page, std::string(AnimationManager::kCharactersName), "Scene_" + std::to_string(scene),
                  {0, 0, 0}, kCharactersOrder, "");
  // Undoes the looping that addSkeleton switched on.
  skeleton.loop = false;
  skeleton.setRendererEnabled(false);
  // The handler is stored in the very skeleton it refers to, so it keeps a Ref that can be tested
  // for null rather than a bare reference.
  Ref<SkeletonAnimation> self(skeleton);
  skeleton.onEvent = [self](const std::string& event) {
    if (!self) return;
    // Looked up by name at each event instead of being captured, so a page can be built without a
    // story object around; its events are then dropped.
    Object* story = self->engine().find(AnimationManager::kObjectName);
    if (auto* manager = story ? story->get<AnimationManager>() : nullptr) manager->OnEvent(event);
  };
  // MainAnim is set before returning, because the page builders read it back at once to hang the
  // touch targets on the skeleton.
  auto& character = skeleton.object().add<Character>();
  character.MainAnim = &skeleton;
  return character;
}

// The shapes' touch targets: the target's name (its content id), the shape's bone in the scene skeleton,
// where its body rests and how big it is (world units), the sound of its answer.
struct ShapeTarget {
  const char* name;
  const char* bone;
  Vec2 at, size;
  const char* sound;
};

constexpr float kTargetDepth = -0.5f;  // in front of the decor, so a shape over a tree takes the touch

// Builds one touch target as a child of the scene's skeleton, so it moves with that object. Given
// `answers` are used as they are; an empty list is filled from the skeleton's own animations. The
// sounds and the duration are then derived from whichever names were settled on.
OnShapeClick& addShapeTarget(SkeletonAnimation& skeleton, int scene, const ShapeTarget& t,
                             std::string conditions, std::vector<std::string> answers) {
  Object& target = skeleton.object().addChild(t.name);
  target.setLocalPosition({t.at.x, t.at.y, kTargetDepth});
  // The box is 15% larger than the shape to forgive a near miss: the circle of 2.2 in scene 1 gets
  // 2.53. With a depth of 1 around -0.5 it spans -1 to 0.
  target.add<BoxCollider>().size = {t.size.x * 1.15f, t.size.y * 1.15f, 1};
  auto& tap = target.add<OnShapeClick>();
  tap.Conditions = {std::move(conditions)};
  if (answers.empty())
    for (int i = 1; i <= 2; ++i) {
      // For scene 1 and bone "RC" this tries "Scene_1_RC_Click_1" and "Scene_1_RC_Click_2".
      std::string name = "Scene_" + std::to_string(scene) + "_" + t.bone + "_Click_" + std::to_string(i);
      // Names the skeleton lacks are skipped, so a target can end up with two answers, one or
      // none. With none, no sound is added and the duration stays 0.
      if (skeleton.data() && skeleton.data()->findAnimation(name)) answers.push_back(std::move(name));
    }
  tap.AnimName = std::move(answers);
  tap.Duration = 0;
  for (const std::string& name : tap.AnimName) {
    // One entry per answer, even though the clip is the same, which keeps SFXs and AnimName
    // equally long and in step.
    tap.SFXs.push_back(
        target.engine().resources().load<AudioClip>(std::string("Sounds/Story/Shapes/") + t.sound));
    // Duration becomes that of the longest answer: answers of 1.0 and 1.4 seconds give 1.4. A name
    // the data doesn't have adds nothing.
    if (const AnimationData* a = skeleton.data() ? skeleton.data()->findAnimation(name) : nullptr)
      tap.Duration = std::max(tap.Duration, a->duration);
  }
  tap.postlevel = [](Engine& e, int id, int progress) { return Content::postlevel(e, id, progress); };
  return tap;
}

// The answers are the scene skeleton's "Scene_<n>_<bone>_Click_1" and "_2", played over the poses
// `conditions` lists.
void addShapeTargets(SkeletonAnimation& skeleton, int scene, std::initializer_list<ShapeTarget> targets,
                     const std::string& conditions) {
  // The empty answer list makes addShapeTarget search for the default click animations.
  for (const ShapeTarget& t : targets) addShapeTarget(skeleton, scene, t, conditions, {});
}

// These three helpers fix name, bone and sound, so a shape keeps the same content id on whichever
// page it appears; the scene number only enters the animation names. Shapes without a helper are
// written out in full by their page.
constexpr ShapeTarget circle(Vec2 at, float size) {
  return {"CircleColl", "RC", at, {size, size}, "Circle"};
}
constexpr ShapeTarget square(Vec2 at, float size) {
  return {"SquareColl", "BS", at, {size, size}, "Square"};
}
constexpr ShapeTarget rect(Vec2 at, Vec2 size) {
  return {"RectColl", "DBR", at, size, "Rect"};
}

// Without a parent the page becomes a top-level object of the scene.
Object& pageRoot(Scene& scene, Object* parent, int n) {
  std::string name = "Page" + std::to_string(n);
  return parent ? parent->addChild(name) : scene.create(name);
}

// The pages share one pattern: background, decor, characters, then the touch targets, which need
// the skeleton that addCharacters returns through MainAnim. The last argument is one string naming
// the poses, separated by spaces.
void buildPage1(Object& page) {
  addBackground(page, "Background");
  addCloud(page, 1, -5, 3.4f);
  addCloud(page, 2, 3.5f, 4.0f);
  addHouse(page, 4.5f);
  addTree(page, 1, -6.5f, false);
  addTree(page, 2, 7.2f, true);
  auto& one = addCharacters<Scene1Animation>(page, 1);
  addShapeTargets(*one.MainAnim, 1, {circle({0, -2.0f}, 2.2f)}, "Scene_1_RC_Talking Scene_1_Idle");
}

void buildPage2(Object& page) {
  addBackground(page, "Background_Road");
  addCloud(page, 1, -2, 3.8f);
  addHouse(page, -6.0f);
  addTree(page, 1, 6.8f, true);
  auto& two = addCharacters<Scene2Animation>(page, 2);
  addShapeTargets(*two.MainAnim, 2, {circle({-2.2f, -2.2f}, 1.9f), square({2.4f, -2.25f}, 1.8f)},
                  "Scene_2_RC_Talking_Step_2 Scene_2_BS_Talking");
}

void buildPage3(Object& page) {
  addBackground(page, "Background_Road");
  addCloud(page, 1, -6, 3.6f);
  addCloud(page, 2, 5, 4.1f);
  addTree(page, 1, -5.0f, false);
  addTree(page, 2, 5.5f, true);
  auto& three = addCharacters<Scene3Animation>(page, 3);
  // The riders answer together: the bike leaps (as long as the sequencer waits before its follow-up), then
  // bounces on; the ride comes back after both.
  for (const ShapeTarget& t : {circle({0.7f, -1.2f}, 1.3f), square({-0.8f, -1.2f}, 1.2f)}) {
    // The answers are given explicitly because both riders play the bike's animations; the default
    // search would look for names built from "RC" and "BS".
    OnShapeClick& tap = addShapeTarget(*three.MainAnim, 3, t, "Scene_3_Bike_moving",
                                       {"Scene_3_Bike_moving_Click_1", "Scene_3_Bike_moving_Click_2"});
    // Replaces the duration addShapeTarget worked out. That was the longer of the two answers, but
    // here they run one after the other, so the times are added: a bounce of 1 second gives
    // kBikeLeapSeconds + 1, and a missing one leaves the leap alone.
    const AnimationData* bounce = three.MainAnim->data()->findAnimation("Scene_3_Bike_moving_Click_2");
    tap.Duration = AnimationManager::kBikeLeapSeconds + (bounce ? bounce->duration : 0);
  }
}

void buildPage4(Object& page) {
  addBackground(page, "Background_Road");
  addCloud(page, 1, 0, 4.0f);
  addHouse(page, 6.8f);
  addTree(page, 1, -7.0f, true);
  auto& four = addCharacters<Scene4Animation>(page, 4);
  addShapeTargets(
      *four.MainAnim, 4,
      {circle({-2.8f, -1.2f}, 1.3f), square({-4.3f, -1.2f}, 1.2f), rect({3.6f, -2.3f}, {2.72f, 1.53f})},
      "Scene_4_Bike_Idle Scene_4_DBR_Talking Scene_4_RC_Talking");
}

// Scene 5's landscape under one holder scaled 1.5, so that the scroller's fixed wrap of 20 local units
// carries a tree from just off the left edge to just off the right one. The layers' wrap (left marker to
// 2 past the right one) is 28 world units: four hills, eight bushes, so the rows join seamlessly.
void buildScenery5(Object& page, Scene5Animation& truck) {
  // kInverse cancels the holder's scale. World sizes and heights are multiplied by it before they
  // become local values.
  constexpr float kHolderScale = 1.5f, kInverse = 1 / kHolderScale;
  Object& scenery = page.addChild("Scenery");
  scenery.setLocalPosition({0, 0, 0.5f});
  scenery.setLocalScale({kHolderScale, kHolderScale, 1});
  auto& land = scenery.add<EnvironmentCreation>();
  // Local -10 under the 1.5 holder is world -15, well outside the left edge of the view.
  land.LeftSideObj = &scenery.addChild("LeftSide");
  land.LeftSideObj->setLocalPosition({-10, 0, 0});
  land.RightSideObj = &scenery.addChild("RightSide");
  // Solves the wrap of 28 world units for the marker. 28 / 1.5 is 18.67 local units; counted from
  // -10 that ends at 8.67, and the scroller's own kLayerBeyondRight is taken off. With 2 for it
  // the marker sits at 6.67, which is world 10.
  land.RightSideObj->setLocalPosition({28 * kInverse - 10 - EnvironmentCreation::kLayerBeyondRight, 0, 0});
  land.Speed = 0.012f;
  // The heights are world values, turned local below: the bushes' -2.9 becomes -1.93 and the
  // holder's scale brings it back. Orders 10 and 20 put the hills behind the bushes and both
  // behind the characters.
  for (auto [name, y, order] : {std::tuple{"Hills", 0.2f, 10}, std::tuple{"Bushes", kGround + 0.3f, 20}}) {
    SkeletonAnimation& layer =
        addSkeleton(scenery, name, name, {0, y * kInverse, 0.2f}, kBackgroundOrder + order);
    layer.object().setLocalScale({kInverse, kInverse, 1});
    land.BGLayers.emplace_back(&layer.object());
  }
  // Five trees 4 apart fill exactly the wrap of 20 local units: they start at -8, -4, 0, 4 and 8,
  // and one that jumps by 20 lands 4 past the last. Changing the count or the spacing alone would
  // open a gap or make trees overlap. Only the middle one carries a bird.
  for (int i = 0; i < 5; ++i)
    land.ThingsToMove_1.emplace_back(
        &addTree(scenery, i + 1, {-8.0f + 4 * i, (kGround + 0.2f) * kInverse, 0}, i == 2, kInverse));
  truck.EnvCreationScript = &land;
}

// Far clouds drifting slowly above scene 5's road: three, 20 apart, each wrapping 60 once well off the left.
void buildFarClouds5(Object& page, Scene5Animation& truck) {
  Object& sky = page.addChild("FarClouds");
  sky.setLocalPosition({0, 0, 0.9f});
  auto& drift = sky.add<ParallaxMove>();
  drift.LeftSideTrans = &sky.addChild("LeftSide");
  drift.LeftSideTrans->setLocalPosition({ParallaxMove::kLeftMargin - 12, 0, 0});
  drift.Displacement = 0.006f;
  for (int i = 0; i < 3; ++i) {
    // Order 5 lies between the background at 0 and the hills at 10. The clouds start at x -6, 14
    // and 34, each half a unit higher than the one before.
    SkeletonAnimation& cloud =
        addSkeleton(sky, "FarCloud_" + std::to_string(i + 1), "Cloud", {-6.0f + 20 * i, 2.6f + 0.5f * i, 0},
                    kBackgroundOrder + 5, InteractionScript::kCloudIdle);
    cloud.object().setLocalScale({0.55f, 0.55f, 1});
    // The box is as wide as the spacing, not the picture: 20 / 0.55 local units come to 20 world
    // units after scaling, so three boxes side by side cover the wrap of 60.
    cloud.object().add<BoxCollider2D>().size = {20 / 0.55f, 0.1f};
    drift.Layers.emplace_back(&cloud.object());
  }
  truck.ParallaxMoveScript = &drift;
}

void buildPage5(Object& page) {
  addBackground(page, "Background_Road");
  addCloud(page, 1, -4, 3.8f);
  // Made before the scenery, because both builders below store their scroller in this component.
  auto& truck = addCharacters<Scene5Animation>(page, 5);
  addShapeTargets(
      *truck.MainAnim, 5,
      {circle({0.9f, -1.1f}, 1.1f), square({-1.6f, -0.95f}, 1.1f), rect({-2.9f, -1.1f}, {1.44f, 0.81f})},
      "Scene_5_Truck_Moving Scene_5_Truck_Moving_RC_Talking_Step_2");
  buildScenery5(page, truck);
  buildFarClouds5(page, truck);
}

void buildPage6(Object& page) {
  // The reference is kept because the scene's component gets the street as BGAnim, besides its own
  // skeleton.
  auto& street = addBackground(page, "Background_Street", "Animation_Start");
  addCloud(page, 1, 2, 4.0f);
  addTree(page, 1, -7.2f, true);
  auto& six = addCharacters<Scene6Animation>(page, 6);
  six.BGAnim = &street;
  // "Maeen" has no helper, so its bone, size and sound are spelled out; "BR" leads to
  // "Scene_6_BR_Click_1" and "_2".
  addShapeTargets(*six.MainAnim, 6,
                  {circle({-1.6f, -1.1f}, 1.1f),
                   square({-4.1f, -0.95f}, 1.1f),
                   rect({-5.4f, -1.1f}, {1.44f, 0.81f}),
                   {"Maeen", "BR", {4.2f, -2.1f}, {1.37f, 1.37f}, "Rhombus"}},
                  "Scene_6_Idle Scene_6_BR_Talking");
}

void buildPage7(Object& page) {
  addBackground(page, "Background_Street", "Animation_Railway");
  addCloud(page, 1, -5, 3.7f);
  addCloud(page, 2, 6, 4.2f);
  addTree(page, 1, -8.0f, false);
  auto& seven = addCharacters<Scene7Animation>(page, 7);
  addShapeTargets(*seven.MainAnim, 7,
                  {{"OvalColl", "OV", {2.4f, -2.4f}, {2.16f, 1.44f}, "Oval"},
                   {"HeartColl", "RH", {5.0f, -2.3f}, {1.3f, 1.3f}, "Heart"}},
                  "Scene_7_Idle Scene_7_RH_Talking");
}

// A rocket hopping between four spots of the night sky, and a breathing glow round the moon.
void buildSkyEffects8(Object& page, SkeletonAnimation& nightSky) {
  // The holder is neither moved nor scaled, so the spots are page coordinates, and rocket and
  // markers, being siblings, share them.
  Object& sky = page.addChild("RocketSky");
  const Vec3 spots[] = {{-7.0f, 2.8f, 0.3f}, {6.8f, 3.9f, 0.3f}, {-5.2f, 0.9f, 0.3f}, {7.6f, 0.6f, 0.3f}};
  // Named by prefix and index from 0; they are in place before the RocketAnimation component is
  // added.
  for (int i = 0; i < 4; ++i)
    sky.addChild(std::string(RocketAnimation::kMarkerPrefix) + std::to_string(i)).setLocalPosition(spots[i]);
  // The rocket begins on the first marker, drawn over the night sky at 0 but under the characters.
  SkeletonAnimation& rocket =
      addSkeleton(sky, "Rocket", "Rocket", spots[0], kBackgroundOrder + 30, RocketAnimation::kAnimation);
  rocket.object().add<RocketAnimation>();
  // The glow belongs to the sky, so it sinks with the moon while the robot flies.
  SkeletonAnimation& glow = addSkeleton(nightSky.object(), "MoonHalo", "Halo", {-6.5f, 3.6f, -0.05f}, 1, "");
  glow.object().add<HaloLight>();
  glow.object().add<ChangeHalo>();
}

void buildPage8(Object& page) {
  // The sky sinks 70 of its holder's units while the robot flies: a hundredth of a world unit each.
  Object& holder = page.addChild("SkyHolder");
  holder.setLocalScale({0.01f, 0.01f, 1});
  SkeletonAnimation& sky = addBackground(holder, "Background_Night", "");
  // Cancels the holder's 0.01 so that the picture keeps its size, while its position still counts
  // in hundredths: a move of 70 shows as 0.7 world units.
  sky.object().setLocalScale({100, 100, 1});
  auto& robot = addCharacters<Scene8Animation>(page, 8);
  // The star has a skeleton file of its own, drawn 50 above the robot's and hidden at first like
  // the characters.
  SkeletonAnimation& star =
      addSkeleton(page, "Characters_Star", "Scene_8_Star", {0, 0, 0}, kCharactersOrder + 50, "");
  star.setRendererEnabled(false);
  addShapeTargets(*robot.MainAnim, 8, {{"RobotColl", "Robot", {-2.0f, -1.6f}, {1.6f, 2.8f}, "Robot"}},
                  "Scene_8_Robot_Idle");
  // The target hangs on the star's skeleton, so its answers, "Scene_8_ST_Click_1" and "_2", are
  // looked up in the star's file and not in the robot's.
  addShapeTargets(star, 8, {{"Star", "ST", {3.0f, 2.4f}, {1.2f, 1.2f}, "Star"}},
                  "Scene_8_Robot_Flying_Part_3");
  buildSkyEffects8(page, sky);
  robot.BG = &sky;
  robot.StartAnim = &star;
}

// buildIntro uses this template for the cover as well, so changes to the decor, the characters or
// the targets show up there too.
void buildPage9(Object& page) {
  addBackground(page, "Background");
  addCloud(page, 1, -6, 3.9f);
  addCloud(page, 2, 1, 4.2f);
  addHouse(page, -4.0f);
  addTree(page, 1, 7.5f, true);
  auto& nine = addCharacters<Scene9Animation>(page, 9);
  addShapeTargets(*nine.MainAnim, 9,
                  {circle({-6.3f, -2.3f}, 1.5f),
                   square({-4.2f, -2.0f}, 1.4f),
                   rect({-2.1f, -2.3f}, {1.76f, 0.99f}),
                   {"Maeen", "BR", {0, -2.0f}, {1.3f, 1.3f}, "Rhombus"},
                   {"OvalColl", "OV", {2.1f, -2.3f}, {1.62f, 1.08f}, "Oval"},
                   {"HeartColl", "RH", {4.2f, -2.0f}, {1.1f, 1.1f}, "Heart"},
                   {"Star", "ST", {6.3f, -2.3f}, {1.2f, 1.2f}, "Star"}},
                  "Scene_9_Idle Scene_9_RC_Talking_Step_2");
}

using PageBuilder = void (*)(Object&);
// Indexed by page number minus one, so the order counts and there must be at least
// AnimationManager::kSceneCount entries.
constexpr PageBuilder kPages[] = {buildPage1, buildPage2, buildPage3, buildPage4, buildPage5,
                                  buildPage6, buildPage7, buildPage8, buildPage9};

}  // namespace

// Every successful call creates its own SkeletonData; two clouds on a page don't share one through
// this function.
std::shared_ptr<const SkeletonData> storySkeleton(Engine& engine, const std::string& name) {
  std::string error;
  auto file = engine.resources().findFile("Skeletons/" + name, {".json"});
  // With no file, `error` stays empty, which is why the log line below says "missing" in that
  // case.
  auto data = file ? SkeletonData::load(*file, error) : std::nullopt;
  if (!data) {
    engine.log().write("story skeleton '" + name + "': " + (file ? error : "missing"));
    return nullptr;
  }
  return std::make_shared<const SkeletonData>(std::move(*data));
}

void registerStoryPages(Engine& engine) {
  for (int n = 1; n <= AnimationManager::kSceneCount; ++n)
    engine.templates().add("Page" + std::to_string(n), [n](Scene& scene, Object* parent) -> Object& {
      Object& page = pageRoot(scene, parent, n);
      kPages[n - 1](page);
      return page;
    });
}

}  // namespace lawh
