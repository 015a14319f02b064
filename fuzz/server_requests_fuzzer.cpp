// The server's request handling, end to end: each input is sent as raw bytes to a server running in this
// process, as a client on the network could send them. "@TOKEN@" and "@KID@" in the input stand for a
// signed-in parent's token and child, so inputs reach past the sign-in check into every route, and
// "@LEN@" for the length of what follows the headers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "support/test_server.h"

namespace {

using lawh::server::testing::Family;
using lawh::server::testing::TestServer;

struct Target {
  TestServer server;
  Family family = lawh::server::testing::makeFamily(server, "fuzz.parent@gmail.com");
  int port = std::stoi(server.client().baseUrl().substr(server.client().baseUrl().rfind(':') + 1));
};

Target& target() {
  static Target* t = new Target();  // lives to the end of the process: the server thread uses it
  return *t;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Sends `request`, then reads the answer until the server closes or stops sending for 50 ms (a request
// that leaves the server waiting for more bytes).
void sendAndDrain(int port, const std::string& request) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  timeval patience{0, 50000};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    char buffer[4096];
    while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
  }
  ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Target& t = target();
  std::string request(reinterpret_cast<const char*>(data), size);
  replaceAll(request, "@TOKEN@", t.family.token);
  replaceAll(request, "@KID@", std::to_string(t.family.kid_id));
  if (const std::size_t body = request.find("\r\n\r\n"); body != std::string::npos)
    replaceAll(request, "@LEN@", std::to_string(request.size() - body - 4));
  sendAndDrain(t.port, request);
  return 0;
}
