#pragma once

// Runs frame routines and delayed calls for the engine (steps 5 and 9 of the frame).
// Components start and stop their own routines through Component; this is the bookkeeping behind it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine.h"

namespace lawh {

class Component;
class Engine;

struct RoutineState {
  enum class Wait { None, Seconds, Realtime, NextFrame, EndOfFrame, Operation, Condition, Other, Child };

  Routine::Handle handle;
  Component* owner = nullptr;
  std::shared_ptr<bool> ownerAlive;
  std::string name;
  Wait wait = Wait::None;
  double until = 0;
  std::int64_t suspendedAtFrame = 0;
  std::shared_ptr<AsyncOperation> operation;
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> other;  // Other: awaited routine; Child: nested routine
  bool finished = false;
  bool running = false;
  bool destroyWhenSuspended = false;
  class Scheduler* scheduler = nullptr;
};

class Scheduler {
 public:
  explicit Scheduler(Engine& engine) : engine_(engine) {}
  ~Scheduler();

  RoutineHandle start(Component& owner, Routine routine, std::string name);
  std::shared_ptr<RoutineState> startChild(RoutineState& parent, Routine routine);
  void stop(const std::shared_ptr<RoutineState>& state);
  void stopNamed(const Component& owner, std::string_view name);
  void stopAll(const Component& owner);

  void invoke(Component& owner, std::string name, double delay, double repeat, std::function<void()> call);
  void cancelInvoke(const Component& owner, std::string_view name);
  void cancelAllInvokes(const Component& owner);
  bool isInvoking(const Component& owner, std::string_view name) const;

  void resumeDue();         // step 5: routines whose wait ended, then due delayed calls
  void resumeEndOfFrame();  // step 9
  Engine& engine() { return engine_; }

 private:
  struct DelayedCall {
    Component* owner;
    std::shared_ptr<bool> ownerAlive;
    std::string name;
    double due;
    double repeat;  // 0: once
    std::function<void()> call;
    bool cancelled = false;
  };
  bool ready(const RoutineState& s) const;
  void resume(const std::shared_ptr<RoutineState>& s);
  void finish(RoutineState& s);
  void resumeWaitersOf(const RoutineState& ended);
  void prune();

  Engine& engine_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<std::shared_ptr<DelayedCall>> calls_;
};

}  // namespace lawh
