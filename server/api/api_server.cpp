/*
 * Builds the server from its settings, connects the routes to the services they share, and runs it
 * until it is told to stop. A request passes from a listener to handle, which finds its route and
 * answers at once or through one of two queues for slow work; observe feeds the metrics and the
 * log. bind comes before run: it opens the ports and starts the listeners. run then blocks until
 * stop is called from elsewhere, and closes the listeners itself.
 */
#include "server/api/api_server.h"

#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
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

// An empty path selects the built-in content. A seed that does not parse becomes a
// ServerStartError, the type that start-up failures in this code are reported with.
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
  // True when exactly one of the two files is given; both or neither pass.
  if (has_cert != !s.key_file.empty()) throw ServerStartError("--cert and --key go together");
  if (!has_cert && !isLoopbackHost(s.host))
    throw ServerStartError("plain HTTP is only served on a loopback address; give --cert and --key for " +
                           s.host);
  // Empty keys stand for plain HTTP, which the check above has limited to loopback hosts.
  if (!has_cert) return {};
  try {
    return {readWholeFile(s.cert_file), readWholeFile(s.key_file)};
  } catch (const ServerStartError&) {
    // Replaces the message of readWholeFile, which speaks of a content file.
    throw ServerStartError("cannot load the certificate or key");
  }
}

std::string serverSecret(const ServerSettings& s) {
  try {
    // Without a secret_file the secret sits beside the database: "lawh.db" gives "lawh.db.secret".
    // It keys the hashes of activation codes, so codes already mailed stop matching if it changes.
    return loadServerSecret(s.secret_file.empty() ? s.db_path + ".secret" : s.secret_file);
  } catch (const std::runtime_error& e) {
    throw ServerStartError(e.what());
  }
}

std::vector<Route> allRoutes() {
  std::vector<Route> all;
  // The operations routes are left out because they have a table and a listener of their own. The
  // braces deduce one function pointer type, so each group must have the same signature.
  for (auto group : {accountRoutes, resetPageRoutes, kidRoutes, progressRoutes, contentRoutes, schoolRoutes,
                     consoleRoutes, appRoutes}) {
    auto routes = group();
    all.insert(all.end(), routes.begin(), routes.end());
  }
  return all;
}

using RouteTable = std::multimap<std::string, Route>;

// A multimap lets one path hold a GET and a POST route. Entries with equal keys keep the order
// they were added in, so of two routes with the same path and method findRoute takes the first.
RouteTable tableOf(const std::vector<Route>& list) {
  RouteTable table;
  for (const auto& route : list) table.emplace(route.path, route);
  return table;
}

std::string hostName() {
  // The buffer starts zeroed and gethostname is told one byte less than its size, so a name cut at
  // 255 bytes still ends in a null.
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "lawh-server";
  return name;
}

// Anything but get is named POST, so a new Method value needs its own case here, or findRoute
// would match it to POST requests.
const char* methodName(Method m) {
  return m == Method::get ? "GET" : "POST";
}

// Also handed to both listeners, so that answers they build with it have the same shape as those
// of the routes.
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

// Members are initialised in the order of their declaration, whatever the order of the
// constructor's list. settings therefore comes first, the ledger before the limits that count in
// it, and context after the services it refers to.
struct ApiServer::Impl {
  Impl(ServerSettings s, Storage& st, Clock c)
      : settings(std::move(s)),
        storage(st),
        clock(std::move(c)),
        catalogue((seedCatalogue(storage, settings.content_file), storage)),  // seeded before it is read
        hasher(settings.password_cost, settings.hash_threads),
        ledger(storage, clock, [this](const std::string& limit) { metrics.countRefusal(limit); }),
        password_guesses{{settings.failures_per_email, ledger, "sign-in-email"},
                         {settings.failures_per_address, ledger, "sign-in-address"}},
        sign_in_throttle(settings.sign_in_back_off, ledger),
        code_guesses{{settings.code_failures_per_email, ledger, "code-email"},
                     {settings.code_failures_per_address, ledger, "code-address"}},
        reset_requests{{settings.resets_per_email, ledger, "reset-email"},
                       {settings.resets_per_address, ledger, "reset-address"}},
        signups_per_address(settings.signups_per_address, ledger, "sign-up-address"),
        outbox(settings.outbox_dir, settings.mail_from, clock),
        social(makeSocialTokenChecker(settings.social)),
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
                *social,
                log,
                clock,
                "",
                serverSecret(settings),
                metrics,
                ledger},
        tls(readTlsKeys(settings)),
        routes(tableOf(allRoutes())),
        ops_routes(tableOf(opsRoutes())),
        http(
            settings.http, settings.threads,
            [this](const HttpRequest& request, HttpListener::Reply reply) {
              handle(routes, request, std::move(reply));
            },
            statusAnswer,
            [this](const HttpRequest& request, const HttpResponse& response) {
              observe(routes, request, response, /*logged=*/true);
            }),
        hashing(settings.hash_threads, settings.hash_queue, /*niceness=*/10),
        outbound(settings.outbound_threads, settings.outbound_queue) {
    // With no ops_host the optional stays empty, and the code that binds, starts or stops the
    // second listener skips it.
    if (settings.ops_host.empty()) return;
    ops.emplace(
        settings.http, 1,
        [this](const HttpRequest& request, HttpListener::Reply reply) {
          handle(ops_routes, request, std::move(reply));
        },
        statusAnswer,
        [this](const HttpRequest& request, const HttpResponse& response) {
          observe(ops_routes, request, response, /*logged=*/false);  // scrapes would flood the log
        });
  }

  // Covers a server that is destroyed without run having been called. After a normal run the
  // listeners are stopped a second time here, so HttpListener::stop has to accept that.
  ~Impl() {
    http.stop();
    if (ops) ops->stop();
  }

  void handle(const RouteTable& table, const HttpRequest& request, HttpListener::Reply reply);
  static const Route* findRoute(const RouteTable& table, const HttpRequest& request, HttpResponse& refusal);
  static std::string_view routeLabel(const RouteTable& table, const HttpRequest& request);
  HttpResponse answer(const Route& route, const HttpRequest& request);
  void observe(const RouteTable& table, const HttpRequest& request, const HttpResponse& response,
               bool logged);
  int bindOps();

  ServerSettings settings;
  Storage& storage;
  Clock clock;
  ContentCatalogue catalogue;
  PasswordHasher hasher;
  ServerMetrics metrics;
  AttemptLedger ledger;
  GuessLimits password_guesses;
  SignInThrottle sign_in_throttle;
  GuessLimits code_guesses;
  GuessLimits reset_requests;
  FailureLimiter signups_per_address;
  Outbox outbox;
  std::unique_ptr<SocialTokenChecker> social;
  ServerLog log;
  // Holds references to the members above, so Impl must stay at one address; ApiServer keeps it
  // behind a unique_ptr.
  ApiContext context;
  TlsKeys tls;
  RouteTable routes;
  RouteTable ops_routes;
  // Declared after everything the routes use. The destructor stops the listener first (it waits for the
  // answers in flight); the queues, declared after it, are joined next, while the listener's io objects
  // still exist: a worker that has just answered may still be letting go of its connection.
  HttpListener http;
  std::optional<HttpListener> ops;
  WorkQueue hashing;
  WorkQueue outbound;
  // Both ports are 0 until bind has stored the ones actually opened; the URLs are built from them.
  int port = 0;
  int ops_port = 0;
  std::mutex stop_mutex;
  std::condition_variable stop_wake;
  // Guarded by stop_mutex.
  bool stopping = false;
};

// Returns a pointer into the table, which has to outlive any queued job that uses it. Null means
// that refusal has been filled: 404 for an unknown path, 400 for a known path asked with another
// method.
const Route* ApiServer::Impl::findRoute(const RouteTable& table, const HttpRequest& request,
                                        HttpResponse& refusal) {
  auto [first, last] = table.equal_range(request.path);
  if (first == last) {
    sendStatus(refusal, 404, 0, "no such path");
    return nullptr;
  }
  // HEAD is served by the GET route of the path.
  const std::string method = request.method == "HEAD" ? "GET" : request.method;
  std::string allowed;
  for (auto it = first; it != last; ++it) {
    if (method == methodName(it->second.method)) return &it->second;
    // With a GET and then a POST route on the path, a PUT ends with "GET or POST" in the message.
    allowed += (allowed.empty() ? "" : " or ") + std::string(methodName(it->second.method));
  }
  sendStatus(refusal, 400, 0, "this path takes " + allowed);
  return nullptr;
}

// Turns a handler's exceptions into answers. A RequestError reaches the client with its own status
// and text; for other standard exceptions the detail goes to the log and the client sees just
// "server error".
HttpResponse ApiServer::Impl::answer(const Route& route, const HttpRequest& request) {
  HttpResponse response;
  Call call{request, response, context};
  try {
    route.handler(call);
  } catch (const RequestError& e) {
    sendStatus(response, e.status, 0, e.what());
  } catch (const std::exception& e) {
    log.error(route.path + ": " + e.what());
    sendStatus(response, 500, 0, "server error");
  }
  return response;
}

// The request stays valid until reply is called, so queued work may keep a reference to it.
void ApiServer::Impl::handle(const RouteTable& table, const HttpRequest& request, HttpListener::Reply reply) {
  HttpResponse refusal;
  const Route* route = findRoute(table, request, refusal);
  if (!route) return reply(std::move(refusal));
  // work_for decides per request when the route has one, as sign-up does; otherwise the route's
  // fixed kind applies.
  const Work work = route->work_for ? route->work_for(request) : route->work;
  if (work == Work::quick) return reply(answer(*route, request));
  WorkQueue& queue = work == Work::hashing ? hashing : outbound;
  // reply is copied into the job, not moved, because it is still needed below for the busy answer
  // when the queue is full.
  auto job = [this, route, &request, reply] { reply(answer(*route, request)); };
  if (!queue.tryPush(job)) reply(busyAnswer());
}

// The label of a request in the metrics and the log: the path of the route that answered (or of the
// one asked with another method), never the client's own text, so that probing many paths cannot
// grow the number of series.
std::string_view ApiServer::Impl::routeLabel(const RouteTable& table, const HttpRequest& request) {
  HttpResponse unused;
  if (const Route* route = findRoute(table, request, unused)) return route->path;
  // Any entry that find returns will do, since all entries under one key hold the same path.
  auto it = table.find(request.path);
  return it == table.end() ? std::string_view(kUnmatchedRoute) : std::string_view(it->second.path);
}

void ApiServer::Impl::observe(const RouteTable& table, const HttpRequest& request,
                              const HttpResponse& response, bool logged) {
  std::string_view route = routeLabel(table, request);
  // Measured from the arrival of the request, so time spent waiting in a queue is included.
  auto latency = std::chrono::steady_clock::now() - request.received;
  metrics.observeRequest(std::string(route), response.status, latency);
  if (logged)
    log.request({request.remote_addr, request.method, request.path, route, response.status,
                 response.body.size(), latency});
}

// Call it only when ops holds a listener, as bind does.
int ApiServer::Impl::bindOps() {
  try {
    return ops->bind(settings.ops_host, settings.ops_port);
  } catch (const std::runtime_error&) {
    throw ServerStartError("cannot listen on the operations address " + settings.ops_host + ":" +
                           std::to_string(settings.ops_port) + " (port busy, or not a local address)");
  }
}

ApiServer::ApiServer(ServerSettings settings, Storage& storage, Clock clock)
    : impl_(std::make_unique<Impl>(std::move(settings), storage, std::move(clock))) {}

ApiServer::~ApiServer() = default;

int ApiServer::bind() {
  auto& p = *impl_;
  const std::string& host = p.settings.host;
  try {
    p.port = p.http.bind(host, p.settings.port);
  } catch (const std::runtime_error& e) {
    // Port 0 asks the system for a free port, so there is no number worth naming in the message.
    if (p.settings.port == 0)
      throw ServerStartError("cannot listen on " + host + " (no free port, or not a local address)");
    throw ServerStartError("cannot listen on " + host + ":" + std::to_string(p.settings.port) +
                           " (port busy, or not a local address)");
  }
  if (p.ops) p.ops_port = p.bindOps();
  // The default name needs the port just bound: host "a" on port 8080 becomes "a:8080", which
  // tells apart several servers on one machine.
  p.log.setInstance(p.settings.instance.empty() ? hostName() + ":" + std::to_string(p.port)
                                                : p.settings.instance);
  try {
    p.http.start(p.tls);
    // Started without keys, so this listener speaks plain HTTP, as opsUrl states.
    if (p.ops) p.ops->start({});
  } catch (const std::runtime_error& e) {
    throw ServerStartError(e.what());
  }
  std::string base = baseUrl();
  p.context.public_url = p.settings.public_url.empty() ? base : p.settings.public_url;
  while (!p.context.public_url.empty() && p.context.public_url.back() == '/') p.context.public_url.pop_back();
  p.log.lifecycle("start", {{"url", base}, {"ops_url", opsUrl()}});
  return p.port;
}

void ApiServer::run() {
  auto& p = *impl_;
  {
    std::unique_lock lock(p.stop_mutex);
    // The condition covers a stop that came before run, when the wait returns at once, and
    // wake-ups without cause. The lock is released before the listeners are stopped, so that stop
    // is not held up meanwhile.
    p.stop_wake.wait(lock, [&] { return p.stopping; });
  }
  p.http.stop();
  if (p.ops) p.ops->stop();
  p.log.lifecycle("stop", nlohmann::ordered_json::object());
}

// Sets the flag and wakes run, whose thread then closes the listeners; stop does not wait for
// that. The flag is set under the mutex, because otherwise it could change between run's test and
// its sleep, and the wake-up would be lost.
void ApiServer::stop() {
  auto& p = *impl_;
  {
    std::lock_guard lock(p.stop_mutex);
    p.stopping = true;
  }
  p.stop_wake.notify_all();
}

std::string ApiServer::opsUrl() const {
  const auto& s = impl_->settings;
  if (!impl_->ops) return "";
  std::string host = s.ops_host.find(':') != std::string::npos ? "[" + s.ops_host + "]" : s.ops_host;
  return "http://" + host + ":" + std::to_string(impl_->ops_port);
}

// Uses the bound port rather than the setting, which may be 0, so the result is meaningful once
// bind has stored it. The scheme follows from whether a certificate file is set.
std::string ApiServer::baseUrl() const {
  const auto& s = impl_->settings;
  std::string host = s.host.find(':') != std::string::npos ? "[" + s.host + "]" : s.host;
  return std::string(s.cert_file.empty() ? "http" : "https") + "://" + host + ":" +
         std::to_string(impl_->port);
}

}  // namespace lawh::server
