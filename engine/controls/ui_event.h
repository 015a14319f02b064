#pragma once

// A list of listeners for a control's event (a click, a new value). add() returns an id for remove().
// invoke() calls the listeners in the order they were added; a listener may add or remove listeners
// while it runs: one removed during the call is skipped, one added during it waits for the next call.

#include <functional>
#include <utility>
#include <vector>

namespace lawh {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int add(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  // False when no listener has that id (already removed, or never added).
  bool remove(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) {
        listeners_.erase(it);
        return true;
      }
    return false;
  }
  void removeAll() { listeners_.clear(); }
  int count() const { return int(listeners_.size()); }

  void invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& [id, listener] : snapshot)
      if (has(id)) listener(args...);
  }

 private:
  bool has(int id) const {
    for (auto& entry : listeners_)
      if (entry.first == id) return true;
    return false;
  }

  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace lawh
