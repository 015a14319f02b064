/*
 * Carries one client through a loop of asynchronous steps: readHead, onHead, readBody, onBody,
 * dispatch, write, then readHead again or close. Each step starts the next from its completion
 * handler, and the shared_ptr captured there keeps the connection alive; when no handler holds
 * one, the destructor runs. Refusals take the same write path as answers but end the connection.
 * The parser, request and flags are shared by the steps without a lock, so a reply from another
 * thread must first be dispatched to the stream's executor.
 */
#include "server/http/http_connection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>

#include <type_traits>

#include "server/http/framing_check.h"
#include "server/http/request_target.h"

namespace lawh::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// With the default limits this is 8192 + 16384 + 1024 = 25600 bytes. The parser counts the whole
// head, separators included, so a head it accepts can still break the finer limits in
// checkFraming.
std::size_t headLimit(const HttpLimits& limits) {
  return limits.max_url_bytes + limits.max_header_bytes + 1024;
}

std::string_view view(beast::string_view text) {
  return {text.data(), text.size()};
}

// Worded like the refusal in checkLength, since either may find the excess; a chunked body gives
// no length beforehand, so only the parser's own count catches it.
std::string bodyTooLarge(const HttpLimits& limits) {
  return "the body is over " + std::to_string(limits.max_body_bytes / 1024) + " KB";
}

}  // namespace

// The buffer's maximum lies 16 KB above the head limit, 41984 bytes by default. The listener has
// already admitted the address; the destructor gives that place back, so address_ must not change
// in between.
template <class Stream>
HttpConnection<Stream>::HttpConnection(Stream stream, std::string address, ListenerState& state)
    : stream_(std::move(stream)),
      address_(std::move(address)),
      state_(state),
      buffer_(headLimit(state.limits) + 16 * 1024) {}

template <class Stream>
HttpConnection<Stream>::~HttpConnection() {
  state_.release(address_);
}

template <class Stream>
void HttpConnection<Stream>::start() {
  // Must be decided at compile time: a tcp_stream has no async_handshake, so the other branch
  // would not compile for it.
  if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
    readHead();
  } else {
    beast::get_lowest_layer(stream_).expires_after(state_.limits.request_time);
    stream_.async_handshake(asio::ssl::stream_base::server,
                            [self = this->shared_from_this()](beast::error_code ec) {
                              // After a failed handshake nothing new is started, so the last
                              // reference goes with this handler and the connection is destroyed.
                              if (!ec) self->readHead();
                            });
  }
}

// The request time runs from here (the connection's start or the previous answer) to the whole request.
template <class Stream>
void HttpConnection<Stream>::readHead() {
  // A Beast parser takes a single message, so each request gets a new one. buffer_ is kept, as it
  // may already hold the start of the next request.
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(headLimit(state_.limits)));
  parser_->body_limit(state_.limits.max_body_bytes);
  request_ = HttpRequest{};
  request_.remote_addr = address_;
  beast::get_lowest_layer(stream_).expires_after(state_.limits.request_time);
  http::async_read_header(
      stream_, buffer_, *parser_,
      [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->onHead(ec); });
}

template <class Stream>
void HttpConnection<Stream>::onHead(beast::error_code ec) {
  request_.received = std::chrono::steady_clock::now();
  if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
    bool line = requestLineIncomplete();
    return refuse(line ? 414 : 431,
                  line ? "the request line is too long" : "the request headers are too long");
  }
  if (refuseUnreadable(ec)) return;
  if (ec) return close();
  const auto& message = parser_->get();
  // Made only once a head has been read, so a connection idling between requests does not count as
  // one in flight.
  in_flight_ = std::make_unique<InFlight>(state_);
  request_.method = std::string(view(message.method_string()));
  auto target = parseTarget(view(message.target()));
  if (!target) return refuse(400, "the request target is malformed");
  request_.path = std::move(target->path);
  request_.query = std::move(target->query);
  // The names and values are copied, because the views point into the parser's message.
  for (const auto& field : message)
    request_.headers.emplace_back(view(field.name_string()), view(field.value()));
  // Set before checkFraming, because its refusal also goes through write, which leaves out the
  // body for HEAD.
  keep_alive_ = message.keep_alive();
  head_only_ = message.method() == http::verb::head;
  auto refused = checkFraming(
      {message.version() == 11 ? "HTTP/1.1" : "HTTP/1.0", message.target().size(), request_.headers},
      state_.limits);
  if (refused) return refuse(refused->status, refused->reason);
  // The interim answer goes out only after the head has passed, so a client that waits for it
  // never sends the body of a refused request.
  if (!beast::iequals(message[http::field::expect], "100-continue")) return readBody();
  auto interim = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
  http::async_write(stream_, *interim,
                    [self = this->shared_from_this(), interim](beast::error_code error, std::size_t) {
                      if (error) return self->close();
                      self->readBody();
                    });
}

template <class Stream>
void HttpConnection<Stream>::readBody() {
  // Continues with the same parser and buffer, which may already hold part of the body. The
  // deadline set in readHead is not renewed, so head and body share it.
  http::async_read(
      stream_, buffer_, *parser_,
      [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->onBody(ec); });
}

template <class Stream>
void HttpConnection<Stream>::onBody(beast::error_code ec) {
  if (refuseUnreadable(ec)) return;
  if (ec) return close();
  request_.body = std::move(parser_->get().body());
  dispatch();
}

// A request the parser could not take: the client hears why, and the connection ends.
template <class Stream>
bool HttpConnection<Stream>::refuseUnreadable(beast::error_code ec) {
  // Only errors of Beast's HTTP category earn an answer. Timeouts and socket errors, like a client
  // that hung up between or within messages, return false, and the caller closes.
  if (!ec || ec.category() != http::make_error_code(http::error::bad_method).category() ||
      ec == http::error::end_of_stream || ec == http::error::partial_message)
    return false;
  if (ec == http::error::body_limit)
    refuse(400, bodyTooLarge(state_.limits));
  else if (ec == http::error::bad_value || ec == http::error::bad_field)
    refuse(400, "a header holds a control character or is malformed");
  else if (ec == http::error::bad_content_length)
    refuse(400, "the Content-Length is not one length");
  else
    refuse(400, "the request is malformed");
  return true;
}

// The handler may answer at once (the answer is written there and then) or later from another thread
// (it is handed to this connection's strand).
template <class Stream>
void HttpConnection<Stream>::dispatch() {
  // The handler may take longer than the request time, so the deadline is lifted here and set
  // again in write. The captured self keeps request_ alive until the reply.
  beast::get_lowest_layer(stream_).expires_never();
  auto self = this->shared_from_this();
  state_.handler(request_, [self](HttpResponse response) {
    asio::dispatch(self->stream_.get_executor(),
                   [self, response = std::move(response)]() mutable { self->write(std::move(response)); });
  });
}

template <class Stream>
void HttpConnection<Stream>::refuse(int status, const std::string& reason) {
  keep_alive_ = false;
  refused_ = true;
  write(state_.refusal(status, reason));
}

template <class Stream>
void HttpConnection<Stream>::write(HttpResponse response) {
  // The observer must run before the body is moved into the message, or it would see an empty one.
  state_.observer(request_, response);
  auto message =
      std::make_shared<http::response<http::string_body>>(static_cast<http::status>(response.status), 11);
  if (!response.content_type.empty()) message->set(http::field::content_type, response.content_type);
  // insert adds where set would replace, so two Set-Cookie headers both go out.
  for (const auto& [name, value] : response.headers) message->insert(name, value);
  message->keep_alive(keep_alive_ && !state_.draining);
  // Measured before the move. A HEAD answer still states the length of the body it leaves out: 120
  // bytes give Content-Length 120 and no body.
  std::size_t size = response.body.size();
  if (!head_only_) message->body() = std::move(response.body);
  message->content_length(size);
  // A client that stops reading cannot hold the answer forever either.
  beast::get_lowest_layer(stream_).expires_after(state_.limits.request_time);
  http::async_write(stream_, *message,
                    [self = this->shared_from_this(), message](beast::error_code ec, std::size_t) {
                      self->in_flight_.reset();
                      // Asks the message, not keep_alive_, since draining may have begun after the
                      // header was fixed; the connection must do what the client was told.
                      if (ec || !message->keep_alive()) return self->close();
                      self->readHead();
                    });
}

// After a refusal the rest of what the client sent is read and dropped for a moment: closing with
// unread bytes would reset the connection and could destroy the answer before the client reads it.
template <class Stream>
void HttpConnection<Stream>::close() {
  auto& socket = beast::get_lowest_layer(stream_).socket();
  beast::error_code ignored;
  if (!refused_ || !std::is_same_v<Stream, beast::tcp_stream>) {
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    return;
  }
  socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  refused_ = false;
  // Set once for the whole drain, not per read, so a client that keeps sending is cut off after a
  // second.
  beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(1));
  auto drain = std::make_shared<std::array<char, 16384>>();
  struct Drainer {
    std::shared_ptr<HttpConnection> self;
    std::shared_ptr<std::array<char, 16384>> buffer;
    void operator()(beast::error_code ec, std::size_t) {
      if (ec) return;
      auto& stream = beast::get_lowest_layer(self->stream_);
      // Moving the Drainer into the next read passes on its hold on the connection and the buffer.
      // The first error, the deadline included, ends the chain and releases both.
      stream.async_read_some(asio::buffer(*buffer), std::move(*this));
    }
  };
  Drainer{this->shared_from_this(), drain}(beast::error_code{}, 0);
}

// The parser takes the request line as soon as it is whole, so a target means the line was not too long.
template <class Stream>
bool HttpConnection<Stream>::requestLineIncomplete() const {
  return parser_->get().target().empty();
}

// The template's bodies are in this source file, so another stream type needs its own line here to
// link.
template class HttpConnection<beast::tcp_stream>;
template class HttpConnection<TlsStream>;

}  // namespace lawh::server
