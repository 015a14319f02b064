/*
 * Checks ray casts, camera projection, touch delivery and trigger volumes against an engine driven
 * by a headless runner. The fixture starts a scene holding one camera; cases then place colliders
 * in it and either cast rays directly or have the runner tap, drag and step frames. Touch and
 * trigger cases attach a recording component that appends to one list per test, so the list shows
 * which object was told what, and in which order. Expected distances rest on the default shapes: a
 * box 1 unit wide, and spheres and circles of radius 0.5.
 */
#include "engine/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"

namespace lawh {
namespace {

using Lines = std::vector<std::string>;

// Notes touches and trigger volumes reaching its object, as "<object> <what>".
class Witness : public Component {
 public:
  // Keeps a reference to the caller's list, so the list must stay alive for as long as events can
  // arrive.
  explicit Witness(Lines& out) : out_(out) {}
  void onTouchDown() override { note("down"); }
  void onTouchUp() override { note("up"); }
  void onTriggerEnter(Collider& other) override { note("enter " + other.object().name()); }
  void onTriggerExit(Collider& other) override { note("exit " + other.object().name()); }

 private:
  void note(const std::string& what) { out_.push_back(object().name() + " " + what); }
  // Not owned. Several witnesses may write to the same list, which is what lets a test compare the
  // order of events across objects.
  Lines& out_;
};

// Removes from v its part along the ray and measures what is left. This holds only for a direction
// of length 1, and it treats the ray as an endless line, so a point behind the origin also gets
// its sideways distance.
float distanceToRay(const Ray& r, Vec3 p) {
  Vec3 v = p - r.origin;
  return (v - r.direction * Vec3::dot(v, r.direction)).length();
}

// A 1920x1080 screen, a camera at z = -10 looking along +z, and colliders placed by each case.
class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene is registered before start names it, and the camera is looked up only after that,
    // once the scene has been built.
    run.engine().registerScene("S", [](Scene& s) {
      Object& cam = s.create("Camera");
      cam.setTag("MainCamera");
      cam.setLocalPosition({0, 0, -10});
      cam.add<Camera>();
    });
    run.start("S");
    camera = run.find("Camera")->get<Camera>();
  }
  Scene& scene() { return run.engine().activeScene(); }
  Physics& physics() { return run.engine().physics(); }
  // Creates an object with one collider of type C and returns the collider, so a case can go on to
  // set its size, or reach the object through object(). Position and layer are set before the
  // collider is added.
  template <class C>
  C& place(const std::string& name, Vec3 at, int layer = 0) {
    Object& o = scene().create(name);
    o.setLocalPosition(at);
    o.setLayer(layer);
    return o.add<C>();
  }
  // Casts from z = -10 along +z, so a surface at depth z on the axis is hit at distance z + 10.
  // The defaults amount to no limit on distance or layer.
  std::optional<RaycastHit> castForward(float maxDistance = 1e30f, unsigned mask = Physics::kAllLayers) {
    return physics().raycast(Ray{{0, 0, -10}, {0, 0, 1}}, maxDistance, mask);
  }

  HeadlessRunner run;
  Camera* camera = nullptr;
  Lines seen;
};

// ---- Ray casts ----

TEST_F(PhysicsTest, ARayCastReturnsTheNearestHitWithItsPointDistanceAndObject) {
  place<BoxCollider>("Far", {0, 0, 5});
  place<BoxCollider>("Near", {0, 0, -3});
  place<BoxCollider>("Middle", {0, 0, 0});
  // Closer to the ray's origin than the others but off to the side: it spans x from 2.5 to 3.5
  // while the ray stays at x = 0. It must not appear in either result.
  place<BoxCollider>("Beside", {3, 0, -6});
  auto hit = castForward();
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Near");
  // The box is centred at z = -3 with a half size of 0.5, so its front face is at -3.5, which is
  // 6.5 from -10.
  EXPECT_NEAR(hit->distance, 6.5f, 1e-4);
  EXPECT_NEAR(hit->point.z, -3.5f, 1e-4);
  EXPECT_EQ(hit->collider, hit->object->get<BoxCollider>());

  // The list holds every box the ray passes through, sorted by distance and not by creation: Far
  // was placed first and comes last.
  auto all = physics().raycastAll(Ray{{0, 0, -10}, {0, 0, 1}});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].object->name(), "Middle");
  EXPECT_EQ(all[2].object->name(), "Far");
}

struct CastCase {
  const char* name;
  float maxDistance;
  // Bit n admits layer n, so 1u << 8 lets through layer 8 alone and its complement lets through
  // all the others.
  unsigned mask;
  const char* expected;  // nullptr: no hit
};

class RayCasts : public PhysicsTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(RayCasts, HonourTheMaximumDistanceAndTheLayerMask) {
  place<BoxCollider>("NearOnLayer8", {0, 0, -3}, 8);  // front face 6.5 away
  place<SphereCollider>("Ball", {0, 0, 4});           // front 13.5 away
  auto hit = castForward(GetParam().maxDistance, GetParam().mask);
  if (!GetParam().expected) {
    // The streamed text is evaluated only when the expectation fails, which is when hit holds a
    // value, so reading it here is valid.
    EXPECT_FALSE(hit) << hit->object->name();
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), GetParam().expected);
}

// The limits sit just either side of the surfaces. The box at 6.5 is hit with 6.6 and missed with
// 6.4; with layer 8 masked out the ball is next at 13.5, so a limit of 13 finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Physics, RayCasts,
    ::testing::Values(CastCase{"Unlimited", 1e30f, Physics::kAllLayers, "NearOnLayer8"},
                      CastCase{"JustLongEnough", 6.6f, Physics::kAllLayers, "NearOnLayer8"},
                      CastCase{"JustTooShort", 6.4f, Physics::kAllLayers, nullptr},
                      CastCase{"MaskWithoutLayer8", 1e30f, ~(1u << 8), "Ball"},
                      CastCase{"MaskOfLayer8Only", 1e30f, 1u << 8, "NearOnLayer8"},
                      CastCase{"MaskWithoutLayer8TooShortForTheBall", 13.0f, ~(1u << 8), nullptr},
                      CastCase{"EmptyMask", 1e30f, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShapeCase {
  const char* name;
  float expectedDistance;  // < 0: a miss
};

class Shapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {
 protected:
  // Builds the case's collider somewhere on or beside the ray x = y = 0 from z = -10.
  void build() {
    // The case name both picks the collider to build and becomes the object's name, which the test
    // compares with the object hit. A new case needs a line here as well as an entry in the list
    // of values.
    std::string n = GetParam().name;
    if (n == "Box3D") place<BoxCollider>(n, {0, 0, 2}).size = {2, 2, 2};  // front face at z = 1
    if (n == "ScaledBox3D") place<BoxCollider>(n, {0, 0, 2}).object().setLocalScale({1, 1, 4});  // z 0 to 4
    if (n == "TurnedBox3D") {
      auto& box = place<BoxCollider>(n, {0, 0, 0});
      box.object().setLocalEulerAngles({0, 45, 0});  // a corner faces the ray, 0.707 from the centre
    }
    if (n == "Sphere") place<SphereCollider>(n, {0, 0, 0}).radius = 2;
    // Scale multiplies the default radius: 0.5 * 3 = 1.5, so the surface is met at 10 - 1.5 = 8.5.
    if (n == "ScaledSphere") place<SphereCollider>(n, {0, 0, 0}).object().setLocalScale({3, 3, 3});
    // A 2D collider has no thickness, so it is hit in its own plane at z = 0, a distance of
    // exactly 10.
    if (n == "Box2D") place<BoxCollider2D>(n, {0, 0, 0}).size = {2, 1};
    // The offset moves the shape and not the object: the box covers x from 2.5 to 3.5 although its
    // object sits on the ray.
    if (n == "Box2DOffsetAside") place<BoxCollider2D>(n, {0, 0, 0}).offset = {3, 0};
    // The axis passes sqrt(0.3² + 0.3²) = 0.424 from the centre, inside the radius of 0.5. At 0.4
    // the same sum gives 0.566, which is outside. A test against the bounding square would wrongly
    // accept both.
    if (n == "Circle2D") place<CircleCollider2D>(n, {0.3f, 0.3f, 1});
    if (n == "Circle2DJustMissed") place<CircleCollider2D>(n, {0.4f, 0.4f, 1});
    // One unit behind the ray's origin, so the line through the ray would cross it but the ray
    // itself does not.
    if (n == "Box2DBehindTheRay") place<BoxCollider2D>(n, {0, 0, -11});
    // The ray starts at the box's centre; a start inside counts as a hit at distance 0, not at the
    // far face.
    if (n == "InsideABox") place<BoxCollider>(n, {0, 0, -10});
  }
};

TEST_P(Shapes, AreHitAtTheirSurfaceOrMissed) {
  build();
  auto hit = castForward();
  if (GetParam().expectedDistance < 0) {
    EXPECT_FALSE(hit);
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), GetParam().name);
  EXPECT_NEAR(hit->distance, GetParam().expectedDistance, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Physics, Shapes,
                         ::testing::Values(ShapeCase{"Box3D", 11}, ShapeCase{"ScaledBox3D", 10},
                                           ShapeCase{"TurnedBox3D", 10 - 0.70710678f}, ShapeCase{"Sphere", 8},
                                           ShapeCase{"ScaledSphere", 8.5f}, ShapeCase{"Box2D", 10},
                                           ShapeCase{"Box2DOffsetAside", -1}, ShapeCase{"Circle2D", 11},
                                           ShapeCase{"Circle2DJustMissed", -1},
                                           ShapeCase{"Box2DBehindTheRay", -1}, ShapeCase{"InsideABox", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CollidersScaledDownToNothingAreNeverHitAnywhere) {
  // A button popping in from scale 0 must not be touchable before it appears, here or at the origin.
  place<BoxCollider>("Box", {3, 0, 0}).object().setLocalScale({0, 0, 0});
  place<BoxCollider2D>("Box2D", {3, 1, 0}).object().setLocalScale({0, 0, 1});
  place<CircleCollider2D>("Circle", {3, 2, 0}).object().setLocalScale({0, 0, 0});
  place<SphereCollider>("Ball", {3, 3, 0}).object().setLocalScale({0, 0, 0});
  // The first ray goes through the world origin, where none of the objects stands; the others go
  // through each object's own position in turn.
  for (Vec3 through : {Vec3{0, 0, 0}, Vec3{3, 0, 0}, Vec3{3, 1, 0}, Vec3{3, 2, 0}, Vec3{3, 3, 0}}) {
    auto hit = physics().raycast(Ray{through - Vec3{0, 0, 10}, {0, 0, 1}});
    EXPECT_FALSE(hit) << hit->object->name();
  }
}

TEST_F(PhysicsTest, AFlatTwoDimensionalColliderIsHitWhateverItsDepthScale) {
  // A depth scale of 0 flattens the object's transform completely, yet width and height are still
  // 2, so the shape remains touchable.
  place<BoxCollider2D>("Box2D", {0, 0, 0}).object().setLocalScale({2, 2, 0});
  place<CircleCollider2D>("Circle", {5, 0, 0}).object().setLocalScale({2, 2, 0});
  // Scaled by 2, the box reaches 1 unit from its centre. A ray at 0.9 must therefore hit, and the
  // one at 1.1 below must miss.
  auto box = physics().raycast(Ray{{0.9f, 0.9f, -10}, {0, 0, 1}});
  ASSERT_TRUE(box);
  EXPECT_EQ(box->object->name(), "Box2D");
  EXPECT_NEAR(box->distance, 10, 1e-4);
  // The scaled radius is 1, and this ray passes 0.9 from the centre at x = 5.
  auto circle = physics().raycast(Ray{{5.9f, 0, -10}, {0, 0, 1}});
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle->object->name(), "Circle");
  EXPECT_FALSE(physics().raycast(Ray{{1.1f, 0, -10}, {0, 0, 1}}));
}

TEST_F(PhysicsTest, TwoDimensionalCollidersFollowTheirObjectsTurnAndTilt) {
  auto& box = place<BoxCollider2D>("Tilted", {0, 0, 0});
  box.size = {2, 2};
  box.object().setLocalEulerAngles({60, 0, 45});  // leaning back: a ray along z crosses it at a slant
  auto hit = physics().raycast(Ray{{0, 0.5f, -10}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  // In the object's own space the collider lies at z = 0 whatever the rotation, so this checks the
  // hit point without working out the slanted plane by hand.
  Vec3 local = box.object().inverseTransformPoint(hit->point);
  EXPECT_NEAR(local.z, 0, 1e-4) << "the hit lies in the collider's plane";
  // A 2 x 2 square reaches at most 1.414 from its centre, at the corners, so y = 2.5 is a miss
  // however it is turned.
  EXPECT_FALSE(physics().raycast(Ray{{0, 2.5f, -10}, {0, 0, 1}}));
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
  auto& off = place<BoxCollider>("Off", {0, 0, -3});
  auto& hidden = place<BoxCollider>("Hidden", {0, 0, 0});
  place<BoxCollider>("Back", {0, 0, 3});
  off.setEnabled(false);
  hidden.object().setActive(false);
  // No frame is stepped between the changes and the casts: switching a collider or object off or
  // on must show in the very next cast.
  ASSERT_TRUE(castForward());
  EXPECT_EQ(castForward()->object->name(), "Back");
  hidden.object().setActive(true);
  EXPECT_EQ(castForward()->object->name(), "Hidden");
}

TEST_F(PhysicsTest, ADestroyedColliderIsGoneFromRayCasts) {
  place<BoxCollider>("Doomed", {0, 0, 0}).object().destroy();
  // The cast is made only after a step, so this case fixes nothing about casts made in the same
  // frame as destroy().
  run.step();
  EXPECT_FALSE(castForward());
}

// ---- Cameras ----

struct CameraCase {
  const char* name;
  bool orthographic;
  Vec3 position, euler;
};

class Cameras : public PhysicsTest, public ::testing::WithParamInterface<CameraCase> {
 protected:
  void SetUp() override {
    // The base set-up must run first, since it is what fills in the camera pointer used below.
    PhysicsTest::SetUp();
    camera->orthographic = GetParam().orthographic;
    camera->object().setLocalPosition(GetParam().position);
    camera->object().setLocalEulerAngles(GetParam().euler);
  }
};

TEST_P(Cameras, SeeAWorldPointOnScreenAlongTheRayThroughThatScreenPoint) {
  Vec3 ahead = camera->object().position() + camera->object().forward() * 20;
  Vec3 centre = camera->worldToScreenPoint(ahead);
  EXPECT_NEAR(centre.x, 960, 1e-2);
  EXPECT_NEAR(centre.y, 540, 1e-2);
  EXPECT_NEAR(centre.z, 20, 1e-3) << "z is the distance in front of the camera";
  for (Vec3 offset : {Vec3{1, 2, 0}, Vec3{-3, 0.5f, 4}, Vec3{2, -2, -5}}) {
    // The offset is given in the camera's own axes and turned into world space, so the same three
    // offsets stay in front of every camera. The deepest cut, -5, still leaves the point 15 units
    // ahead.
    Vec3 p = ahead + camera->object().rotation() * offset;
    Vec3 screen = camera->worldToScreenPoint(p);
    // The ray takes only x and y, so it can fix a line but not a depth. screenToWorldPoint below
    // also gets z and must return the point itself.
    Ray ray = camera->screenPointToRay(screen.xy());
    EXPECT_NEAR(ray.direction.length(), 1, 1e-5);
    EXPECT_LT(distanceToRay(ray, p), 1e-3) << "offset " << offset.x << "," << offset.y << "," << offset.z;
    Vec3 back = camera->screenToWorldPoint(screen);
    EXPECT_LT(Vec3::distance(back, p), 1e-2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Cameras,
    ::testing::Values(CameraCase{"Orthographic", true, {0, 0, -10}, {}},
                      CameraCase{"Perspective", false, {0, 0, -10}, {}},
                      CameraCase{"OrthographicLookingDown", true, {2, 30, 1}, {90, 0, 0}},
                      CameraCase{"PerspectiveTurnedAndRolled", false, {5, 1, -8}, {10, 30, 15}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AnOrthographicCameraShowsTwiceItsSizeOfWorldFromBottomToTop) {
  // Half the visible height, so 10 units fill 1080 pixels at 108 pixels a unit. Five units are
  // then 540 pixels in either direction.
  camera->orthographicSize = 5;
  EXPECT_NEAR(camera->worldToScreenPoint({0, 5, 0}).y, 1080, 1e-2);
  EXPECT_NEAR(camera->worldToScreenPoint({0, -5, 0}).y, 0, 1e-2);
  EXPECT_NEAR(camera->worldToScreenPoint({5, 0, 0}).x, 960 + 540, 1e-2) << "square pixels";
}

TEST_F(PhysicsTest, APerspectiveCameraShowsItsFieldOfViewFromBottomToTop) {
  camera->orthographic = false;
  camera->fieldOfView = 60;
  // Half the angle over the 10 units from the camera to z = 0 gives about 5.77, the highest
  // visible point there. At z = 10 the distance is 20, so the same height covers 270 pixels
  // instead of 540.
  float halfHeight = 10 * std::tan(30 * kDegToRad);
  EXPECT_NEAR(camera->worldToScreenPoint({0, halfHeight, 0}).y, 1080, 1e-1);
  EXPECT_NEAR(camera->worldToScreenPoint({0, halfHeight, 10}).y, 540 + 270, 1e-1)
      << "twice as far, half as high";
}

TEST_F(PhysicsTest, ACameraOnPartOfTheScreenShowsItsViewThereInItsOwnShape) {
  camera->orthographicSize = 5;
  // As x, y, width and height in fractions of the screen, measured from the lower left, this
  // covers x from 960 to 1920 and y from 270 to 810.
  camera->viewport = {0.5f, 0.25f, 0.5f, 0.5f};  // the right half of the middle band: 960 x 540 pixels
  EXPECT_FLOAT_EQ(camera->aspect(), 960.0f / 540);
  const Vec3 centre = camera->worldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 1440, 1e-2);
  EXPECT_NEAR(centre.y, 540, 1e-2);
  // The view's 540 pixels now show 10 units, 54 pixels each, so 5 units above the centre is 540 +
  // 270 = 810.
  EXPECT_NEAR(camera->worldToScreenPoint({0, 5, 0}).y, 810, 1e-2) << "the view's top";
  EXPECT_NEAR(camera->worldToScreenPoint({5, 0, 0}).x, 1440 + 270, 1e-2) << "square pixels";
  const Ray ray = camera->screenPointToRay({960, 270});  // the view's lower-left corner
  // Half the visible width is half the height times the aspect: 5 * 1.778 = 8.89 units to the left
  // of the camera.
  EXPECT_NEAR(ray.origin.x, -5 * 960.0f / 540, 1e-3);
  EXPECT_NEAR(ray.origin.y, -5, 1e-3);
}

// ---- Touches on colliders, through the camera as a finger would ----

TEST_F(PhysicsTest, ATapOnAColliderReachesItsObjectsComponentsDownThenUp) {
  auto& box = place<BoxCollider2D>("Box", {2, 1, 0});
  box.object().add<Witness>(seen);
  place<BoxCollider2D>("Other", {-3, 0, 0}).object().add<Witness>(seen);
  // Off the centre but within the box, which covers x from 1.5 to 2.5 and y from 0.5 to 1.5.
  run.tapWorld({2.2f, 1.1f, 0});
  EXPECT_EQ(seen, (Lines{"Box down", "Box up"}));
}

TEST_F(PhysicsTest, ATapOnEmptySpaceReachesNoCollider) {
  place<BoxCollider2D>("Box", {2, 1, 0}).object().add<Witness>(seen);
  run.tapWorld({-4, -2, 0});
  EXPECT_TRUE(seen.empty());
}

TEST_F(PhysicsTest, ATapWhereCollidersOverlapReachesTheOneInFront) {
  place<BoxCollider2D>("Behind", {0, 0, 0.5f}).object().add<Witness>(seen);
  // Nearer to the camera at z = -10: 9.8 units against 10.5. The box behind it must hear neither
  // the press nor the release.
  place<BoxCollider2D>("InFront", {0, 0, -0.2f}).object().add<Witness>(seen);
  run.tapWorld({0, 0, 0});
  EXPECT_EQ(seen, (Lines{"InFront down", "InFront up"}));
}

TEST_F(PhysicsTest, ThePressedColliderGetsTheReleaseEvenWhenTheFingerLeavesIt) {
  place<BoxCollider2D>("Box", {0, 0, 0}).object().add<Witness>(seen);
  // The finger goes down at the box's centre and lifts at (3, 3), well outside it. Components can
  // therefore rely on an up following their down.
  run.dragWorld({{0, 0, 0}, {3, 3, 0}});
  EXPECT_EQ(seen, (Lines{"Box down", "Box up"}));
}

TEST_F(PhysicsTest, OnlyTouchesInsideACamerasViewportReachWhatItSees) {
  place<BoxCollider2D>("Box", {0, 0, 0}).object().add<Witness>(seen);
  camera->viewport = {0, 0, 0.5f, 1};
  run.tap({480, 540});  // the middle of the left half, where the box is seen
  EXPECT_EQ(seen, (Lines{"Box down", "Box up"}));
  seen.clear();
  run.tap({1440, 540});  // the right half: no camera there, though the box lies on the ray
  EXPECT_TRUE(seen.empty());
}

TEST_F(PhysicsTest, TheCameraSeesOnlyTheLayersOfItsCullingMask) {
  // One unit nearer to the camera than the other box, so it would take the tap if touches did not
  // follow the culling mask.
  place<BoxCollider2D>("Ignored", {0, 0, -1}, 5).object().add<Witness>(seen);
  place<BoxCollider2D>("Seen", {0, 0, 0}, 0).object().add<Witness>(seen);
  camera->cullingMask = ~(1u << 5);
  run.tapWorld({0, 0, 0});
  EXPECT_EQ(seen, (Lines{"Seen down", "Seen up"}));
}

TEST_F(PhysicsTest, TouchesWorkThroughAPerspectiveCamera) {
  camera->orthographic = false;
  place<CircleCollider2D>("Far", {4, 2, 30}).object().add<Witness>(seen);
  place<CircleCollider2D>("Near", {-2, -1, 0}).object().add<Witness>(seen);
  run.tapWorld({4, 2, 30});
  run.tapWorld({-2, -1, 0});
  EXPECT_EQ(seen, (Lines{"Far down", "Far up", "Near down", "Near up"}));
}

TEST_F(PhysicsTest, DisabledComponentsOfTheTouchedObjectAreLeftOut) {
  auto& box = place<BoxCollider2D>("Box", {0, 0, 0});
  // Only the witness is disabled. The collider still stands under the tap, so the silence comes
  // from skipping the component, not from missing the object.
  box.object().add<Witness>(seen).setEnabled(false);
  run.tapWorld({0, 0, 0});
  EXPECT_TRUE(seen.empty());
}

// ---- Trigger volumes ----

TEST_F(PhysicsTest, TriggersReportEnterAndExitOnceToBothObjects) {
  auto& zone = place<BoxCollider>("Zone", {0, 0, 0});
  zone.isTrigger = true;
  zone.size = {2, 2, 2};
  zone.object().add<Witness>(seen);
  auto& ball = place<SphereCollider>("Ball", {5, 0, 0});
  ball.object().add<Witness>(seen);
  // The zone ends at x = 1 and the ball begins at 4.5, so nothing may be reported yet.
  run.step(3);
  EXPECT_TRUE(seen.empty());

  ball.object().setLocalPosition({1, 0, 0});
  run.step(5);
  // Five frames of lasting overlap give a single enter for each object. The trigger's object is
  // told first, and the ball is told too although it is no trigger itself.
  EXPECT_EQ(seen, (Lines{"Zone enter Ball", "Ball enter Zone"}));

  seen.clear();
  ball.object().setLocalPosition({5, 0, 0});
  run.step(5);
  EXPECT_EQ(seen, (Lines{"Zone exit Ball", "Ball exit Zone"}));
}

TEST_F(PhysicsTest, TwoOverlappingTriggersEachHearOfTheOtherOnce) {
  for (const char* name : {"A", "B"}) {
    auto& t = place<SphereCollider>(name, {0, 0, 0});
    t.isTrigger = true;
    t.object().add<Witness>(seen);
  }
  run.step(3);
  // The order between two triggers is left open, so the lines are sorted. What counts is that each
  // pair yields one line per object and not two.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (Lines{"A enter B", "B enter A"}));
}

TEST_F(PhysicsTest, TriggersAreCheckedOnFixedStepsOnly) {
  auto& zone = place<BoxCollider>("Zone", {0, 0, 0});
  zone.isTrigger = true;
  zone.object().add<Witness>(seen);
  place<SphereCollider>("Ball", {0, 0, 0});
  // With time stopped no fixed step comes due, so five frames pass without a report although the
  // two overlap from the start. The enter arrives once time runs again.
  run.engine().setTimeScale(0);
  run.step(5);
  EXPECT_TRUE(seen.empty());
  run.engine().setTimeScale(1);
  run.step(2);
  EXPECT_EQ(seen, (Lines{"Zone enter Ball"}));
}

}  // namespace
}  // namespace lawh
