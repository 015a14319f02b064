// The server's HTTP transport: Boost.Beast over Asio on a few epoll threads, so an open connection costs
// a socket and a bounded buffer, never a thread. Beast's parser keeps every header value whole (a NUL or
// control character inside one is an error, not a cut). Requests that break the framing rules or the
// limits are refused before any handler sees them; a request must arrive whole within the request
// time, or its connection is closed.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "server/http/http_limits.h"
#include "server/http/http_request.h"
#include "server/http/http_response.h"

namespace lawh::server {

struct TlsKeys {
  std::string cert_pem;  // empty: plain HTTP
  std::string key_pem;
};

class HttpListener {
 public:
  // Gives the answer to a request; call exactly once, on the handler's thread or later on any thread.
  using Reply = std::function<void(HttpResponse)>;
  // Runs on a poll thread once a whole request is in. Work that takes long should move to a thread of
  // its own and reply from there, so the poll thread goes back to its other connections. The request
  // stays valid until the reply.
  using Handler = std::function<void(const HttpRequest&, Reply)>;
  // The answer to a request refused by the listener itself (a 4xx status and why).
  using Refusal = std::function<HttpResponse(int status, const std::string& reason)>;
  // Sees every answer, for the request log.
  using Observer = std::function<void(const HttpRequest&, const HttpResponse&)>;

  HttpListener(HttpLimits limits, int poll_threads, Handler handler, Refusal refusal, Observer observer);
  ~HttpListener();
  HttpListener(const HttpListener&) = delete;
  HttpListener& operator=(const HttpListener&) = delete;

  // Opens the listening socket and returns its port (a free one when port is 0). Throws
  // std::runtime_error when the address cannot be used.
  int bind(const std::string& host, int port);
  // Serves on the listener's own threads until stop(). Throws std::runtime_error when the TLS keys
  // are unusable.
  void start(const TlsKeys& tls);
  // Stops accepting, lets every request in flight finish and be answered, then closes all connections.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lawh::server
