// The account server: every path of the API over HTTP (or HTTPS with a certificate and key), on a
// few poll threads, answering from the given storage; and, when asked for, /metrics and /healthz on an
// operations address of their own.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "server/config/server_settings.h"
#include "server/storage/storage.h"
#include "server/util/clock.h"

namespace lawh::server {

// The server cannot start: a bad setting, an unreadable certificate or content file, a busy port.
struct ServerStartError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ApiServer {
 public:
  // Seeds the storage's content catalogue when it is empty (from settings.content_file, else the
  // built-in one) and prepares every service. The storage must outlive the server.
  ApiServer(ServerSettings settings, Storage& storage, Clock clock = systemClock());
  ~ApiServer();
  ApiServer(const ApiServer&) = delete;
  ApiServer& operator=(const ApiServer&) = delete;

  // Binds the listening socket and returns its port (the chosen one when settings.port is 0).
  int bind();
  // Serves requests until stop(); call after bind(), typically on its own thread.
  void run();
  // Safe from any thread, also before run() has started serving.
  void stop();

  // "http://127.0.0.1:8000" or "https://...", valid after bind().
  std::string baseUrl() const;
  // The operations address ("http://127.0.0.1:9470"), valid after bind(); empty without one.
  std::string opsUrl() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lawh::server
