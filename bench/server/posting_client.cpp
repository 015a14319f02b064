/*
 * Sends ready-made requests over a raw socket bound to a chosen source address and waits for the
 * complete answer. post() runs tryPost() and reconnects through connectFresh() when the connection
 * turns out to be closed before any answer. A descriptor of -1 means no connection, and every use
 * of the socket checks for it.
 */
#include "bench/server/posting_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <utility>

namespace lawh::server {
namespace {

using SteadyClock = std::chrono::steady_clock;

// An answer is complete once the head, its blank line and the announced body are in: with the
// blank line found at 60 and a length of 12, that takes 60 + 4 + 12 = 76 bytes. Without a
// Content-Length it never counts as complete.
bool whole(const std::string& text) {
  auto head_end = text.find("\r\n\r\n");
  if (head_end == std::string::npos) return false;
  auto at = text.find("Content-Length: ");
  return at != std::string::npos && text.size() >= head_end + 4 + std::stoul(text.substr(at + 16));
}

}  // namespace

PostingClient::PostingClient(int port, std::string from) : port_(port), from_(std::move(from)) {
  connectFresh();
}

PostingClient::~PostingClient() {
  if (fd_ >= 0) close(fd_);
}

// The source is left with -1, so its destructor does not close the socket that moved here, as when
// a vector of clients grows.
PostingClient::PostingClient(PostingClient&& other) noexcept
    : port_(other.port_), from_(std::move(other.from_)), fd_(std::exchange(other.fd_, -1)) {}

bool PostingClient::post(const std::string& request) {
  Outcome outcome = tryPost(request);
  if (outcome == Outcome::closed_unanswered) {
    connectFresh();
    outcome = tryPost(request);
  }
  return outcome == Outcome::ok;
}

void PostingClient::sendPart(std::string_view bytes) {
  if (fd_ >= 0) ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void PostingClient::connectFresh() {
  if (fd_ >= 0) close(fd_);
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in source{};
  source.sin_family = AF_INET;
  inet_pton(AF_INET, from_.c_str(), &source.sin_addr);
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(static_cast<uint16_t>(port_));
  inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
  int on = 1;
  // Small sends leave at once, without waiting for earlier bytes to be acknowledged.
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  // The source port is left at 0, so the system picks one and only the address is fixed.
  if (bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
      connect(fd_, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
    close(fd_);
    fd_ = -1;
  }
}

PostingClient::Outcome PostingClient::tryPost(const std::string& request) {
  if (fd_ < 0) return Outcome::failed;
  // MSG_NOSIGNAL turns a write to a closed connection into an error return, where SIGPIPE would
  // end the process.
  if (::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
    return Outcome::closed_unanswered;
  std::string answer;
  // One deadline covers all reads, so an answer trickling in cannot stretch the wait.
  auto deadline = SteadyClock::now() + std::chrono::seconds(5);
  while (!whole(answer)) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    pollfd p{fd_, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return Outcome::failed;
    char buffer[4096];
    ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
    // Only a close before the first byte leads to a second try; a cut-off answer counts as failed.
    if (got <= 0) return answer.empty() ? Outcome::closed_unanswered : Outcome::failed;
    answer.append(buffer, static_cast<std::size_t>(got));
  }
  return answer.rfind("HTTP/1.1 200", 0) == 0 ? Outcome::ok : Outcome::failed;
}

}  // namespace lawh::server
