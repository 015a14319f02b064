/*
 * Turns the serve command line into ServerSettings and runs the API server on them until it is
 * stopped. Parsing fills the settings from the options, with the struct's own defaults as
 * fallbacks, and reports mistakes as UsageError, which runServe maps to status 2. The run then
 * goes in a fixed order: open the storage, block the stop signals, build and bind the server,
 * start the signal-waiting thread, print the addresses, serve, checkpoint. A failure in that part
 * gives status 1.
 */
#include "server/cli/serve_command.h"

#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "server/api/api_server.h"
#include "server/cli/options.h"
#include "server/storage/open_storage.h"
#include "server/util/loopback.h"

namespace lawh::server {

// The defaults are written out here by hand, while the values in force come from ServerSettings
// and parseServeSettings, so a changed default or a new option has to be edited in both places.
const char* const kServeHelp =
    R"(usage: lawh-server serve [options]

Serves the Lawh account API. Plain HTTP is only served on a loopback address; give --cert and --key
to serve HTTPS elsewhere. Once listening, the base URL is printed on the first line of standard output.

  --db PATH|URI             SQLite database file, created when missing
                            (default: $XDG_DATA_HOME/lawh-server/lawh.db), or a PostgreSQL
                            connection URI (postgresql://user@host:port/db), its tables made by
                            the first instance that starts; several instances may share it
  --secret-file FILE        the server's secret, made when missing (default: the database
                            file's path + ".secret"; required with PostgreSQL, the same file
                            for every instance)
  --host ADDRESS            address to listen on (default: 127.0.0.1)
  --port N                  port; 0 picks a free one (default: 8470)
  --outbox DIR              folder for activation and reset mails as .eml files
                            (default: an "outbox" folder next to the database; required with
                            PostgreSQL)
  --cert FILE --key FILE    PEM certificate and private key: serve HTTPS
  --public-url URL          base of the links in mails (default: the server's own address)
  --mail-from ADDRESS       sender of the mails (default: "Lawh <no-reply@localhost>")
  --content FILE            content catalogue to seed an empty database (default: built in)
  --log FILE                request log, JSON lines (default: standard error)
  --threads N               poll threads, each serving any number of connections, 1-256
                            (default: 4)
  --token-days N            days a sign-in token stays valid after its last use (default: 90)
  --password-cost NAME      argon2id cost: "interactive" (default) or "minimum" (tests only)
  --failures-per-email N    failed sign-ins per e-mail per 15 minutes, from all addresses together
                            (default: 100); besides, from its third failure on, each (e-mail,
                            address) pair waits 2 s, 4 s, 8 s ... up to 15 minutes between tries
  --failures-per-address N  failed sign-ins per client address per 15 minutes (default: 500)
  --resets-per-email N      password-reset mails per e-mail per hour (default: 3)
  --resets-per-address N    password-reset requests per client address per hour (default: 20)
  --signups-per-address N   sign-ups per client address per hour (default: 20)
  --hash-threads N          threads hashing passwords (default: 2)
  --hash-queue N            sign-ups and sign-ins that may wait for them; more get 503 (default: 32)
  --request-seconds N       time a client has to send a whole request (default: 10)
  --connections-per-address N
                            open connections per client address (default: 64)
  --social-check-url URL    the provider's token-check endpoint
                            (default: https://graph.facebook.com/debug_token)
  --social-app-id ID        the app's id at the provider
  --social-app-secret-file FILE
                            file holding the app's secret (or set LAWH_SOCIAL_APP_SECRET)
  --social-mail-domain D    domain the app appends to social user ids (default: social.lawh.app)
  --ops-listen HOST:PORT    serve GET /metrics (Prometheus text) and GET /healthz over plain HTTP
                            on this address of their own, e.g. 127.0.0.1:9470 or [::1]:9470; port
                            0 picks a free one, printed on the second line of standard output
                            (default: none; the API's address never serves them)
  --instance NAME           this instance's name in every log line (default: host name:port)
  --social-dev-identity FILE
                            confirm only the development test identity in FILE, in the provider's
                            place (with a loopback --host only)
  --app-dir DIR             the web app's files (build-web/app/web/site), served at /app/
)";

namespace {

// A variable that is set but empty counts as unset. With only HOME=/home/u the result is
// /home/u/.local/share/lawh-server; with neither variable it is a folder relative to the working
// directory.
std::string defaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/lawh-server";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/lawh-server";
  return "lawh-server";
}

// Strips line ends and spaces from the end only, since editors usually finish a file with a
// newline that would otherwise become part of the secret: "abc \r\n" gives "abc". Blanks at the
// start or in the middle are kept.
std::string readSecretFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("cannot read --social-app-secret-file " + path);
  std::ostringstream text;
  text << in.rdbuf();
  std::string secret = text.str();
  while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r' || secret.back() == ' '))
    secret.pop_back();
  return secret;
}

PasswordCost passwordCost(const std::string& name) {
  if (name == "interactive") return PasswordCost::interactive();
  if (name == "minimum") return PasswordCost::minimum();
  throw UsageError("--password-cost must be \"interactive\" or \"minimum\"");
}

// The one definition of the stop signals, used both for blocking and for waiting. The two must
// agree: sigwait needs its signals blocked, and one that is blocked but not waited for would stay
// pending without effect.
sigset_t stopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

// Threads inherit the signal mask, so this runs before the server starts any.
void blockStopSignals() {
  sigset_t signals = stopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

// SIGINT and SIGTERM are taken by one thread that stops the server; the others never see them.
class StopOnSignal {
 public:
  // Keeps a reference to the server in the waiting thread, so the server must outlive this object;
  // runServe declares it first for that reason. The thread also uses signals_ through this, which
  // is sound because the class can be neither copied nor moved.
  explicit StopOnSignal(ApiServer& server) : signals_(stopSignals()) {
    blockStopSignals();
    waiter_ = std::thread([this, &server] {
      int received = 0;
      sigwait(&signals_, &received);
      // If sigwait fails, received keeps its 0 and the server is left running.
      if (received != 0) server.stop();
    });
  }
  ~StopOnSignal() {
    // Wake the waiter when the server ended for another reason.
    pthread_kill(waiter_.native_handle(), SIGTERM);
    // The wake-up signal takes the same path as a real one, so stop() can be called on a server
    // whose run() has already returned. The join has to happen here, because destroying a
    // std::thread that is still joinable terminates the process.
    waiter_.join();
  }

 private:
  sigset_t signals_{};
  std::thread waiter_;
};

// "host:port", "[v6 address]:port".
void readOpsAddress(const std::string& text, ServerSettings& s) {
  // Splitting at the last colon leaves those of a v6 address in the host: "[::1]:9470" gives
  // "[::1]" and 9470, and the brackets are then removed to leave "::1". Without a colon the host
  // stays empty, which the check below refuses.
  auto colon = text.rfind(':');
  std::string host = colon == std::string::npos ? "" : text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const char* digits = colon == std::string::npos ? text.data() : text.data() + colon + 1;
  const char* end = text.data() + text.size();
  // Parsed as an int, so that 65536 is read in full and then refused by the range check. The
  // settings are written only after every check has passed.
  int port = -1;
  auto [ptr, ec] = std::from_chars(digits, end, port);
  if (host.empty() || digits == end || ec != std::errc() || ptr != end || port < 0 || port > 65535)
    throw UsageError("--ops-listen must be HOST:PORT with a port from 0 to 65535");
  s.ops_host = host;
  s.ops_port = port;
}

// For plain counts. The ceiling of 1000000 fits an int, so the cast cannot lose anything.
int count(const Options& o, const char* name, long long fallback, long long low = 1) {
  return static_cast<int>(o.number(name, fallback, low, 1000000));
}

// Each fallback is the value already in s, so an option left out keeps the default from
// ServerSettings.
void readLimits(const Options& o, ServerSettings& s) {
  s.resets_per_email.max_failures = count(o, "resets-per-email", s.resets_per_email.max_failures);
  s.resets_per_address.max_failures = count(o, "resets-per-address", s.resets_per_address.max_failures);
  s.signups_per_address.max_failures = count(o, "signups-per-address", s.signups_per_address.max_failures);
  s.hash_threads = static_cast<int>(o.number("hash-threads", s.hash_threads, 1, 64));
  // The one count here that may be 0; the others start at 1.
  s.hash_queue = static_cast<std::size_t>(count(o, "hash-queue", static_cast<long long>(s.hash_queue), 0));
  // The fallback is a bare count read back as seconds, which holds only while request_time is kept
  // in seconds. In milliseconds, a default of 10 s would come back as 10000 s.
  s.http.request_time =
      std::chrono::seconds(o.number("request-seconds", s.http.request_time.count(), 1, 3600));
  // The upper bound is the server's total, so one address cannot be allowed more connections than
  // max_connections.
  s.http.connections_per_address = static_cast<unsigned>(
      o.number("connections-per-address", s.http.connections_per_address, 1, s.http.max_connections));
}

}  // namespace

// A name must be in this list to be accepted, and must be read below to have an effect. help must
// not be null. The checks below run even when --help was given, so a bad value beside it throws
// UsageError and the help text is not printed.
ServerSettings parseServeSettings(const std::vector<std::string>& args, bool* help) {
  Options o(args, {"db",
                   "secret-file",
                   "host",
                   "port",
                   "outbox",
                   "cert",
                   "key",
                   "public-url",
                   "mail-from",
                   "content",
                   "log",
                   "threads",
                   "password-cost",
                   "token-days",
                   "failures-per-email",
                   "failures-per-address",
                   "resets-per-email",
                   "resets-per-address",
                   "signups-per-address",
                   "hash-threads",
                   "hash-queue",
                   "request-seconds",
                   "connections-per-address",
                   "social-check-url",
                   "social-app-id",
                   "social-app-secret-file",
                   "social-mail-domain",
                   "ops-listen",
                   "instance",
                   "social-dev-identity",
                   "app-dir"});
  *help = o.help();
  ServerSettings s;
  s.db_path = o.get("db", defaultDataFolder() + "/lawh.db");
  s.secret_file = o.get("secret-file");
  bool postgres = false;
  try {
    // A StorageError is turned into a UsageError because runServe's parsing step catches only that
    // type, and a bad --db should end with status 2.
    postgres = databaseKind(s.db_path) == DatabaseKind::postgresql;
  } catch (const StorageError& e) {
    throw UsageError("--db " + shownDatabase(s.db_path) + ": " + e.what());
  }
  // Beside a database file these have their place; beside a server elsewhere they have none.
  if (postgres && s.secret_file.empty()) throw UsageError("--secret-file is required with a PostgreSQL --db");
  if (postgres && !o.has("outbox")) throw UsageError("--outbox is required with a PostgreSQL --db");
  s.host = o.get("host", s.host);
  s.port = static_cast<int>(o.number("port", s.port, 0, 65535));
  // The default sits beside the database file: "/srv/lawh.db" gives "/srv/outbox", and a bare
  // "lawh.db" gives "outbox" in the working directory. With PostgreSQL this default is computed
  // but not used, since --outbox was required above.
  s.outbox_dir = o.get(
      "outbox", (std::filesystem::path(s.db_path).parent_path() / "outbox").lexically_normal().string());
  s.cert_file = o.get("cert");
  s.key_file = o.get("key");
  s.public_url = o.get("public-url");
  s.mail_from = o.get("mail-from", s.mail_from);
  s.content_file = o.get("content");
  s.log_file = o.get("log");
  s.app_dir = o.get("app-dir");
  s.threads = static_cast<int>(o.number("threads", s.threads, 1, 256));
  s.password_cost = passwordCost(o.get("password-cost", "interactive"));
  s.token_lifetime_days = static_cast<int>(o.number("token-days", s.token_lifetime_days, 1, 3650));
  s.failures_per_email.max_failures =
      static_cast<int>(o.number("failures-per-email", s.failures_per_email.max_failures, 1, 1000000));
  s.failures_per_address.max_failures =
      static_cast<int>(o.number("failures-per-address", s.failures_per_address.max_failures, 1, 1000000));
  readLimits(o, s);
  s.social.check_url = o.get("social-check-url", s.social.check_url);
  s.social.app_id = o.get("social-app-id");
  s.social.mail_domain = o.get("social-mail-domain", s.social.mail_domain);
  // The file wins over the environment variable. The variable's text is used as it is, without the
  // trimming that readSecretFile does.
  if (o.has("social-app-secret-file"))
    s.social.app_secret = readSecretFile(o.get("social-app-secret-file"));
  else if (const char* secret = std::getenv("LAWH_SOCIAL_APP_SECRET"))
    s.social.app_secret = secret;
  if (o.has("ops-listen")) readOpsAddress(o.get("ops-listen"), s);
  s.instance = o.get("instance");
  s.social.development_identity_file = o.get("social-dev-identity");
  if (!s.social.development_identity_file.empty() && !isLoopbackHost(s.host))
    throw UsageError("--social-dev-identity is for this machine only: --host must be a loopback address");
  // The sender belongs in a mail header, where a line break would begin a new header line.
  if (s.mail_from.find_first_of("\r\n") != std::string::npos)
    throw UsageError("--mail-from holds a line break");
  return s;
}

int runServe(const std::vector<std::string>& args) {
  // Declared outside the try blocks because the second one and its error messages need it too.
  ServerSettings settings;
  try {
    bool help = false;
    settings = parseServeSettings(args, &help);
    if (help) {
      std::cout << kServeHelp;
      return 0;
    }
  } catch (const UsageError& e) {
    std::cerr << "lawh-server serve: " << e.what() << "\n(see lawh-server serve --help)\n";
    return 2;
  }
  try {
    // Only an SQLite path has a local folder to prepare. The error code keeps create_directories
    // from throwing, so a folder that could not be made is left for openStorage to run into.
    if (databaseKind(settings.db_path) == DatabaseKind::sqlite) {
      auto folder = std::filesystem::path(settings.db_path).parent_path();
      std::error_code ec;
      if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    }
    auto storage = openStorage(settings.db_path, /*create=*/true);
    // Must come before the server is built, in case that starts threads: a thread with SIGTERM
    // unblocked could take it with the default action and end the process before the checkpoint. A
    // signal that arrives from here on stays pending until StopOnSignal waits for it. The second
    // call, in its constructor, changes nothing.
    blockStopSignals();
    // The storage is declared first, so it is destroyed after the server that uses it.
    ApiServer server(settings, *storage);
    // Comes before the addresses are printed, since with port 0 the real port is known only once
    // bound, and so that a failed bind leaves standard output empty.
    server.bind();
    StopOnSignal stop_on_signal(server);
    std::cout << server.baseUrl() << "\n";
    if (!server.opsUrl().empty()) std::cout << server.opsUrl() << "\n";
    // Standard output is buffered when it goes to a pipe, and run() blocks, so without the flush a
    // program waiting for the address might not see it until the server ends.
    std::cout << std::flush;
    server.run();  // returns once every request in flight is answered
    // Reached only when run() returns normally; an exception skips it.
    storage->checkpoint();
    return 0;
  } catch (const StorageError& e) {
    // Caught separately so that the message can name the database. Both handlers fall through to
    // the return of 1.
    std::cerr << "lawh-server serve: database " << shownDatabase(settings.db_path) << ": " << e.what()
              << "\n";
  } catch (const std::exception& e) {
    std::cerr << "lawh-server serve: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace lawh::server
