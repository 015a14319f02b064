#include "server/api/api_server.h"

#include <httplib.h>

#include <atomic>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "server/api/route.h"
#include "server/content/content_seed.h"
#include "server/http/json_answer.h"
#include "server/http/request_error.h"
#include "server/util/loopback.h"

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

std::unique_ptr<httplib::Server> makeHttpServer(const ServerSettings& s) {
  bool has_cert = !s.cert_file.empty();
  if (has_cert != !s.key_file.empty()) throw ServerStartError("--cert and --key go together");
  if (!has_cert && !isLoopbackHost(s.host))
    throw ServerStartError("plain HTTP is only served on a loopback address; give --cert and --key for " +
                           s.host);
  if (!has_cert) return std::make_unique<httplib::Server>();
  auto server = std::make_unique<httplib::SSLServer>(s.cert_file.c_str(), s.key_file.c_str());
  if (!server->is_valid()) throw ServerStartError("cannot load the certificate or key");
  return server;
}

std::vector<Route> allRoutes() {
  std::vector<Route> all;
  for (auto group :
       {accountRoutes, resetPageRoutes, kidRoutes, progressRoutes, contentRoutes, schoolRoutes}) {
    auto routes = group();
    all.insert(all.end(), routes.begin(), routes.end());
  }
  return all;
}

const char* methodName(Method m) {
  return m == Method::get ? "GET" : "POST";
}

// Refusals that happen before a handler runs (bad request line, body too large) get the same JSON
// answer as the handlers' own.
httplib::Server::HandlerResponse answerRefusal(httplib::Response& res, std::size_t max_body) {
  if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
  if (res.status == 413)
    sendStatus(res, 400, 0, "the body is over " + std::to_string(max_body / 1024) + " KB");
  else if (res.status == 414 || res.status == 431)
    sendStatus(res, 400, 0, "the request line or headers are too long");
  else
    sendStatus(res, res.status, 0, res.status == 404 ? "no such path" : "malformed request");
  return httplib::Server::HandlerResponse::Handled;
}

}  // namespace

struct ApiServer::Impl {
  Impl(ServerSettings s, Storage& st, Clock c)
      : settings(std::move(s)),
        storage(st),
        clock(std::move(c)),
        catalogue((seedCatalogue(storage, settings.content_file), storage)),  // seeded before it is read
        hasher(settings.password_cost),
        password_guesses{{settings.failures_per_email, clock}, {settings.failures_per_address, clock}},
        code_guesses{{settings.failures_per_email, clock}, {settings.failures_per_address, clock}},
        outbox(settings.outbox_dir, settings.mail_from, clock),
        social(settings.social),
        log(settings.log_file, clock),
        context{settings, storage, catalogue, hasher, password_guesses, code_guesses, outbox,
                social,   log,     clock,     ""},
        http(makeHttpServer(settings)) {
    for (auto& route : allRoutes()) routes.emplace(route.path, route);
    configureHttp();
  }

  void configureHttp();
  void dispatch(const httplib::Request& request, httplib::Response& response);

  ServerSettings settings;
  Storage& storage;
  Clock clock;
  ContentCatalogue catalogue;
  PasswordHasher hasher;
  GuessLimits password_guesses;
  GuessLimits code_guesses;
  Outbox outbox;
  GraphTokenChecker social;
  RequestLog log;
  ApiContext context;
  std::unique_ptr<httplib::Server> http;
  std::multimap<std::string, Route> routes;
  int port = 0;
  std::atomic<bool> stopping{false};
  std::atomic<bool> run_entered{false};
  std::atomic<bool> run_finished{false};
};

void ApiServer::Impl::dispatch(const httplib::Request& request, httplib::Response& response) {
  auto [first, last] = routes.equal_range(request.path);
  if (first == last) return sendStatus(response, 404, 0, "no such path");
  const std::string method = request.method == "HEAD" ? "GET" : request.method;
  const Route* route = nullptr;
  std::string allowed;
  for (auto it = first; it != last; ++it) {
    if (method == methodName(it->second.method)) route = &it->second;
    allowed += (allowed.empty() ? "" : " or ") + std::string(methodName(it->second.method));
  }
  if (!route) return sendStatus(response, 400, 0, "this path takes " + allowed);
  Call call{request, response, context};
  try {
    route->handler(call);
  } catch (const RequestError& e) {
    sendStatus(response, e.status, 0, e.what());
  } catch (const std::exception& e) {
    log.error(request.path + ": " + e.what());
    sendStatus(response, 500, 0, "server error");
  }
}

void ApiServer::Impl::configureHttp() {
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { dispatch(req, res); };
  http->Get(".*", handler);
  http->Post(".*", handler);
  http->Put(".*", handler);
  http->Patch(".*", handler);
  http->Delete(".*", handler);
  http->Options(".*", handler);
  http->set_payload_max_length(settings.max_body_bytes);
  http->set_keep_alive_max_count(1000);
  http->set_tcp_nodelay(true);  // answers go out in two writes; Nagle would hold the second
  int threads = settings.threads < 1 ? 1 : settings.threads;
  http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  std::size_t max_body = settings.max_body_bytes;
  http->set_error_handler(httplib::Server::HandlerWithResponse(
      [max_body](const httplib::Request&, httplib::Response& res) { return answerRefusal(res, max_body); }));
  http->set_exception_handler(
      [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        log.error(req.path + ": unexpected failure");
        sendStatus(res, 500, 0, "server error");
      });
  http->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    log.request({req.remote_addr, req.method, req.path, res.status, res.body.size()});
  });
}

ApiServer::ApiServer(ServerSettings settings, Storage& storage, Clock clock)
    : impl_(std::make_unique<Impl>(std::move(settings), storage, std::move(clock))) {}

ApiServer::~ApiServer() = default;

int ApiServer::bind() {
  auto& p = *impl_;
  const std::string& host = p.settings.host;
  if (p.settings.port == 0) {
    p.port = p.http->bind_to_any_port(host);
    if (p.port <= 0)
      throw ServerStartError("cannot listen on " + host + " (no free port, or not a local address)");
  } else {
    if (!p.http->bind_to_port(host, p.settings.port))
      throw ServerStartError("cannot listen on " + host + ":" + std::to_string(p.settings.port) +
                             " (port busy, or not a local address)");
    p.port = p.settings.port;
  }
  std::string base = baseUrl();
  p.context.public_url = p.settings.public_url.empty() ? base : p.settings.public_url;
  while (!p.context.public_url.empty() && p.context.public_url.back() == '/') p.context.public_url.pop_back();
  return p.port;
}

void ApiServer::run() {
  auto& p = *impl_;
  p.run_entered = true;
  if (!p.stopping) p.http->listen_after_bind();
  p.run_finished = true;
}

void ApiServer::stop() {
  auto& p = *impl_;
  p.stopping = true;
  // The listener can only be stopped once it runs; a run() that is starting gets there in moments.
  while (p.run_entered && !p.run_finished && !p.http->is_running()) std::this_thread::yield();
  p.http->stop();
}

std::string ApiServer::baseUrl() const {
  const auto& s = impl_->settings;
  std::string host = s.host.find(':') != std::string::npos ? "[" + s.host + "]" : s.host;
  return std::string(s.cert_file.empty() ? "http" : "https") + "://" + host + ":" +
         std::to_string(impl_->port);
}

}  // namespace lawh::server
