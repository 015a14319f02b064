// A TCP connection to the server under test that sends exactly the bytes it is given, as an attacker
// or a broken client would, from any loopback address (127.0.0.0/8 all reaches this machine).
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace lawh::server::testing {

class RawConnection {
 public:
  RawConnection(int port, const std::string& from = "127.0.0.1");
  ~RawConnection();
  RawConnection(RawConnection&& other) noexcept;
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  bool send(std::string_view bytes);
  // One whole answer (head, and the body its Content-Length gives), waiting at most timeout for it;
  // what came so far when the server closed the connection or the time ran out.
  std::string answer(std::chrono::milliseconds timeout);
  // True when the server closes the connection within timeout (whatever it sent before), or had
  // refused it.
  bool closedWithin(std::chrono::milliseconds timeout);

 private:
  int fd_ = -1;
};

// The status of an answer's first line, or 0 when there is none.
int statusOf(const std::string& answer);

// The port of a base URL such as "http://127.0.0.1:8000".
int portOf(const std::string& base_url);

}  // namespace lawh::server::testing
