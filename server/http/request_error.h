// A request the server refuses: the HTTP status and a clear message for the JSON answer
// {"status": 0, "message": ...}. Thrown by request checks, answered by the dispatcher.
#pragma once

#include <stdexcept>
#include <string>

namespace lawh::server {

struct RequestError : std::runtime_error {
  RequestError(int http_status, const std::string& message)
      : std::runtime_error(message), status(http_status) {}
  int status;
};

}  // namespace lawh::server
