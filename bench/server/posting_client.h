// One keep-alive connection from a given loopback address, speaking just enough HTTP/1.1 for the
// server benchmarks.
#pragma once

#include <string>
#include <string_view>

namespace lawh::server {

class PostingClient {
 public:
  PostingClient(int port, std::string from);
  ~PostingClient();
  PostingClient(PostingClient&& other) noexcept;
  PostingClient(const PostingClient&) = delete;
  PostingClient& operator=(const PostingClient&) = delete;

  // True when the request was answered 200 within 5 s. A connection the server closed between
  // requests (as keep-alive allows) is opened again and the request sent once more, as any client does.
  bool post(const std::string& request);
  // Sends bytes and waits for nothing: a client that holds its connection with a request unfinished.
  void sendPart(std::string_view bytes);
  bool connected() const { return fd_ >= 0; }

 private:
  enum class Outcome { ok, failed, closed_unanswered };

  void connectFresh();
  Outcome tryPost(const std::string& request);

  int port_;
  std::string from_;
  int fd_ = -1;
};

}  // namespace lawh::server
