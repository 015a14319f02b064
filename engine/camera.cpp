/*
 * Maps between world space and screen pixels for one camera, and keeps the camera registered with
 * physics while it is enabled. The viewport's pixel rectangle gives the aspect, which shapes the
 * projection; projection times view then serves both directions, forwards for points and inverted
 * for rays. Matrices are rebuilt on each call, so changed fields take effect at once.
 */
#include "engine/camera.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/physics.h"

namespace lawh {

Camera* Camera::main(Engine& engine) {
  // Only enabled cameras are in this list, so the result is null when there are none.
  const auto& cams = engine.physics().cameras();
  for (Camera* c : cams)
    if (c->object().tag() == "MainCamera") return c;
  return cams.empty() ? nullptr : cams.front();
}

void Camera::onEnable() {
  engine().physics().addCamera(*this);
}
void Camera::onDisable() {
  engine().physics().removeCamera(*this);
}

Rect Camera::pixelRect() const {
  const float W = float(engine().screenWidth()), H = float(engine().screenHeight());
  return {viewport.x * W, viewport.y * H, viewport.width * W, viewport.height * H};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.width / std::max(1.0f, r.height);
}

Mat4 Camera::viewMatrix() const {
  // The object looks along +z but projections expect -z: a point 5 in front ends up at z = -5. The
  // object's scale is left out so that it can't resize the view.
  Mat4 flip = Mat4::trs({}, {}, {1, 1, -1});
  return flip * Mat4::trs(object().position(), object().rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    // These are half extents: size 5 at aspect 2 shows 20 by 10 units.
    float h = orthographicSize, w = orthographicSize * aspect();
    return Mat4::orthographic(-w, w, -h, h, nearClip, farClip);
  }
  return Mat4::perspective(fieldOfView, aspect(), nearClip, farClip);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  Vec3 ndc = viewProjection().transformPoint(world);
  Vec3 local =
      Mat4::trs(object().position(), object().rotation(), Vec3::one()).inverse().transformPoint(world);
  const Rect r = pixelRect();
  // Maps -1..1 onto the rectangle, 0 being its centre. Depth comes from the unflipped local point,
  // so it is positive in front.
  return {r.x + (ndc.x + 1) * 0.5f * r.width, r.y + (ndc.y + 1) * 0.5f * r.height, local.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  // The ray starts on the near plane, nearClip in front of the camera; z counts from the camera.
  Ray r = screenPointToRay(screen.xy());
  // A slanted ray covers less depth than its length, so depth is divided by the cosine: 10 units
  // of depth at cosine 0.8 take 12.5 along the ray.
  float cosine = orthographic ? 1.0f : Vec3::dot(r.direction, object().forward());
  return r.at((screen.z - nearClip) / (cosine > 0 ? cosine : 1.0f));
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  const Rect r = pixelRect();
  float nx = (screen.x - r.x) / std::max(1.0f, r.width) * 2 - 1;
  float ny = (screen.y - r.y) / std::max(1.0f, r.height) * 2 - 1;
  Mat4 inv = viewProjection().inverse();
  // Unprojects the pixel at both ends of the depth range, -1 near and 1 far, which works for
  // either projection.
  Vec3 nearPoint = inv.transformPoint({nx, ny, -1});
  Vec3 farPoint = inv.transformPoint({nx, ny, 1});
  return Ray{nearPoint, (farPoint - nearPoint).normalized()};
}

}  // namespace lawh
