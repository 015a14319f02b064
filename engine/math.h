/*
 * Defines the plain value types that the rest of the maths builds on: vectors, colour, rotation,
 * rectangle and matrix, plus a few scalar helpers. They are passed by value, own nothing, and
 * start in a neutral state such as zero, opaque white or identity. Short operations are inline
 * here, many of them constexpr; the longer quaternion and matrix ones are only declared. Equality
 * compares components exactly, with no tolerance, so computed values are better compared by
 * distance or angle.
 */
#pragma once

// Small value types for positions, colours and rotations.
// World units are arbitrary (a glyph is tens of units tall); angles are degrees unless a name says radians.
// Screen points are pixels with the origin at the bottom-left corner, y up.

#include <cmath>

namespace lawh {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected, landing on the z = 0 plane.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  // A zero vector stays zero instead of dividing by 0. Callers such as Quat::lookRotation test for
  // that result.
  Vec3 normalized() const {
    float l = length();
    return l > 0 ? *this / l : Vec3{};
  }
  static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order matters: X cross Y is +Z, and Y cross X is -Z. Parallel vectors give zero.
  static constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Multiplies component by component, unlike dot, which sums the products.
  static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
  // t is not clamped: 0 gives a, 1 gives b, and 1.5 goes half the distance beyond b.
  static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
};

// Colour with components 0..1, straight alpha.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color lerp(Color x, Color y, float t) {
    // Alpha is blended on its own, not used as a weight for the colours, and t is not clamped.
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  // From 0..255 components, as colour tables are usually written.
  static constexpr Color rgb255(int r, int g, int b, int a = 255) {
    // Dividing by a float avoids integer division, so 128 gives about 0.502. Values outside 0..255
    // are not clamped.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};

// Unit quaternion rotation. Euler angles are degrees, applied Z then X then Y (as editors show them).
struct Quat {
  // The default is the identity, no rotation. q and -q turn a vector the same way but differ under
  // ==; Quat::angle gives 0 for them.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quat&) const = default;
  static Quat euler(Vec3 degrees);
  static Quat angleAxis(float degrees, Vec3 axis);
  static Quat lookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
  static Quat fromToRotation(Vec3 from, Vec3 to);
  static Quat slerp(Quat a, Quat b, float t);
  static float angle(Quat a, Quat b);  // degrees between two rotations
  Vec3 eulerAngles() const;            // degrees, each in [0, 360)
  Quat operator*(Quat o) const;
  Vec3 operator*(Vec3 v) const;
  // Negating the vector part reverses the turn only at unit length; otherwise the result is also
  // off in scale, so normalise first.
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
  // All four edges count as inside, so a point on an edge shared by two rectangles is in both, and
  // a rectangle of zero size contains its own corner. A negative width or height contains nothing.
  constexpr bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool operator==(const Rect&) const = default;
};

// Column-major 4x4 matrix for transforms and projections.
struct Mat4 {
  // Starts as the identity. Columns are stored one after another, so the translation sits in
  // m[12], m[13] and m[14].
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 trs(Vec3 t, Quat r, Vec3 s);
  static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
  static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
  Mat4 operator*(const Mat4& o) const;
  Vec3 transformPoint(Vec3 p) const;  // with perspective divide
  Vec3 transformVector(Vec3 v) const;
  Mat4 inverse() const;
  // Row comes first in the call although columns are contiguous: at(0, 3) is m[3 * 4 + 0], or
  // m[12]. Indices are not checked.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
};

// NaN fails both comparisons and comes back unchanged.
inline float clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
// Never overshoots for a maxDelta of 0 or more: from 1 towards 5 in steps of 3 gives 4, then
// exactly 5, as a remaining distance within the step returns the target itself. A negative
// maxDelta moves away from the target.
inline float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace lawh
