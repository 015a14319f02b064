/*
 * Does the quaternion and matrix arithmetic behind 3D rotations, transforms and projections.
 * Rotating a vector, inverting a quaternion and measuring an angle all count on unit length, which
 * is why several builders end by normalising. Products apply the right-hand operand first, for
 * quaternions and matrices alike; euler relies on that order, and eulerAngles must be changed with
 * it. A new Mat4 is the identity, so the matrix builders set only the entries they need.
 */
#include "engine/math.h"

#include <algorithm>

namespace lawh {

// A quaternion holds half the angle: 90 degrees about Z gives (0, 0, sin 45, cos 45), about (0, 0,
// 0.707, 0.707).
Quat Quat::angleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
  // Z first, then X, then Y: q = qy * qx * qz.
  return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives the same as q * v * inverse(q) with fewer multiplications, but only for a unit quaternion.
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Vec3::cross(u, v) * 2.0f;
  return v + t * w + Vec3::cross(u, t);
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  return l > 0 ? Quat{x / l, y / l, z / l, w / l} : Quat{};
}

// fmod keeps the sign, so -30 stays -30 and then becomes 330. A tiny negative such as -1e-6 rounds
// to exactly 360 when 360 is added, so values that close to a full turn become 0.
static float wrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f - 1e-4f) a = 0;
  return a;
}

Vec3 Quat::eulerAngles() const {
  // Inverse of q = qy * qx * qz; rotation matrix R = Ry Rx Rz.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can push the value just past 1, where asin would give NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // Within about 0.8 degrees of X = 90 or -90, the Y and Z turns share one axis and only their
  // combined effect can be read. Z is set to 0 and Y takes the whole turn.
  if (std::fabs(sinX) > 0.9999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg * -1.0f;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Quat Quat::slerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // b and -b are the same rotation; flipping the sign makes the blend take the shorter way round.
  if (cosom < 0) {
    cosom = -cosom;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float k0, k1;
  // For nearly equal rotations sin(omega) is close to 0 and a poor divisor. Plain linear weights
  // are close enough there, and the final normalisation restores unit length.
  if (cosom > 0.9995f) {
    k0 = 1 - t;
    k1 = t;
  } else {
    float omega = std::acos(cosom);
    float sinom = std::sin(omega);
    k0 = std::sin((1 - t) * omega) / sinom;
    k1 = std::sin(t * omega) / sinom;
  }
  return Quat{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1}
      .normalized();
}

float Quat::angle(Quat a, Quat b) {
  // From the rotation between them: atan2 stays exact for tiny angles, where acos of a dot near 1 is not.
  Quat r = a.inverse() * b;
  float sine = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  // fabs treats q and -q as one rotation, which keeps the result within 0..180.
  return 2.0f * std::atan2(sine, std::fabs(r.w)) * kRadToDeg;
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
  Vec3 f = from.normalized(), t = to.normalized();
  float d = Vec3::dot(f, t);
  if (d > 0.999999f) return {};
  // Opposite directions have no single turning axis, so one at right angles to f is chosen: from
  // the X axis, or from Y when f itself lies along X.
  if (d < -0.999999f) {
    Vec3 axis = Vec3::cross({1, 0, 0}, f);
    if (axis.length() < 1e-6f) axis = Vec3::cross({0, 1, 0}, f);
    return angleAxis(180.0f, axis);
  }
  Vec3 c = Vec3::cross(f, t);
  // (cross, 1 + dot) points along the half-angle quaternion, so no trigonometry is needed. From X
  // to Y it is (0, 0, 1, 1), normalised to 90 degrees about Z. A zero vector as input ends up as
  // the identity.
  return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.length() == 0) return {};
  Vec3 r = Vec3::cross(up, f).normalized();
  // When up runs along f there is no sideways direction, so the direct turn from +Z is used and up
  // is ignored.
  if (r.length() == 0) return fromToRotation({0, 0, 1}, f);
  Vec3 u = Vec3::cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times one component, picked to be well away from 0. Looking along
  // -Z with up Y gives the diagonal (-1, 1, -1) and trace -1, so the Y branch runs with s = 4 and
  // yields (0, 1, 0, 0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

// Scales first, then rotates, then moves: each rotation column is multiplied by its axis scale,
// and t fills the last column.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
  r.at(1, 0) = (2 * (xy + wz)) * s.x;
  r.at(2, 0) = (2 * (xz - wy)) * s.x;
  r.at(0, 1) = (2 * (xy - wz)) * s.y;
  r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
  r.at(2, 1) = (2 * (yz + wx)) * s.y;
  r.at(0, 2) = (2 * (xz + wy)) * s.z;
  r.at(1, 2) = (2 * (yz - wx)) * s.z;
  r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

// Maps the box to -1..1 on each axis, looking down -Z: with l = 0 and r = 800, x = 0 goes to -1
// and 800 to 1. Opposite bounds must differ, as their distances are divisors.
Mat4 Mat4::orthographic(float l, float r, float b, float t, float n, float f) {
  Mat4 o;
  o.at(0, 0) = 2 / (r - l);
  o.at(1, 1) = 2 / (t - b);
  o.at(2, 2) = -2 / (f - n);
  o.at(0, 3) = -(r + l) / (r - l);
  o.at(1, 3) = -(t + b) / (t - b);
  o.at(2, 3) = -(f + n) / (f - n);
  return o;
}

Mat4 Mat4::perspective(float fovY, float aspect, float n, float f) {
  Mat4 p;
  float c = 1.0f / std::tan(fovY * kDegToRad / 2);
  p.at(0, 0) = c / aspect;
  p.at(1, 1) = c;
  p.at(2, 2) = -(f + n) / (f - n);
  p.at(2, 3) = -2 * f * n / (f - n);
  // Puts -z into w, so transformPoint's divide shrinks distant points. The identity's 1 in the
  // corner must be cleared for that.
  p.at(3, 2) = -1;
  p.at(3, 3) = 0;
  return p;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // Skips the divide for plain transforms, where w is 1, and for w = 0, where it is impossible.
  if (w != 0 && w != 1) return {x / w, y / w, z / w};
  return {x, y, z};
}

// Leaves out the translation column, so directions turn and scale but do not move. The length is
// not restored.
Vec3 Mat4::transformVector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::inverse() const {
  // Gauss-Jordan elimination with partial pivoting.
  float a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = at(r, c);
      a[r][c + 4] = r == c ? 1.0f : 0.0f;
    }
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    // A matrix with no usable pivot has no inverse; the identity is returned instead.
    if (std::fabs(a[pivot][c]) < 1e-12f) return Mat4{};
    if (pivot != c)
      for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
    float d = a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] /= d;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      // Copied first, because the loop overwrites a[r][c] when k reaches c.
      float f = a[r][c];
      for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
    }
  }
  Mat4 inv;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) inv.at(r, c) = a[r][c + 4];
  return inv;
}

}  // namespace lawh
