#include "server/http/http_listener.h"

#include <sys/socket.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>

#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/http/http_connection.h"
#include "server/http/listen_socket.h"
#include "server/http/listener_state.h"

namespace lawh::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

ssl::context tlsContext(const TlsKeys& keys) {
  ssl::context context(ssl::context::tls_server);
  context.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                      ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
  beast::error_code ec;
  context.use_certificate_chain(asio::buffer(keys.cert_pem), ec);
  if (!ec) context.use_private_key(asio::buffer(keys.key_pem), ssl::context::pem, ec);
  if (ec) throw std::runtime_error("cannot load the certificate or key");
  return context;
}

}  // namespace

struct HttpListener::Impl {
  // Declared first so it outlives every connection, which the io context's end may destroy.
  ListenerState state;
  int threads = 1;
  std::optional<ssl::context> tls;  // outlives the TLS streams, too
  asio::io_context io;
  tcp::acceptor acceptor{asio::make_strand(io)};
  // Keeps the threads running while a request waits on another thread with nothing pending on the io
  // context (once the acceptor is closed, that may be all there is).
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> keep_running;
  std::vector<std::thread> pool;

  void accept();
  void acceptWaiting();
  void serve(tcp::socket socket);
};

void HttpListener::Impl::accept() {
  acceptor.async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
    if (!acceptor.is_open()) return;
    if (!ec) serve(std::move(socket));
    acceptWaiting();
    accept();
  });
}

// Takes the connections already waiting too (the acceptor does not block), so a burst of clients is
// not let in one per turn of a busy loop.
void HttpListener::Impl::acceptWaiting() {
  for (int i = 0; i < 256; ++i) {
    beast::error_code ec;
    tcp::socket socket(asio::make_strand(io));
    acceptor.accept(socket, ec);
    if (ec) return;
    serve(std::move(socket));
  }
}

// A connection beyond its address's share is closed at once, before it costs anything more.
void HttpListener::Impl::serve(tcp::socket socket) {
  beast::error_code ec;
  auto peer = socket.remote_endpoint(ec);
  if (ec || state.draining) return;
  std::string address = peer.address().to_string();
  if (!state.admit(address)) return;
  socket.set_option(tcp::no_delay(true), ec);  // answers go out in two writes; Nagle would hold one
  if (tls)
    std::make_shared<HttpConnection<beast::ssl_stream<beast::tcp_stream>>>(
        beast::ssl_stream<beast::tcp_stream>(std::move(socket), *tls), address, state)
        ->start();
  else
    std::make_shared<HttpConnection<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)), address, state)
        ->start();
}

HttpListener::HttpListener(HttpLimits limits, int poll_threads, Handler handler, Refusal refusal,
                           Observer observer)
    : impl_(std::make_unique<Impl>()) {
  impl_->state.limits = limits;
  impl_->state.handler = std::move(handler);
  impl_->state.refusal = std::move(refusal);
  impl_->state.observer = std::move(observer);
  impl_->threads = poll_threads < 1 ? 1 : poll_threads;
}

HttpListener::~HttpListener() {
  stop();
}

int HttpListener::bind(const std::string& host, int port) {
  ListenSocket socket(host, port, impl_->state.limits.listen_backlog);
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  getsockname(socket.fd(), reinterpret_cast<sockaddr*>(&address), &size);
  impl_->acceptor.assign(address.ss_family == AF_INET6 ? tcp::v6() : tcp::v4(), socket.fd());
  impl_->acceptor.non_blocking(true);
  socket.release();
  return socket.port();
}

void HttpListener::start(const TlsKeys& tls) {
  auto& p = *impl_;
  if (!p.acceptor.is_open()) throw std::runtime_error("the listener is not bound");
  if (!tls.cert_pem.empty()) p.tls.emplace(tlsContext(tls));
  p.accept();
  p.keep_running.emplace(p.io.get_executor());
  for (int i = 0; i < p.threads; ++i) p.pool.emplace_back([&p] { p.io.run(); });
}

void HttpListener::stop() {
  auto& p = *impl_;
  if (p.pool.empty()) return;
  p.state.draining = true;  // answers from now on close their connections
  asio::post(p.acceptor.get_executor(), [&p] {
    beast::error_code ignored;
    p.acceptor.close(ignored);
  });
  p.state.waitUntilIdle();
  p.keep_running.reset();
  p.io.stop();
  for (auto& thread : p.pool) thread.join();
  p.pool.clear();
}

}  // namespace lawh::server
