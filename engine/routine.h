#pragma once

// Frame routines: C++20 coroutines that run across frames on the main thread.
//
//   Routine Blink(Sprite& s) {
//     co_await WaitSeconds{0.5f};   // seconds of game time
//     co_await NextFrame{};         // the next frame's routine step
//     co_await EndOfFrame{};        // after this frame's render
//     co_await someOperation;       // std::shared_ptr<AsyncOperation>: until it is done
//     co_await Child();             // a nested routine, stopped together with this one
//     co_await handle;              // another running routine, until it ends
//   }
//
// A routine is started by a component (Component::startRoutine) and belongs to it: it stops when the
// component is destroyed or its object deactivated, or by name or handle. Stopping destroys the
// coroutine frame, so locals are released; a stopped routine never resumes.
//
// Waits are exact to the frame: WaitSeconds{0.5f} started on frame N resumes on frame N + 30 at the
// 1/60 s step. A routine awaiting another (a nested child or a handle) resumes in the same routine step
// in which the other ends, so nesting adds no frames.

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/async_operation.h"

namespace lawh {

struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool valid() const { return bool(handle_); }

 private:
  Handle handle_;
};

// A running routine; empty when default-constructed. Reads as finished once it ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool running() const;
  const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

// g++ 12 destroys a lambda that is created inside a co_await expression twice, which corrupts what it
// captures (a Ref, a shared_ptr). So WaitUntil only takes a named condition:
//   auto faded = [p] { return !p || !p->isAlive(); };
//   co_await WaitUntil(faded);
struct WaitSeconds {
  explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;
};
struct WaitSecondsRealtime {
  explicit WaitSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
struct NextFrame {
  NextFrame() {}
};
struct EndOfFrame {
  EndOfFrame() {}
};
// Resumes on the first routine step at which the predicate holds.
struct WaitUntil {
  template <class F>
  explicit WaitUntil(F& namedCondition) : condition(namedCondition) {}
  template <class F>
  explicit WaitUntil(F&& temporaryCondition) = delete;  // name the condition first (see above)
  std::function<bool()> condition;
};

namespace detail {
// Each awaitable records its wait in the running routine's state; the scheduler resumes it.
void waitSeconds(Routine::promise_type& p, double seconds, bool realtime);
void waitNextFrame(Routine::promise_type& p);
void waitEndOfFrame(Routine::promise_type& p);
// False when `op` is done by now (in a deterministic engine it always is), so the routine goes on.
bool waitOperation(Routine::promise_type& p, std::shared_ptr<AsyncOperation> op);
void waitCondition(Routine::promise_type& p, std::function<bool()> condition);
void waitRoutine(Routine::promise_type& p, std::shared_ptr<RoutineState> other);
// Starts `child` as a nested routine of the current one (same owner) and waits for it; false when the
// child ended without suspending, so the current routine goes on at once.
bool waitChild(Routine::promise_type& p, Routine child);
bool operationDone(const AsyncOperation& op);
bool routineFinished(const RoutineState& s);

template <class F>
struct Awaiter {
  Awaiter(F f, bool r) : suspendWith(std::move(f)), ready(r) {}
  F suspendWith;
  bool ready = false;
  bool await_ready() const noexcept { return ready; }
  void await_suspend(Routine::Handle h) { suspendWith(h.promise()); }
  void await_resume() const noexcept {}
};
template <class F>
Awaiter<F> awaiter(F f, bool ready = false) {
  return Awaiter<F>(std::move(f), ready);
}
}  // namespace detail

inline auto operator co_await(WaitSeconds w) {
  return detail::awaiter([w](Routine::promise_type& p) { detail::waitSeconds(p, w.seconds, false); });
}
inline auto operator co_await(WaitSecondsRealtime w) {
  return detail::awaiter([w](Routine::promise_type& p) { detail::waitSeconds(p, w.seconds, true); });
}
inline auto operator co_await(NextFrame) {
  return detail::awaiter([](Routine::promise_type& p) { detail::waitNextFrame(p); });
}
inline auto operator co_await(EndOfFrame) {
  return detail::awaiter([](Routine::promise_type& p) { detail::waitEndOfFrame(p); });
}
inline auto operator co_await(WaitUntil w) {
  return detail::awaiter(
      [c = std::move(w.condition)](Routine::promise_type& p) { detail::waitCondition(p, c); }, false);
}
template <class Op>
requires std::is_base_of_v<AsyncOperation, Op>
auto operator co_await(std::shared_ptr<Op> op) {
  struct OperationAwaiter {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept { return !op || detail::operationDone(*op); }
    bool await_suspend(Routine::Handle h) { return detail::waitOperation(h.promise(), std::move(op)); }
    void await_resume() const noexcept {}
  };
  return OperationAwaiter{std::static_pointer_cast<AsyncOperation>(std::move(op))};
}
inline auto operator co_await(RoutineHandle h) {
  bool ready = !h.running();
  return detail::awaiter([s = h.state()](Routine::promise_type& p) { detail::waitRoutine(p, s); }, ready);
}
inline auto operator co_await(Routine&& child) {
  struct ChildAwaiter {
    explicit ChildAwaiter(Routine r) : child(std::move(r)) {}
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Routine::Handle h) { return detail::waitChild(h.promise(), std::move(child)); }
    void await_resume() const noexcept {}
  };
  return ChildAwaiter(std::move(child));
}

}  // namespace lawh
