/*
 * Manages ownership of coroutine frames and records what a suspended routine waits for. The wait
 * functions fill in the running routine's state, including the frame it suspended on, and the
 * scheduler resumes it from there. Those returning bool can decline to suspend, so finished work
 * costs no frame.
 */
#include "engine/routine.h"

#include <cstdio>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scheduler.h"

namespace lawh {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // The old frame must go before its handle is overwritten, and the source is emptied so that
    // only one owner destroys the new one.
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
  // A routine never throws across components: log and end it.
  if (state && state->scheduler) {
    // Called while the coroutine's exception is being handled, so a bare throw rethrows it to find
    // its type. Returning normally takes the coroutine to its final suspend point.
    try {
      throw;
    } catch (const std::exception& e) {
      state->scheduler->engine().log().write(std::string("routine failed: ") + e.what());
    } catch (...) {
      state->scheduler->engine().log().write("routine failed");
    }
  }
}

bool RoutineHandle::running() const {
  // An empty handle reads as not running, so awaiting one goes on at once.
  return state_ && !state_->finished;
}

namespace detail {

static RoutineState& stateOf(Routine::promise_type& p) {
  return *p.state;
}

void waitSeconds(Routine::promise_type& p, double seconds, bool realtime) {
  auto& s = stateOf(p);
  const auto& t = s.scheduler->engine().time();
  s.wait = realtime ? RoutineState::Wait::Realtime : RoutineState::Wait::Seconds;
  // The deadline is on the chosen clock: at 2.0 s, a wait of 0.5 ends at 2.5.
  s.until = (realtime ? t.unscaledSinceStart : t.sinceStart) + seconds;
  s.suspendedAtFrame = t.frameCount;
}

void waitNextFrame(Routine::promise_type& p) {
  auto& s = stateOf(p);
  s.wait = RoutineState::Wait::NextFrame;
  s.suspendedAtFrame = s.scheduler->engine().time().frameCount;
}

void waitEndOfFrame(Routine::promise_type& p) {
  auto& s = stateOf(p);
  s.wait = RoutineState::Wait::EndOfFrame;
  s.suspendedAtFrame = s.scheduler->engine().time().frameCount;
}

bool waitOperation(Routine::promise_type& p, std::shared_ptr<AsyncOperation> op) {
  auto& s = stateOf(p);
  if (s.scheduler->engine().options().deterministic) op->waitUntilDone();
  // Returns before any wait is recorded, since the routine goes on without suspending.
  if (op->isDone()) return false;
  s.wait = RoutineState::Wait::Operation;
  s.operation = std::move(op);
  s.suspendedAtFrame = s.scheduler->engine().time().frameCount;
  return true;
}

void waitCondition(Routine::promise_type& p, std::function<bool()> condition) {
  auto& s = stateOf(p);
  s.wait = RoutineState::Wait::Condition;
  s.condition = std::move(condition);
  s.suspendedAtFrame = s.scheduler->engine().time().frameCount;
}

void waitRoutine(Routine::promise_type& p, std::shared_ptr<RoutineState> other) {
  auto& s = stateOf(p);
  s.wait = RoutineState::Wait::Other;
  s.other = std::move(other);
  s.suspendedAtFrame = s.scheduler->engine().time().frameCount;
}

bool waitChild(Routine::promise_type& p, Routine child) {
  auto& s = stateOf(p);
  s.wait = RoutineState::Wait::Child;
  s.suspendedAtFrame = s.scheduler->engine().time().frameCount;
  s.other = s.scheduler->startChild(s, std::move(child));
  // A child can end inside startChild(). The wait recorded above is then undone, or the parent
  // would run on while still marked as waiting.
  if (!s.other->finished) return true;
  s.wait = RoutineState::Wait::None;
  s.other.reset();
  return false;
}

bool operationDone(const AsyncOperation& op) {
  return op.isDone();
}
bool routineFinished(const RoutineState& s) {
  return s.finished;
}

}  // namespace detail
}  // namespace lawh
