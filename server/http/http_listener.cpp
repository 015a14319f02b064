#include "server/http/http_listener.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_set>

#include "server/http/framing_check.h"
#include "server/http/listen_socket.h"

namespace lawh::server {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr auto kSweepEvery = std::chrono::milliseconds(250);

// One open connection, watched for the time its current request takes to arrive.
struct WatchedConnection {
  MHD_socket fd = MHD_INVALID_SOCKET;
  SteadyClock::time_point since = SteadyClock::now();
  bool answering = false;  // a handler has the request; the deadline waits for its answer
};

// One request, from its complete head to its answer.
struct Exchange {
  HttpRequest request;
  WatchedConnection* connection = nullptr;
  bool body_too_large = false;
  bool dispatched = false;
  std::mutex mutex;  // guards answer and suspended, which the replying thread sets
  std::optional<HttpResponse> answer;
  bool suspended = false;
};

MHD_Result collectField(void* cls, MHD_ValueKind, const char* key, size_t key_size, const char* value,
                        size_t value_size) {
  static_cast<HttpFields*>(cls)->emplace_back(std::string(key, key_size),
                                              value ? std::string(value, value_size) : std::string());
  return MHD_YES;
}

HttpFields fieldsOf(MHD_Connection* connection, MHD_ValueKind kind) {
  HttpFields fields;
  MHD_get_connection_values_n(connection, kind, collectField, &fields);
  return fields;
}

std::string clientAddress(MHD_Connection* connection) {
  const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!info || !info->client_addr) return {};
  char text[INET6_ADDRSTRLEN] = {};
  const sockaddr* address = info->client_addr;
  if (address->sa_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
  else
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
  return text;
}

std::size_t targetBytes(const HttpRequest& request) {
  std::size_t bytes = request.path.size();
  for (const auto& [key, value] : request.query) bytes += key.size() + value.size() + 2;
  return bytes;
}

MHD_Result queueAnswer(MHD_Connection* connection, const HttpResponse& answer) {
  MHD_Response* response = MHD_create_response_from_buffer(
      answer.body.size(), const_cast<char*>(answer.body.data()), MHD_RESPMEM_MUST_COPY);
  if (!response) return MHD_NO;
  if (!answer.content_type.empty())
    MHD_add_response_header(response, "Content-Type", answer.content_type.c_str());
  for (const auto& [name, value] : answer.headers)
    MHD_add_response_header(response, name.c_str(), value.c_str());
  MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
  MHD_destroy_response(response);
  return queued;
}

}  // namespace

struct HttpListener::Impl {
  HttpLimits limits;
  int poll_threads = 1;
  Handler handler;
  Refusal refusal;
  Observer observer;
  std::unique_ptr<ListenSocket> socket;
  MHD_Daemon* daemon = nullptr;
  std::atomic<bool> draining{false};

  std::mutex watch_mutex;
  std::unordered_set<WatchedConnection*> watched;
  std::condition_variable sweep_wake;
  bool sweeping = false;
  std::thread sweeper;

  std::mutex flight_mutex;
  std::condition_variable flight_done;
  int in_flight = 0;

  static MHD_Result onAccept(void* cls, const sockaddr*, socklen_t) {
    return static_cast<Impl*>(cls)->draining ? MHD_NO : MHD_YES;
  }
  static MHD_Result onRequest(void* cls, MHD_Connection* connection, const char* url, const char* method,
                              const char* version, const char* upload, size_t* upload_size, void** context);
  static void onCompleted(void* cls, MHD_Connection*, void** context, MHD_RequestTerminationCode);
  static void onConnection(void* cls, MHD_Connection* connection, void** context,
                           MHD_ConnectionNotificationCode code);

  MHD_Result begin(MHD_Connection* connection, const char* url, const char* method, const char* version,
                   void** context);
  MHD_Result dispatch(MHD_Connection* connection, Exchange& exchange);
  MHD_Result answer(MHD_Connection* connection, Exchange& exchange, HttpResponse response);
  void receive(Exchange& exchange, const char* data, size_t size);
  void markAnswering(WatchedConnection* connection, bool answering);
  void sweep();
};

MHD_Result HttpListener::Impl::onRequest(void* cls, MHD_Connection* connection, const char* url,
                                         const char* method, const char* version, const char* upload,
                                         size_t* upload_size, void** context) {
  auto& self = *static_cast<Impl*>(cls);
  auto* exchange = static_cast<Exchange*>(*context);
  if (!exchange) return self.begin(connection, url, method, version, context);
  if (*upload_size > 0) {
    self.receive(*exchange, upload, *upload_size);
    *upload_size = 0;
    return MHD_YES;
  }
  if (exchange->dispatched) {  // resumed: the answer came from another thread
    std::lock_guard lock(exchange->mutex);
    return self.answer(connection, *exchange, std::move(*exchange->answer));
  }
  if (exchange->body_too_large)
    return self.answer(
        connection, *exchange,
        self.refusal(400, "the body is over " + std::to_string(self.limits.max_body_bytes / 1024) + " KB"));
  return self.dispatch(connection, *exchange);
}

MHD_Result HttpListener::Impl::begin(MHD_Connection* connection, const char* url, const char* method,
                                     const char* version, void** context) {
  auto* exchange = new Exchange;
  *context = exchange;
  {
    std::lock_guard lock(flight_mutex);
    ++in_flight;
  }
  const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  exchange->connection = info ? static_cast<WatchedConnection*>(info->socket_context) : nullptr;
  HttpRequest& request = exchange->request;
  request.method = method;
  request.path = url;
  request.remote_addr = clientAddress(connection);
  request.headers = fieldsOf(connection, MHD_HEADER_KIND);
  request.query = fieldsOf(connection, MHD_GET_ARGUMENT_KIND);
  auto refused = checkFraming({version, targetBytes(request), request.headers}, limits);
  if (refused) return answer(connection, *exchange, refusal(refused->status, refused->reason));
  return MHD_YES;
}

void HttpListener::Impl::receive(Exchange& exchange, const char* data, size_t size) {
  // A chunked body has no length to check up front; once over the limit the rest is dropped unread.
  if (exchange.body_too_large || exchange.request.body.size() + size > limits.max_body_bytes) {
    exchange.body_too_large = true;
    exchange.request.body.clear();
    return;
  }
  exchange.request.body.append(data, size);
}

MHD_Result HttpListener::Impl::dispatch(MHD_Connection* connection, Exchange& exchange) {
  exchange.dispatched = true;
  markAnswering(exchange.connection, true);
  Exchange* target = &exchange;
  handler(exchange.request, [connection, target](HttpResponse response) {
    std::unique_lock lock(target->mutex);
    target->answer = std::move(response);
    if (!target->suspended) return;  // still inside the handler: the poll thread sends it
    target->suspended = false;
    lock.unlock();
    MHD_resume_connection(connection);
  });
  std::unique_lock lock(exchange.mutex);
  if (exchange.answer) return answer(connection, exchange, std::move(*exchange.answer));
  // The connection waits off the poll loop until the reply resumes it.
  exchange.suspended = true;
  MHD_suspend_connection(connection);
  return MHD_YES;
}

MHD_Result HttpListener::Impl::answer(MHD_Connection* connection, Exchange& exchange, HttpResponse response) {
  observer(exchange.request, response);
  return queueAnswer(connection, response);
}

void HttpListener::Impl::onCompleted(void* cls, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
  auto& self = *static_cast<Impl*>(cls);
  auto* exchange = static_cast<Exchange*>(*context);
  if (!exchange) return;
  *context = nullptr;
  self.markAnswering(exchange->connection, false);
  delete exchange;
  std::lock_guard lock(self.flight_mutex);
  if (--self.in_flight == 0) self.flight_done.notify_all();
}

void HttpListener::Impl::onConnection(void* cls, MHD_Connection* connection, void** context,
                                      MHD_ConnectionNotificationCode code) {
  auto& self = *static_cast<Impl*>(cls);
  std::lock_guard lock(self.watch_mutex);
  if (code == MHD_CONNECTION_NOTIFY_STARTED) {
    auto* watched = new WatchedConnection;
    const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    watched->fd = info ? info->connect_fd : MHD_INVALID_SOCKET;
    self.watched.insert(watched);
    *context = watched;
    return;
  }
  auto* watched = static_cast<WatchedConnection*>(*context);
  self.watched.erase(watched);
  delete watched;
  *context = nullptr;
}

void HttpListener::Impl::markAnswering(WatchedConnection* connection, bool answering) {
  if (!connection) return;
  std::lock_guard lock(watch_mutex);
  connection->answering = answering;
  connection->since = SteadyClock::now();
}

// Closes connections whose request has taken longer than allowed to arrive. Shutting the socket down
// makes the poll thread see the end of the stream and drop the connection in its own time; the
// descriptor stays open until the connection's close is reported, which takes watch_mutex.
void HttpListener::Impl::sweep() {
  std::unique_lock lock(watch_mutex);
  while (sweeping) {
    sweep_wake.wait_for(lock, kSweepEvery);
    auto deadline = SteadyClock::now() - limits.request_time;
    for (auto* connection : watched) {
      if (connection->answering || connection->since > deadline) continue;
      shutdown(connection->fd, SHUT_RDWR);
      connection->since = SteadyClock::time_point::max();
    }
  }
}

HttpListener::HttpListener(HttpLimits limits, int poll_threads, Handler handler, Refusal refusal,
                           Observer observer)
    : impl_(std::make_unique<Impl>()) {
  impl_->limits = limits;
  impl_->poll_threads = poll_threads < 1 ? 1 : poll_threads;
  impl_->handler = std::move(handler);
  impl_->refusal = std::move(refusal);
  impl_->observer = std::move(observer);
}

HttpListener::~HttpListener() {
  stop();
}

int HttpListener::bind(const std::string& host, int port) {
  impl_->socket = std::make_unique<ListenSocket>(host, port, impl_->limits.listen_backlog);
  return impl_->socket->port();
}

void HttpListener::start(const TlsKeys& tls) {
  auto& p = *impl_;
  if (!p.socket) throw std::runtime_error("the listener is not bound");
  unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME;
  if (!tls.cert_pem.empty()) flags |= MHD_USE_TLS;
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  getsockname(p.socket->fd(), reinterpret_cast<sockaddr*>(&address), &size);
  if (address.ss_family == AF_INET6) flags |= MHD_USE_IPv6;
  // Room for the longest head allowed, and the buffers around it.
  std::size_t memory = p.limits.max_url_bytes + p.limits.max_header_bytes + 16 * 1024;
  const char* key = tls.key_pem.empty() ? nullptr : tls.key_pem.c_str();
  const char* cert = tls.cert_pem.empty() ? nullptr : tls.cert_pem.c_str();
  p.daemon = MHD_start_daemon(
      flags, 0, &Impl::onAccept, &p, &Impl::onRequest, &p, MHD_OPTION_LISTEN_SOCKET, p.socket->fd(),
      MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(p.poll_threads), MHD_OPTION_CONNECTION_LIMIT,
      p.limits.max_connections, MHD_OPTION_PER_IP_CONNECTION_LIMIT, p.limits.connections_per_address,
      MHD_OPTION_CONNECTION_MEMORY_LIMIT, memory, MHD_OPTION_CONNECTION_TIMEOUT,
      static_cast<unsigned>(p.limits.request_time.count()), MHD_OPTION_NOTIFY_COMPLETED, &Impl::onCompleted,
      &p, MHD_OPTION_NOTIFY_CONNECTION, &Impl::onConnection, &p,
      key ? MHD_OPTION_HTTPS_MEM_KEY : MHD_OPTION_END, key, MHD_OPTION_HTTPS_MEM_CERT, cert, MHD_OPTION_END);
  if (!p.daemon)
    throw std::runtime_error(key ? "cannot load the certificate or key" : "cannot start serving");
  p.sweeping = true;
  p.sweeper = std::thread([&p] { p.sweep(); });
}

void HttpListener::stop() {
  auto& p = *impl_;
  if (!p.daemon) return;
  p.draining = true;  // new connections are closed as soon as they are accepted
  {
    std::unique_lock lock(p.flight_mutex);
    p.flight_done.wait(lock, [&] { return p.in_flight == 0; });
  }
  MHD_stop_daemon(p.daemon);  // closes the listening socket too
  p.daemon = nullptr;
  {
    std::lock_guard lock(p.watch_mutex);
    p.sweeping = false;
  }
  p.sweep_wake.notify_all();
  p.sweeper.join();
}

}  // namespace lawh::server
