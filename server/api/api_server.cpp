#include "server/api/api_server.h"

#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "server/api/route.h"
#include "server/content/content_seed.h"
#include "server/http/http_listener.h"
#include "server/http/json_answer.h"
#include "server/http/request_error.h"
#include "server/security/server_secret.h"
#include "server/util/loopback.h"
#include "server/util/work_queue.h"

namespace lawh::server {
namespace {

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ServerStartError("cannot read content file " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void seedCatalogue(Storage& storage, const std::string& content_file) {
  try {
    std::string file_text = content_file.empty() ? std::string() : readWholeFile(content_file);
    storage.seedContent(parseContentSeed(content_file.empty() ? builtInContentSeed() : file_text));
  } catch (const std::invalid_argument& e) {
    throw ServerStartError("content catalogue: " + std::string(e.what()));
  }
}

TlsKeys readTlsKeys(const ServerSettings& s) {
  bool has_cert = !s.cert_file.empty();
  if (has_cert != !s.key_file.empty()) throw ServerStartError("--cert and --key go together");
  if (!has_cert && !isLoopbackHost(s.host))
    throw ServerStartError("plain HTTP is only served on a loopback address; give --cert and --key for " +
                           s.host);
  if (!has_cert) return {};
  try {
    return {readWholeFile(s.cert_file), readWholeFile(s.key_file)};
  } catch (const ServerStartError&) {
    throw ServerStartError("cannot load the certificate or key");
  }
}

std::string serverSecret(const ServerSettings& s) {
  try {
    return loadServerSecret(s.secret_file.empty() ? s.db_path + ".secret" : s.secret_file);
  } catch (const std::runtime_error& e) {
    throw ServerStartError(e.what());
  }
}

std::vector<Route> allRoutes() {
  std::vector<Route> all;
  for (auto group : {accountRoutes, resetPageRoutes, kidRoutes, progressRoutes, contentRoutes, schoolRoutes,
                     healthRoutes}) {
    auto routes = group();
    all.insert(all.end(), routes.begin(), routes.end());
  }
  return all;
}

const char* methodName(Method m) {
  return m == Method::get ? "GET" : "POST";
}

HttpResponse statusAnswer(int http_status, const std::string& message) {
  HttpResponse response;
  sendStatus(response, http_status, 0, message);
  return response;
}

// A full queue of slow work: the client may try again in a moment.
HttpResponse busyAnswer() {
  HttpResponse response = statusAnswer(503, "the server is busy; try again in a moment");
  response.setHeader("Retry-After", "1");
  return response;
}

}  // namespace

struct ApiServer::Impl {
  Impl(ServerSettings s, Storage& st, Clock c)
      : settings(std::move(s)),
        storage(st),
        clock(std::move(c)),
        catalogue((seedCatalogue(storage, settings.content_file), storage)),  // seeded before it is read
        hasher(settings.password_cost, settings.hash_threads),
        password_guesses{{settings.failures_per_email, clock}, {settings.failures_per_address, clock}},
        sign_in_throttle(settings.sign_in_back_off, clock),
        code_guesses{{settings.code_failures_per_email, clock}, {settings.code_failures_per_address, clock}},
        reset_requests{{settings.resets_per_email, clock}, {settings.resets_per_address, clock}},
        signups_per_address(settings.signups_per_address, clock),
        outbox(settings.outbox_dir, settings.mail_from, clock),
        social(settings.social),
        log(settings.log_file, clock),
        context{settings,
                storage,
                catalogue,
                hasher,
                password_guesses,
                sign_in_throttle,
                code_guesses,
                reset_requests,
                signups_per_address,
                outbox,
                social,
                log,
                clock,
                "",
                serverSecret(settings)},
        tls(readTlsKeys(settings)),
        http(
            settings.http, settings.threads,
            [this](const HttpRequest& request, HttpListener::Reply reply) {
              handle(request, std::move(reply));
            },
            statusAnswer,
            [this](const HttpRequest& request, const HttpResponse& response) {
              log.request(
                  {request.remote_addr, request.method, request.path, response.status, response.body.size()});
            }),
        hashing(settings.hash_threads, settings.hash_queue, /*niceness=*/10),
        outbound(settings.outbound_threads, settings.outbound_queue) {
    for (auto& route : allRoutes()) routes.emplace(route.path, route);
  }

  ~Impl() { http.stop(); }

  void handle(const HttpRequest& request, HttpListener::Reply reply);
  const Route* findRoute(const HttpRequest& request, HttpResponse& refusal) const;
  HttpResponse answer(const Route& route, const HttpRequest& request);

  ServerSettings settings;
  Storage& storage;
  Clock clock;
  ContentCatalogue catalogue;
  PasswordHasher hasher;
  GuessLimits password_guesses;
  SignInThrottle sign_in_throttle;
  GuessLimits code_guesses;
  GuessLimits reset_requests;
  FailureLimiter signups_per_address;
  Outbox outbox;
  GraphTokenChecker social;
  RequestLog log;
  ApiContext context;
  TlsKeys tls;
  std::multimap<std::string, Route> routes;
  // Declared after everything the routes use. The destructor stops the listener first (it waits for the
  // answers in flight); the queues, declared after it, are joined next, while the listener's io objects
  // still exist: a worker that has just answered may still be letting go of its connection.
  HttpListener http;
  WorkQueue hashing;
  WorkQueue outbound;
  int port = 0;
  std::mutex stop_mutex;
  std::condition_variable stop_wake;
  bool stopping = false;
};

const Route* ApiServer::Impl::findRoute(const HttpRequest& request, HttpResponse& refusal) const {
  auto [first, last] = routes.equal_range(request.path);
  if (first == last) {
    sendStatus(refusal, 404, 0, "no such path");
    return nullptr;
  }
  const std::string method = request.method == "HEAD" ? "GET" : request.method;
  std::string allowed;
  for (auto it = first; it != last; ++it) {
    if (method == methodName(it->second.method)) return &it->second;
    allowed += (allowed.empty() ? "" : " or ") + std::string(methodName(it->second.method));
  }
  sendStatus(refusal, 400, 0, "this path takes " + allowed);
  return nullptr;
}

HttpResponse ApiServer::Impl::answer(const Route& route, const HttpRequest& request) {
  HttpResponse response;
  Call call{request, response, context};
  try {
    route.handler(call);
  } catch (const RequestError& e) {
    sendStatus(response, e.status, 0, e.what());
  } catch (const std::exception& e) {
    log.error(request.path + ": " + e.what());
    sendStatus(response, 500, 0, "server error");
  }
  return response;
}

// The request stays valid until reply is called, so queued work may keep a reference to it.
void ApiServer::Impl::handle(const HttpRequest& request, HttpListener::Reply reply) {
  HttpResponse refusal;
  const Route* route = findRoute(request, refusal);
  if (!route) return reply(std::move(refusal));
  if (route->work == Work::quick) return reply(answer(*route, request));
  WorkQueue& queue = route->work == Work::hashing ? hashing : outbound;
  auto job = [this, route, &request, reply] { reply(answer(*route, request)); };
  if (!queue.tryPush(job)) reply(busyAnswer());
}

ApiServer::ApiServer(ServerSettings settings, Storage& storage, Clock clock)
    : impl_(std::make_unique<Impl>(std::move(settings), storage, std::move(clock))) {}

ApiServer::~ApiServer() = default;

int ApiServer::bind() {
  auto& p = *impl_;
  const std::string& host = p.settings.host;
  try {
    p.port = p.http.bind(host, p.settings.port);
    p.http.start(p.tls);
  } catch (const std::runtime_error& e) {
    if (p.port == 0 && p.settings.port == 0)
      throw ServerStartError("cannot listen on " + host + " (no free port, or not a local address)");
    if (p.port == 0)
      throw ServerStartError("cannot listen on " + host + ":" + std::to_string(p.settings.port) +
                             " (port busy, or not a local address)");
    throw ServerStartError(e.what());
  }
  std::string base = baseUrl();
  p.context.public_url = p.settings.public_url.empty() ? base : p.settings.public_url;
  while (!p.context.public_url.empty() && p.context.public_url.back() == '/') p.context.public_url.pop_back();
  return p.port;
}

void ApiServer::run() {
  auto& p = *impl_;
  {
    std::unique_lock lock(p.stop_mutex);
    p.stop_wake.wait(lock, [&] { return p.stopping; });
  }
  p.http.stop();
}

void ApiServer::stop() {
  auto& p = *impl_;
  {
    std::lock_guard lock(p.stop_mutex);
    p.stopping = true;
  }
  p.stop_wake.notify_all();
}

std::string ApiServer::baseUrl() const {
  const auto& s = impl_->settings;
  std::string host = s.host.find(':') != std::string::npos ? "[" + s.host + "]" : s.host;
  return std::string(s.cert_file.empty() ? "http" : "https") + "://" + host + ":" +
         std::to_string(impl_->port);
}

}  // namespace lawh::server
