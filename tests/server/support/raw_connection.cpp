/*
 * Speaks to the server over a bare TCP socket, so a test decides exactly which bytes go out and
 * when, and can see when the server closes. The descriptor is owned by one object at a time, and
 * -1 stands for no connection. answer() and closedWithin() both wait with poll() against one fixed
 * deadline, so bytes that trickle in cannot stretch the wait.
 */
#include "support/raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace lawh::server::testing {
namespace {

using SteadyClock = std::chrono::steady_clock;

sockaddr_in loopback(const std::string& address, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, address.c_str(), &a.sin_addr);
  return a;
}

// The answer is whole once its head is in and, with a Content-Length, that many body bytes follow.
bool complete(const std::string& text) {
  auto head_end = text.find("\r\n\r\n");
  if (head_end == std::string::npos) return false;
  auto at = text.find("Content-Length: ");
  if (at == std::string::npos || at > head_end) return true;
  // Skips the 16 characters of "Content-Length: ". With the head's end found at 40 and a length of
  // 10, the answer is whole at 40 + 4 + 10 = 54 bytes.
  auto length = std::strtoull(text.c_str() + at + 16, nullptr, 10);
  return text.size() >= head_end + 4 + length;
}

}  // namespace

RawConnection::RawConnection(int port, const std::string& from) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Binding the near end chooses the address the server sees, so a test can appear as different
  // loopback clients. Port 0 leaves the source port to the system.
  sockaddr_in source = loopback(from, 0);
  sockaddr_in target = loopback("127.0.0.1", port);
  int on = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  if (bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
      connect(fd_, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
    close(fd_);
    // A failed bind or connect does not throw: the object holds no connection, and closedWithin()
    // then reports true.
    fd_ = -1;
  }
}

RawConnection::RawConnection(RawConnection&& other) noexcept : fd_(other.fd_) {
  // Leaves the moved-from object without a descriptor, so only one destructor closes it.
  other.fd_ = -1;
}

RawConnection::~RawConnection() {
  if (fd_ >= 0) close(fd_);
}

bool RawConnection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed peer an
    // error return instead of a SIGPIPE that would end the test program.
    ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Returns whatever has arrived when the answer is whole, the time runs out or the peer closes, so
// the text can be partial or empty.
std::string RawConnection::answer(std::chrono::milliseconds timeout) {
  std::string text;
  auto deadline = SteadyClock::now() + timeout;
  while (!complete(text)) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    pollfd p{fd_, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[16384];
    ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

bool RawConnection::closedWithin(std::chrono::milliseconds timeout) {
  if (fd_ < 0) return true;  // refused outright
  auto deadline = SteadyClock::now() + timeout;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    pollfd p{fd_, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[16384];
    ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
    // Zero is an orderly close and a negative result an error such as a reset; both count as
    // closed. Bytes that arrive earlier are read and thrown away.
    if (got <= 0) return true;
  }
}

int statusOf(const std::string& answer) {
  // "HTTP/1.1 200" is 12 characters with the status at offset 9. Anything shorter or different
  // gives 0.
  if (answer.rfind("HTTP/1.", 0) != 0 || answer.size() < 12) return 0;
  return std::atoi(answer.c_str() + 9);
}

int portOf(const std::string& base_url) {
  return std::atoi(base_url.c_str() + base_url.rfind(':') + 1);
}

}  // namespace lawh::server::testing
