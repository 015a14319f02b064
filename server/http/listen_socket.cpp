/*
 * Opens a listening TCP socket in the constructor: resolve the address, create, bind, listen, then
 * ask which port was bound. Failure throws, so a constructed object holds a listening descriptor,
 * which the destructor closes if it is still held.
 */
#include "server/http/listen_socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace lawh::server {
namespace {

// net.core.somaxconn: listen() silently cuts any larger backlog down to it.
int systemBacklog() {
  std::ifstream in("/proc/sys/net/core/somaxconn");
  int value = 0;
  if (in >> value && value > 0) return value;
  return SOMAXCONN;
}

addrinfo* resolve(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
  addrinfo* found = nullptr;
  std::string service = std::to_string(port);
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found)
    throw std::runtime_error("not a local address: " + host);
  return found;
}

// Asks the kernel, since port 0 lets it choose a free one.
int boundPort(int fd) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
  return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

}  // namespace

ListenSocket::ListenSocket(const std::string& host, int port, int backlog) {
  addrinfo* found = resolve(host, port);
  fd_ = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int on = 1;
  // The first failure skips the rest. SO_REUSEADDR must come before bind to have effect there.
  bool ok = fd_ >= 0 && setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
            ::bind(fd_, found->ai_addr, found->ai_addrlen) == 0 &&
            listen(fd_, backlog > 0 ? backlog : systemBacklog()) == 0;
  freeaddrinfo(found);
  if (!ok) {
    // A constructor that throws gets no destructor call, so the descriptor is closed here.
    if (fd_ >= 0) close(fd_);
    throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
  }
  port_ = boundPort(fd_);
}

ListenSocket::~ListenSocket() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace lawh::server
