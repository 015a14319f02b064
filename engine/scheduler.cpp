/*
 * Keeps two lists, suspended coroutines and delayed calls, and advances them as the engine's clock
 * moves. A coroutine runs its first step as soon as it is started; after that resumeDue() or
 * resumeEndOfFrame() continues it once its recorded wait is over, and one that ends wakes those
 * awaiting it at once. Stopping and cancelling only mark entries, and prune() drops the marked
 * ones after a pass. Passes walk copies of the lists because the code they run may start, stop or
 * schedule more.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"

namespace lawh {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // absorbs rounding of summed fixed steps
}

Scheduler::~Scheduler() {
  for (auto& s : routines_) {
    if (s->handle) s->handle.destroy();
    s->handle = {};
    s->finished = true;
  }
}

// The first step runs before this returns, so the routine may already be finished when the caller
// gets the handle. An inactive owner yields an empty handle.
RoutineHandle Scheduler::start(Component& owner, Routine routine, std::string name) {
  if (!routine.valid()) return {};
  if (!owner.object().activeInHierarchy()) {
    engine_.log().write("routine '" + name + "' not started: object '" + owner.object().name() +
                        "' is inactive");
    return {};
  }
  auto s = std::make_shared<RoutineState>();
  s->handle = routine.release();
  s->handle.promise().state = s.get();
  s->owner = &owner;
  s->ownerAlive = owner.aliveFlag();
  s->name = std::move(name);
  s->scheduler = this;
  routines_.push_back(s);
  resume(s);
  return RoutineHandle{s};
}

// The child shares the parent's owner and alive flag, so stopAll() and the owner's destruction
// reach it too. It gets no name: stopNamed() ends it through the parent's Child wait.
std::shared_ptr<RoutineState> Scheduler::startChild(RoutineState& parent, Routine routine) {
  auto s = std::make_shared<RoutineState>();
  s->handle = routine.release();
  s->handle.promise().state = s.get();
  s->owner = parent.owner;
  s->ownerAlive = parent.ownerAlive;
  s->scheduler = this;
  routines_.push_back(s);
  resume(s);
  return s;
}

void Scheduler::finish(RoutineState& s) {
  s.finished = true;
  if (s.handle) {
    s.handle.destroy();
    s.handle = {};
  }
}

// Nested children stop first, innermost outwards; a routine merely awaited (Wait::Other) keeps
// running. Waiters are not woken here: ready() sees `finished` at the next resumeDue().
void Scheduler::stop(const std::shared_ptr<RoutineState>& state) {
  if (!state || state->finished) return;
  if (state->wait == RoutineState::Wait::Child && state->other) stop(state->other);
  if (state->running) {
    // A coroutine stopping itself is still executing, so its frame cannot be destroyed yet;
    // resume() does that once control comes back.
    state->destroyWhenSuspended = true;
    state->finished = true;
    return;
  }
  finish(*state);
}

void Scheduler::stopNamed(const Component& owner, std::string_view name) {
  auto snapshot = routines_;
  for (auto& s : snapshot)
    if (s->owner == &owner && s->name == name) stop(s);
}

void Scheduler::stopAll(const Component& owner) {
  auto snapshot = routines_;
  for (auto& s : snapshot)
    if (s->owner == &owner) stop(s);
}

bool Scheduler::ready(const RoutineState& s) const {
  const auto& t = engine_.time();
  switch (s.wait) {
    case RoutineState::Wait::None:
      return true;
    case RoutineState::Wait::Seconds:
      // The frame test makes even a zero wait last until a later frame. With `until` 2.0, a clock
      // at 1.9999995 already counts as due.
      return t.frameCount > s.suspendedAtFrame && t.sinceStart + kTimeEpsilon >= s.until;
    case RoutineState::Wait::Realtime:
      return t.frameCount > s.suspendedAtFrame && t.unscaledSinceStart + kTimeEpsilon >= s.until;
    case RoutineState::Wait::NextFrame:
      return t.frameCount > s.suspendedAtFrame;
    case RoutineState::Wait::EndOfFrame:
      return false;
    case RoutineState::Wait::Operation:
      return !s.operation || s.operation->isDone();
    case RoutineState::Wait::Condition:
      return !s.condition || s.condition();
    case RoutineState::Wait::Other:
    case RoutineState::Wait::Child:
      return !s.other || s.other->finished;
  }
  return false;
}

void Scheduler::resume(const std::shared_ptr<RoutineState>& s) {
  if (s->finished || !s->handle) return;
  if (!*s->ownerAlive) {
    finish(*s);
    return;
  }
  // The old wait is cleared before resuming, since the coroutine may suspend again and its new
  // wait must survive.
  s->wait = RoutineState::Wait::None;
  s->operation.reset();
  s->condition = nullptr;
  s->other.reset();
  s->running = true;
  s->handle.resume();
  s->running = false;
  if (!s->destroyWhenSuspended && !s->handle.done()) return;
  finish(*s);
  resumeWaitersOf(*s);
}

void Scheduler::resumeWaitersOf(const RoutineState& ended) {
  // Awaiting a routine reads like a call: the awaiting one goes on in the step in which it ended.
  auto snapshot = routines_;
  for (auto& w : snapshot)
    if (!w->finished && !w->running && w->other.get() == &ended &&
        (w->wait == RoutineState::Wait::Other || w->wait == RoutineState::Wait::Child))
      resume(w);
}

void Scheduler::resumeDue() {
  auto snapshot = routines_;
  for (auto& s : snapshot)
    if (!s->finished && s->wait != RoutineState::Wait::EndOfFrame && ready(*s)) resume(s);

  const double now = engine_.time().sinceStart;
  // Calls added during this pass are not in the copy and wait for the next one.
  auto calls = calls_;
  for (auto& c : calls) {
    if (c->cancelled) continue;
    if (!*c->ownerAlive) {
      c->cancelled = true;
      continue;
    }
    if (now + kTimeEpsilon < c->due) continue;
    // Settled before the call runs, so a cancel from inside it holds. At most one run per pass:
    // due 1.0, repeat 0.5, now 2.2 runs once and leaves due at 1.5.
    if (c->repeat > 0)
      c->due += c->repeat;
    else
      c->cancelled = true;
    c->call();
  }
  prune();
}

void Scheduler::resumeEndOfFrame() {
  auto snapshot = routines_;
  for (auto& s : snapshot)
    if (!s->finished && s->wait == RoutineState::Wait::EndOfFrame) resume(s);
  prune();
}

void Scheduler::prune() {
  std::erase_if(routines_, [](const auto& s) { return s->finished; });
  std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

void Scheduler::invoke(Component& owner, std::string name, double delay, double repeat,
                       std::function<void()> call) {
  calls_.push_back(
      std::make_shared<DelayedCall>(DelayedCall{&owner, owner.aliveFlag(), std::move(name),
                                                engine_.time().sinceStart + delay, repeat, std::move(call)}));
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view name) {
  for (auto& c : calls_)
    if (c->owner == &owner && c->name == name) c->cancelled = true;
}

void Scheduler::cancelAllInvokes(const Component& owner) {
  for (auto& c : calls_)
    if (c->owner == &owner) c->cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const auto& c) { return !c->cancelled && c->owner == &owner && c->name == name; });
}

}  // namespace lawh
