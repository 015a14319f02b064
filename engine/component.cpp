/*
 * Runs the lifecycle hooks when a component is switched on or off, and hands routines and delayed
 * calls to the engine's scheduler with the component as their owner. The engine is reached through
 * object_, which is null in a new component, so it must be attached before these calls are used.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scheduler.h"

namespace lawh {

Component::~Component() = default;

Engine& Component::engine() const {
  return object_->engine();
}
const FrameTime& Component::time() const {
  return engine().time();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroying_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // The new flag is kept, but no hooks run while the object is inactive or the component is being
  // destroyed.
  if (destroying_ || !object_->activeInHierarchy()) return;
  if (enabled) {
    if (!awoken_) {
      // Set before the hook runs, so a nested setEnabled() can't call awake() a second time;
      // enabledCalled_ guards onEnable() in the same way.
      awoken_ = true;
      awake();
    }
    if (!enabledCalled_) {
      enabledCalled_ = true;
      onEnable();
    }
    // Only queued, so start() doesn't run inside this call.
    if (!started_) engine().queueStart(*this);
  } else if (enabledCalled_) {
    // Reached only after onEnable() has run, which keeps the two hooks paired.
    enabledCalled_ = false;
    onDisable();
  }
}

RoutineHandle Component::startRoutine(Routine routine, std::string name) {
  return engine().scheduler().start(*this, std::move(routine), std::move(name));
}
void Component::stopRoutine(std::string_view name) {
  engine().scheduler().stopNamed(*this, name);
}
void Component::stopRoutine(const RoutineHandle& handle) {
  engine().scheduler().stop(handle.state());
}
void Component::stopAllRoutines() {
  engine().scheduler().stopAll(*this);
}

void Component::invoke(std::string name, float delaySeconds, std::function<void()> call) {
  engine().scheduler().invoke(*this, std::move(name), delaySeconds, 0, std::move(call));
}
void Component::invokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                                std::function<void()> call) {
  // invoke() passes 0 for a call that runs once, so a repeat time of zero or less becomes a tiny
  // positive one to stay repeating.
  engine().scheduler().invoke(*this, std::move(name), delaySeconds, repeatSeconds > 0 ? repeatSeconds : 1e-6,
                              std::move(call));
}
void Component::cancelInvoke(std::string_view name) {
  engine().scheduler().cancelInvoke(*this, name);
}
void Component::cancelAllInvokes() {
  engine().scheduler().cancelAllInvokes(*this);
}
bool Component::isInvoking(std::string_view name) const {
  return engine().scheduler().isInvoking(*this, name);
}

}  // namespace lawh
