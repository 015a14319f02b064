/*
 * Two separate counts, each under its own mutex: open connections, per address and in total, and
 * requests in flight. A successful admit needs one release and a beginRequest one endRequest,
 * which wakes waitUntilIdle when the count reaches zero.
 */
#include "server/http/listener_state.h"

namespace lawh::server {

bool ListenerState::admit(const std::string& address) {
  std::lock_guard lock(address_mutex_);
  unsigned& count = per_address_[address];
  if (count >= limits.connections_per_address || open_ >= limits.max_connections) {
    // The lookup above inserts a zero entry, so a refused newcomer's is removed again and refusals
    // do not grow the map.
    if (count == 0) per_address_.erase(address);
    return false;
  }
  ++count;
  ++open_;
  return true;
}

void ListenerState::release(const std::string& address) {
  std::lock_guard lock(address_mutex_);
  auto it = per_address_.find(address);
  if (it == per_address_.end()) return;
  --open_;
  if (--it->second == 0) per_address_.erase(it);
}

void ListenerState::beginRequest() {
  std::lock_guard lock(flight_mutex_);
  ++in_flight_;
}

void ListenerState::endRequest() {
  std::lock_guard lock(flight_mutex_);
  if (--in_flight_ == 0) flight_done_.notify_all();
}

void ListenerState::waitUntilIdle() {
  std::unique_lock lock(flight_mutex_);
  flight_done_.wait(lock, [this] { return in_flight_ == 0; });
}

}  // namespace lawh::server
