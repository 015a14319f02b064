// What the listener and its connections share: the limits and callbacks, the count of connections
// per client address, and the requests in flight that a stop waits for.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/http/http_limits.h"
#include "server/http/http_listener.h"

namespace lawh::server {

struct ListenerState {
  HttpLimits limits;
  HttpListener::Handler handler;
  HttpListener::Refusal refusal;
  HttpListener::Observer observer;
  std::atomic<bool> draining{false};  // stopping: answer what is in flight, take nothing new

  // False when the address (or the server) already holds as many connections as allowed.
  bool admit(const std::string& address);
  void release(const std::string& address);

  void beginRequest();
  void endRequest();
  void waitUntilIdle();

 private:
  std::mutex address_mutex_;
  std::unordered_map<std::string, unsigned> per_address_;
  unsigned open_ = 0;
  std::mutex flight_mutex_;
  std::condition_variable flight_done_;
  int in_flight_ = 0;
};

// Holds one request in flight for as long as it lives.
class InFlight {
 public:
  explicit InFlight(ListenerState& state) : state_(state) { state_.beginRequest(); }
  ~InFlight() { state_.endRequest(); }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;

 private:
  ListenerState& state_;
};

}  // namespace lawh::server
