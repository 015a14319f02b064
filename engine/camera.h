#pragma once

// Cameras: orthographic (orthographicSize = half the view height in world units) or perspective
// (fieldOfView = vertical angle in degrees). A camera looks along its object's forward (+z) axis with
// its up (+y) axis up. Cameras draw in order of depth (lowest first); the one tagged "MainCamera"
// (else the lowest depth) is the main camera.

#include "engine/component.h"
#include "engine/math.h"

namespace lawh {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 at(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5;
  float fieldOfView = 60;
  float nearClip = 0.3f, farClip = 1000;
  float depth = 0;
  Color background = Color::black();
  bool clearBackground = true;
  unsigned cullingMask = ~0u;  // layers this camera draws

  static Camera* main(Engine& engine);

  Mat4 viewMatrix() const;        // world -> camera space (looking down -z, as projections expect)
  Mat4 projectionMatrix() const;  // camera space -> clip space for the current screen aspect
  Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }
  Ray screenPointToRay(Vec2 screen) const;
  // x, y: screen pixels; z: distance in front of the camera along its forward axis.
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;

  void onEnable() override;
  void onDisable() override;

 private:
  float aspect() const;
};

}  // namespace lawh
