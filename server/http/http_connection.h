// One client connection: reads its requests one after another (keep-alive), each whole request within
// the request time, and writes their answers in order. Owned by the operations pending on it, so it
// lives exactly as long as the client is being served.
#pragma once

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <memory>
#include <optional>
#include <string>

#include "server/http/http_request.h"
#include "server/http/http_response.h"
#include "server/http/listener_state.h"

namespace lawh::server {

// Stream: boost::beast::tcp_stream, or an ssl_stream over one.
template <class Stream>
class HttpConnection : public std::enable_shared_from_this<HttpConnection<Stream>> {
 public:
  HttpConnection(Stream stream, std::string address, ListenerState& state);
  ~HttpConnection();

  // Plain connections start reading at once, TLS ones after their handshake.
  void start();

 private:
  void readHead();
  void onHead(boost::beast::error_code ec);
  void readBody();
  void onBody(boost::beast::error_code ec);
  void dispatch();
  bool refuseUnreadable(boost::beast::error_code ec);
  void refuse(int status, const std::string& reason);
  void write(HttpResponse response);
  void close();
  bool requestLineIncomplete() const;

  Stream stream_;
  std::string address_;
  ListenerState& state_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  HttpRequest request_;
  std::unique_ptr<InFlight> in_flight_;
  bool keep_alive_ = false;
  bool head_only_ = false;
  bool refused_ = false;
};

}  // namespace lawh::server
