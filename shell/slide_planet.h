#pragma once

// The main menu's planet carousel. The child turns it by swiping sideways; the planet that reaches
// the front volume (ColliderChecker) shows its title and says its name; a tap on a planet zooms the
// camera, fades to black and opens the planet's activity through the scene loader.
//
// Touches: the pointer anywhere on the screen except on the UI (a press that lands on a UI graphic is
// left to the UI). Per frame, in order: the device back key quits the app; a press starts a touch;
// while touching, DesiredRot = SlideLastPos + (pointer x - SlideFirstPos) / 5 (degrees), and the touch
// stops counting as a tap, with the swipe sound, once the pointer is more than 16 pixels away
// horizontally; the loading screen check; the carousel turns towards -DesiredRot about its vertical
// axis by a spherical step of 3 x frame time (an exponential approach, never snapped to a planet);
// a release ends the touch (see pointerUp).
//
// Ray casts reach 300 units and skip layer kIgnoreRaycastLayer (the front volume lies on it).
// Planets are named "Plane_" + word; under each planet's parent are its title "Canvas/Text" (a text
// mesh or UI text, faded) and its light "PointLight" (a GlowLight).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "shell/scene_loader.h"

namespace lawh {

class Camera;
class Object;
struct RaycastHit;

class SlidePlanet : public Component {
 public:
  static constexpr float kStartRotation = 90;  // degrees
  static constexpr float kPixelsPerDegree = 5;
  static constexpr float kTapSlop = 16;     // pixels a tap may move horizontally
  static constexpr float kRayLength = 300;  // world units
  static constexpr float kTurnRate = 3;     // spherical step per second of frame time
  static constexpr float kPressedScale = 0.8f;
  static constexpr float kScaleSeconds = 0.4f;
  static constexpr float kSparkleDistance = 10;  // world units in front of the camera
  static constexpr float kLeaveCameraZ = -30;
  static constexpr float kLeaveSeconds = 1.5f;
  static constexpr float kTitleFadeSeconds = 0.4f;
  static constexpr float kPlanetMeterStep = 0.01f;
  static constexpr float kLightStart = 2, kLightStep = 0.2f, kLightEnd = 7;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr std::string_view kHideTextTween = "HideTextTween";

  // --- editor fields ---
  Ref<Object> currentObj;                        // the carousel
  std::string MagicParticlePrefab;               // template of the tap sparkle (a ParticleSystem in its tree)
  std::array<Ref<Object>, 4> charactersLoading;  // activity characters: colours, letters, numbers, shapes
  AudioClipPtr MMLoop, SwipeClip, ClickClip, MagicClip;
  AudioClipPtr Clip_Letters_Voice, Clip_Numbers_Voice, Clip_Shapes_Voice, Clip_Colors_Voice;
  Ref<Object> BalloonsParent;
  Ref<Object> ProgressPanel;
  Ref<Slider> ProgressSlider;

  // --- state ---
  bool IsTouchDown = false;
  float SlideFirstPos = 0;              // screen x (pixels) where the touch began
  float SlideLastPos = kStartRotation;  // carousel angle (degrees) when the touch began
  float DesiredRot = kStartRotation;    // target carousel angle (degrees)
  float SwipeDuration = 0;              // seconds the touch has lasted
  bool AbleToClick = true;              // the touch still counts as a tap
  Ref<Object> SelectedPlanet;           // the planet last hit by a touch

  // A planet entered / left the front volume.
  void ShowText(Object& planet);
  void HideText(Object& planet);
  // The tap sparkle at the pointer.
  void ShowMagic();
  // Leaves for the activity `word` ("Letters", "Numbers", "Colors", "Shapes").
  void FadeInScreen(std::string word);
  void SelectScene(std::string_view word);
  Routine brightenPlanetLight();

  const SceneLoader& loader() const { return loader_; }

  void start() override;
  void update() override;

 private:
  void pointerDown(Vec2 pointer);
  void pointerUp(Vec2 pointer);
  void followFinger(Vec2 pointer);
  void turnCarousel();
  std::optional<RaycastHit> castRay(Vec2 pointer) const;
  void scalePlanet(Object& planet, float scale, bool bounce);
  void sayName(std::string_view planetName);

  SceneLoader loader_;
  Ref<Camera> camera_;
  bool touchOnUi_ = false;
};

}  // namespace lawh
