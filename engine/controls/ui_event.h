#pragma once

// A list of listeners for a control's event (a click, a new value). Every listener has a lifetime, so
// none can run after what it touches is gone:
//   add(owner, call)   lives as long as `owner` (any Object or Component): once the owner is destroyed
//                      the listener is never called again and is dropped. `call` is a member function
//                      of the owner or a callable taking (Owner&, Args...), so nothing captures `this`.
//   connect(listener)  lives as long as the returned Connection.
// invoke() calls the listeners in the order they were added; a listener may add or remove listeners,
// or destroy the control, while it runs: one removed during the call is skipped, one added during it
// waits for the next call.
//
//   button.onClick.add(*this, &LetterController::NextLevel);
//   button.onClick.add(*this, [n](LevelSelection& self) { self.FadeInScreen(n); });

#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/controls/connection.h"
#include "engine/ref.h"

namespace lawh {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) = delete;
  UiEvent& operator=(const UiEvent&) = delete;

  template <std::derived_from<Trackable> Owner, class Call>
  requires std::invocable<Call&, Owner&, Args...>
  void add(Owner& owner, Call call) {
    state_->dropDeadListeners();
    state_->entries.push_back({state_->nextId++, owner.aliveFlag(),
                               [target = &owner, call = std::move(call)](Args... args) mutable {
                                 std::invoke(call, *target, args...);
                               }});
  }

  Connection connect(Listener listener) {
    state_->dropDeadListeners();
    state_->entries.push_back({state_->nextId, nullptr, std::move(listener)});
    return Connection(state_, state_->nextId++);
  }

  void removeAll() { state_->entries.clear(); }
  // The listeners that can still run.
  int count() const {
    int live = 0;
    for (auto& entry : state_->entries) live += entry.live();
    return live;
  }

  void invoke(Args... args) const {
    // Held for the call: a listener may destroy the control that owns this event.
    std::shared_ptr<State> state = state_;
    auto snapshot = state->entries;
    for (auto& entry : snapshot)
      if (entry.live() && state->hasListener(entry.id)) entry.call(args...);
    state->dropDeadListeners();
  }

 private:
  struct Entry {
    int id;
    std::shared_ptr<bool> ownerAlive;  // null for a listener held by a Connection
    Listener call;
    bool live() const { return !ownerAlive || *ownerAlive; }
  };

  struct State : Connection::Source {
    std::vector<Entry> entries;
    int nextId = 1;

    bool removeListener(int id) override {
      return std::erase_if(entries, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    bool hasListener(int id) const override {
      for (auto& entry : entries)
        if (entry.id == id) return true;
      return false;
    }
    void dropDeadListeners() {
      std::erase_if(entries, [](const Entry& e) { return !e.live(); });
    }
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace lawh
