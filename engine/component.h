#pragma once

// Components: behaviour attached to an Object.
//
// Lifecycle, in this order, all on the main thread:
//   awake()        once, when the component is added to an active object (or when its object first
//                  becomes active in the hierarchy)
//   onEnable()     after awake, and whenever the component or its object becomes enabled/active again
//   start()        once, before the component's first fixedUpdate/update (at the next update phase)
//   fixedUpdate()  on every fixed-rate step (50 per second of game time; zero or more per frame)
//   update()       every frame
//   lateUpdate()   every frame, after routines, delayed calls and tweens
//   onGui()        every frame, in the render's GUI pass
//   onDisable()    when the component or its object becomes disabled/inactive, and before onDestroy
//   onDestroy()    once, when the component or its object is destroyed (end of the frame); never for a
//                  component that never woke (its object was never active)
// Touches on the object's own collider: onTouchDown() / onTouchUp() (the pointer went down on it /
// came up after going down on it). Trigger volumes: onTriggerEnter/onTriggerExit with the other collider.
// Per-frame calls go through objects depth-first in scene order (the active scene, then the objects that
// survive scene loads), components in the order they were added.
//
// Frame routines belong to the component: stopped when it is destroyed or its object deactivated (not
// when the component is only disabled), and by stopRoutine / stopAllRoutines. Delayed calls belong to it
// too: cancelled when it is destroyed and by cancelInvoke / cancelAllInvokes; they keep their time while
// the object is inactive.

#include <functional>
#include <string>
#include <string_view>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/time.h"

namespace lawh {

class Object;
class Engine;
class Collider;

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override;

  Object& object() const { return *object_; }
  Engine& engine() const;
  const FrameTime& time() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // --- frame routines ---
  // Runs `routine` at once up to its first suspension; returns its handle.
  RoutineHandle startRoutine(Routine routine, std::string name = {});
  void stopRoutine(std::string_view name);
  void stopRoutine(const RoutineHandle& handle);
  void stopAllRoutines();

  // --- delayed calls by name (seconds of game time) ---
  void invoke(std::string name, float delaySeconds, std::function<void()> call);
  void invokeRepeating(std::string name, float delaySeconds, float repeatSeconds, std::function<void()> call);
  void cancelInvoke(std::string_view name);
  void cancelAllInvokes();
  bool isInvoking(std::string_view name) const;

  // --- lifecycle hooks ---
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onGui() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTouchDown() {}
  virtual void onTouchUp() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}

 private:
  friend class Object;
  friend class Engine;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
  bool destroying_ = false;
};

}  // namespace lawh
