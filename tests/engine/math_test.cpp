/*
 * Checks rotations, matrices and small value helpers against results that can be worked out by
 * hand. Rotations are judged by where they send a vector, or by the angle between two of them,
 * since a quaternion and its negative stand for the same rotation. The cases pin down conventions
 * other code depends on: angles in degrees, forward along +z, Euler angles applied z, then x, then
 * y, and products that apply the right factor first.
 */
#include "engine/math.h"

#include <gtest/gtest.h>

#include <vector>

namespace lawh {
namespace {

// The tolerance holds for each component, not for the distance between the points. Vec2 arguments
// are accepted too, as they convert to Vec3.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- Rotations ----

TEST(Rotations, EulerAnglesReadBackAsTheyWereSetInZeroTo360) {
  // The x angles stay strictly between -90 and 90, where a rotation has only one reading in this
  // form. The quarter turns have a case of their own.
  const std::vector<Vec3> angles = {{0, 0, 0},    {30, 0, 0},     {0, 45, 0},      {0, 0, 90},
                                    {10, 20, 30}, {-30, 0, 0},    {0, -90, 0},     {0, 0, 270},
                                    {80, 170, 5}, {45, 300, 200}, {-60, -10, -100}};
  for (Vec3 a : angles) {
    SCOPED_TRACE(testing::Message() << a.x << "," << a.y << "," << a.z);
    Vec3 back = Quat::euler(a).eulerAngles();
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0);
      EXPECT_LT(v, 360);
    }
    EXPECT_LT(Quat::angle(Quat::euler(back), Quat::euler(a)), 1e-2) << "the same rotation";
    // fmod keeps the sign of its input, hence the second round: -30 becomes 330 and stays there,
    // while 270 becomes 630 and then 270 again.
    auto wrap = [](float d) { return std::fmod(std::fmod(d, 360.0f) + 360.0f, 360.0f); };
    expectNear(back, {wrap(a.x), wrap(a.y), wrap(a.z)}, 1e-2f);
  }
}

// With x at 90 or -90, the y and z turns share one axis, so many triples describe the same
// rotation. The angles read back may differ from those set, and only the rotations are compared.
TEST(Rotations, EulerAnglesAtAQuarterTurnUpOrDownStillGiveTheSameRotation) {
  for (Vec3 a : {Vec3{90, 30, 20}, Vec3{-90, 30, 20}, Vec3{90, 0, 45}, Vec3{-90, 200, -70}}) {
    SCOPED_TRACE(testing::Message() << a.x << "," << a.y << "," << a.z);
    EXPECT_LT(Quat::angle(Quat::euler(Quat::euler(a).eulerAngles()), Quat::euler(a)), 0.1f);
  }
}

TEST(Rotations, EulerAnglesApplyZThenXThenY) {
  Quat q = Quat::euler({90, 90, 0});
  // x first turns forward to down, then y turns down into... down: y does not move it.
  expectNear(q * Vec3{0, 0, 1}, {0, -1, 0});
  Quat r = Quat::euler({0, 90, 90});
  // z turns right to up, y leaves up alone.
  expectNear(r * Vec3{1, 0, 0}, {0, 1, 0});
  expectNear(Quat::euler({0, 90, 0}) * Vec3{0, 0, 1}, {1, 0, 0});
  expectNear(Quat::euler({0, 0, 90}) * Vec3{1, 0, 0}, {0, 1, 0});
  expectNear(Quat::euler({90, 0, 0}) * Vec3{0, 1, 0}, {0, 0, 1});
}

TEST(Rotations, ProductsApplyTheRightOneFirst) {
  Quat turnY = Quat::angleAxis(90, {0, 1, 0}), turnZ = Quat::angleAxis(90, {0, 0, 1});
  expectNear((turnY * turnZ) * Vec3{1, 0, 0}, turnY * (turnZ * Vec3{1, 0, 0}));
  // z turns right to up, and y leaves up alone. The other order would end at (0, 0, -1).
  expectNear((turnY * turnZ) * Vec3{1, 0, 0}, {0, 1, 0});
  expectNear((turnY.inverse() * turnY) * Vec3{1, 2, 3}, {1, 2, 3});
}

TEST(Rotations, SlerpTakesTheShortWayAtAnEvenPace) {
  Quat a = Quat::euler({0, 0, 10}), b = Quat::euler({0, 0, 350});
  EXPECT_NEAR(Quat::angle(Quat::slerp(a, b, 0.5f), Quat{}), 0, 1e-2) << "through 0, not 180";
  Quat c = Quat::euler({0, 0, 0}), d = Quat::euler({0, 0, 120});
  // The quarter point shows the even pace: it must be 30 degrees, where a normalised linear blend
  // would give about 27.8. At one half both would agree on 60.
  for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) EXPECT_NEAR(Quat::angle(c, Quat::slerp(c, d, t)), 120 * t, 1e-2);
  EXPECT_NEAR(Quat::angle(Quat::slerp(c, d, 2), d), 0, 1e-2) << "held at the end";
}

TEST(Rotations, AnglesBetweenRotationsAreExactEvenWhenTiny) {
  EXPECT_EQ(Quat::angle(Quat{}, Quat{}), 0);
  // The cosine of so small an angle rounds to 1 in a float, so an arccosine of the dot product
  // would return 0 and fail here.
  EXPECT_NEAR(Quat::angle(Quat{}, Quat::angleAxis(0.001f, {0, 1, 0})), 0.001f, 1e-5);
  EXPECT_NEAR(Quat::angle(Quat{}, Quat::angleAxis(180, {1, 0, 0})), 180, 1e-3);
  EXPECT_NEAR(Quat::angle(Quat::euler({0, 0, 350}), Quat::euler({0, 0, 10})), 20, 1e-3);
}

TEST(Rotations, LookRotationPointsForwardAtTheTargetWithUpUp) {
  for (Vec3 f : {Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{1, 1, 1}, Vec3{0, -1, 0.2f}}) {
    Quat q = Quat::lookRotation(f);
    expectNear(q * Vec3{0, 0, 1}, f.normalized());
    EXPECT_GE(Vec3::dot(q * Vec3{0, 1, 0}, {0, 1, 0}), -1e-4) << "never upside down";
    EXPECT_NEAR(Vec3::dot(q * Vec3{1, 0, 0}, {0, 1, 0}), 0, 1e-4) << "no roll";
  }
  // Looking straight up runs along the up direction itself, which leaves the roll open, so only
  // forward is checked.
  expectNear(Quat::lookRotation({0, 1, 0}) * Vec3{0, 0, 1}, {0, 1, 0});
}

TEST(Rotations, FromToRotationTurnsOneDirectionOntoAnother) {
  // Covers a quarter turn, equal directions, opposite directions, where no single axis is given,
  // and vectors of other lengths: (3, 0, 4) is compared as (0.6, 0, 0.8).
  for (auto [from, to] : std::vector<std::pair<Vec3, Vec3>>{
           {{1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {-1, 0, 0}}, {{0, 2, 0}, {3, 0, 4}}})
    expectNear(Quat::fromToRotation(from, to) * from.normalized(), to.normalized());
}

// ---- Matrices ----

TEST(Matrices, TranslationRotationScaleMapsAPointAndItsInverseMapsItBack) {
  Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler({0, 0, 90}), {2, 2, 2});
  // Scale comes first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), then (0, 2,
  // 0), then (1, 4, 3). The vector below skips the last step.
  expectNear(m.transformPoint({1, 0, 0}), {1, 4, 3});
  expectNear(m.transformVector({1, 0, 0}), {0, 2, 0});
  expectNear(m.inverse().transformPoint({1, 4, 3}), {1, 0, 0});
  Mat4 identity = m * m.inverse();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(identity.m[i], Mat4{}.m[i], 1e-5) << i;
}

TEST(Matrices, ProjectionsMapTheNearAndFarPlanesToMinusOneAndOne) {
  for (const Mat4& p :
       {Mat4::orthographic(-4, 4, -3, 3, 0.3f, 100), Mat4::perspective(60, 16 / 9.0f, 0.3f, 100)}) {
    // Projections look along -z, so a plane at distance 0.3 lies at z = -0.3.
    EXPECT_NEAR(p.transformPoint({0, 0, -0.3f}).z, -1, 1e-4);
    EXPECT_NEAR(p.transformPoint({0, 0, -100}).z, 1, 1e-3);
  }
  Mat4 ortho = Mat4::orthographic(-4, 4, -3, 3, 0.3f, 100);
  expectNear(ortho.transformPoint({4, 3, -10}).xy(), Vec2{1, 1});
  Mat4 persp = Mat4::perspective(90, 1, 1, 100);
  expectNear(persp.transformPoint({5, 5, -5}).xy(), Vec2{1, 1});  // a 90 degree view sees as far up as ahead
}

// ---- Small helpers ----

TEST(Helpers, ColoursVectorsAndRectanglesBehaveAsValues) {
  EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(Color::red().withAlpha(0), (Color{1, 0, 0, 0}));
  EXPECT_EQ(Color::rgb255(255, 0, 51), (Color{1, 0, 0.2f, 1}));
  EXPECT_EQ(Vec3::cross({1, 0, 0}, {0, 1, 0}), (Vec3{0, 0, 1}));
  // A zero vector has no direction; it stays zero instead of turning into NaN through a division
  // by zero.
  EXPECT_EQ(Vec3{}.normalized(), (Vec3{}));
  EXPECT_FLOAT_EQ(Vec2::distance({0, 0}, {3, 4}), 5);
  // The point lies on the left edge and at 20 + 40 = 60 on the far y edge, so edges count as
  // inside. The next point is past 10 + 30 = 40.
  EXPECT_TRUE((Rect{10, 20, 30, 40}.contains({10, 60})));
  EXPECT_FALSE((Rect{10, 20, 30, 40}.contains({41, 30})));
  EXPECT_EQ((Rect{10, 20, 30, 40}.center()), (Vec2{25, 40}));
  EXPECT_EQ(moveTowards(0, 10, 3), 3);
  // A full step would reach 12, so the result stops at the target.
  EXPECT_EQ(moveTowards(9, 10, 3), 10);
  EXPECT_EQ(moveTowards(0, -10, 3), -3);
  EXPECT_EQ(clamp01(-1), 0);
  EXPECT_EQ(clamp01(2), 1);
}

}  // namespace
}  // namespace lawh
