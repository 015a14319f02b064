// A bound, listening TCP socket, closed when dropped unless its descriptor was handed on.
#pragma once

#include <string>

namespace lawh::server {

class ListenSocket {
 public:
  // Binds host:port (a free port when port is 0) and listens with the given backlog (0: the system's
  // maximum). Throws std::runtime_error when the address cannot be used.
  ListenSocket(const std::string& host, int port, int backlog);
  ~ListenSocket();
  ListenSocket(const ListenSocket&) = delete;
  ListenSocket& operator=(const ListenSocket&) = delete;

  int fd() const { return fd_; }
  int port() const { return port_; }
  // Hands the descriptor on: whoever took it closes it.
  void release() { fd_ = -1; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace lawh::server
