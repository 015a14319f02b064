#pragma once

// Cameras: orthographic (orthographicSize = half the view height in world units) or perspective
// (fieldOfView = vertical angle in degrees). A camera looks along its object's forward (+z) axis with
// its up (+y) axis up. Cameras draw in order of depth (lowest first); the one tagged "MainCamera"
// (else the lowest depth) is the main camera. A camera draws into its viewport, a part of the screen
// (the whole screen by default); its view takes the viewport's shape, and only touches inside it reach
// what it sees.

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
  // Fractions of the screen: x, y of its lower-left corner, width and height.
  Rect viewport{0, 0, 1, 1};

  static Camera* main(Engine& engine);

  Mat4 viewMatrix() const;        // world -> camera space (looking down -z, as projections expect)
  Mat4 projectionMatrix() const;  // camera space -> clip space for the viewport's aspect
  Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }
  Ray screenPointToRay(Vec2 screen) const;
  // x, y: screen pixels; z: distance in front of the camera along its forward axis.
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  // The viewport in screen pixels (origin bottom-left).
  Rect pixelRect() const;
  // Width over height of the view.
  float aspect() const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace lawh
