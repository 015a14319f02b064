// Progress posts under load: 1, 8, 64 and 256 clients on loopback, each on its own keep-alive
// connection, posting "/api/update-student-progress/" as fast as the server answers. Reports posts per
// second, the latency of one post (p50, p99, p99.9, in ms) and lost posts (no 200 answer within 5 s).
// Clients come from several loopback addresses, 64 to an address, as a school's devices would. Sign-in
// is left out: argon2id makes it slow on purpose.
//
// LAWH_BENCH_PORT=N measures a lawh-server already listening on 127.0.0.1:N instead (started with
// "--password-cost minimum"), so that two builds can be compared.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/api/api_server.h"
#include "server/storage/sqlite_storage.h"

namespace lawh::server {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr int kTotalPosts = 40000;
constexpr int kClientsPerAddress = 64;

// A server on 127.0.0.1 with one signed-in family, in a temporary folder, or the one at
// LAWH_BENCH_PORT.
class BenchServer {
 public:
  BenchServer() {
    if (const char* port = std::getenv("LAWH_BENCH_PORT")) {
      port_ = std::atoi(port);
      signUp("http://127.0.0.1:" + std::string(port));
      return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "lawh-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    ServerSettings s;
    s.db_path = (folder_ / "lawh.db").string();
    s.outbox_dir = (folder_ / "outbox").string();
    s.log_file = (folder_ / "requests.log").string();
    s.port = 0;
    s.password_cost = PasswordCost::minimum();
    storage_ = std::make_unique<SqliteStorage>(s.db_path, true);
    server_ = std::make_unique<ApiServer>(s, *storage_);
    port_ = server_->bind();
    thread_ = std::thread([this] { server_->run(); });
    signUp(server_->baseUrl());
  }
  ~BenchServer() {
    if (!server_) return;
    server_->stop();
    thread_.join();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  int port() const { return port_; }
  const std::string& token() const { return token_; }
  const std::string& kid() const { return kid_; }
  const std::vector<std::string>& contents() const { return contents_; }

 private:
  // The family's e-mail is new on every run, so an external server can be measured again and again.
  void signUp(const std::string& url) {
    httplib::Client c(url);
    std::string email =
        "bench." + std::to_string(SteadyClock::now().time_since_epoch().count()) + "%40gmail.com";
    c.Post(
        "/api/Sign-up/",
        "email=" + email +
            "&password=secret-123&name=Sara&father_name=Ali&mother_name=Ali&"
            "last_name=Ali&level=1&age=01%2F03%2F2015&FACEBOOK=&GMAIL=&className=&telephone=&mobile=&gender="
            "female",
        "application/x-www-form-urlencoded");
    auto signed_in = c.Post("/api/Sign-in/", "email=" + email + "&password=secret-123",
                            "application/x-www-form-urlencoded");
    if (!signed_in) throw std::runtime_error("the server does not answer");
    token_ = nlohmann::json::parse(signed_in->body)["token"];
    httplib::Headers auth{{"Authorization", "Token " + token_}};
    kid_ = nlohmann::json::parse(c.Get("/api/get-registred-kids/", auth)->body)["data"][0]["pk"];
    auto letters = nlohmann::json::parse(c.Get("/api/get_letters/")->body);
    for (const auto& entry : letters["letters"]) contents_.push_back(entry["pk"]);
  }

  std::filesystem::path folder_;
  std::unique_ptr<SqliteStorage> storage_;
  std::unique_ptr<ApiServer> server_;
  std::thread thread_;
  int port_ = 0;
  std::string token_;
  std::string kid_;
  std::vector<std::string> contents_;
};

// One keep-alive connection from the given loopback address, speaking just enough HTTP/1.1.
class PostingClient {
 public:
  PostingClient(int port, std::string from) : port_(port), from_(std::move(from)) { connectFresh(); }
  ~PostingClient() {
    if (fd_ >= 0) close(fd_);
  }

  // True when the post was answered 200 within 5 s. A connection the server closed between posts (as
  // keep-alive allows) is opened again and the post sent once more, as any client does.
  bool post(const std::string& request) {
    Outcome outcome = tryPost(request);
    if (outcome == Outcome::closed_unanswered) {
      connectFresh();
      outcome = tryPost(request);
    }
    return outcome == Outcome::ok;
  }

 private:
  enum class Outcome { ok, failed, closed_unanswered };

  void connectFresh() {
    if (fd_ >= 0) close(fd_);
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, from_.c_str(), &source.sin_addr);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port_));
    inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    int on = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        connect(fd_, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }

  Outcome tryPost(const std::string& request) {
    if (fd_ < 0) return Outcome::failed;
    if (::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
      return Outcome::closed_unanswered;
    std::string answer;
    auto deadline = SteadyClock::now() + std::chrono::seconds(5);
    while (!whole(answer)) {
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
      pollfd p{fd_, POLLIN, 0};
      if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return Outcome::failed;
      char buffer[4096];
      ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
      if (got <= 0) return answer.empty() ? Outcome::closed_unanswered : Outcome::failed;
      answer.append(buffer, static_cast<std::size_t>(got));
    }
    return answer.rfind("HTTP/1.1 200", 0) == 0 ? Outcome::ok : Outcome::failed;
  }

  static bool whole(const std::string& text) {
    auto head_end = text.find("\r\n\r\n");
    if (head_end == std::string::npos) return false;
    auto at = text.find("Content-Length: ");
    return at != std::string::npos && text.size() >= head_end + 4 + std::stoul(text.substr(at + 16));
  }

  int port_;
  std::string from_;
  int fd_ = -1;
};

struct RunResult {
  std::vector<double> latencies_ms;  // of answered posts
  int lost = 0;
};

RunResult runClients(const BenchServer& server, int clients) {
  int posts_each = std::max(100, kTotalPosts / clients);
  RunResult result;
  std::mutex merge;
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      PostingClient client(server.port(), "127.0.1." + std::to_string(1 + c / kClientsPerAddress));
      std::vector<double> mine;
      int lost = 0;
      const auto& contents = server.contents();
      for (int i = 0; i < posts_each; ++i) {
        std::string body = "student-id=" + server.kid() +
                           "&content-id=" + contents[(c + i) % contents.size()] +
                           "&progress=" + std::to_string(i % 101);
        std::string request =
            "POST /api/update-student-progress/ HTTP/1.1\r\nHost: bench\r\nAuthorization: Token " +
            server.token() + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body;
        auto begin = SteadyClock::now();
        if (client.post(request))
          mine.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - begin).count());
        else
          ++lost;
      }
      std::lock_guard lock(merge);
      result.latencies_ms.insert(result.latencies_ms.end(), mine.begin(), mine.end());
      result.lost += lost;
    });
  }
  for (auto& t : threads) t.join();
  return result;
}

double percentile(const std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  return sorted[std::min(sorted.size() - 1,
                         static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())))];
}

void BM_ProgressPosts(benchmark::State& state) {
  BenchServer server;
  int clients = static_cast<int>(state.range(0));
  RunResult all;
  for (auto _ : state) {
    RunResult run = runClients(server, clients);
    all.latencies_ms.insert(all.latencies_ms.end(), run.latencies_ms.begin(), run.latencies_ms.end());
    all.lost += run.lost;
  }
  std::sort(all.latencies_ms.begin(), all.latencies_ms.end());
  auto posts = static_cast<double>(all.latencies_ms.size());
  state.counters["posts_per_s"] = benchmark::Counter(posts, benchmark::Counter::kIsRate);
  state.counters["p50_ms"] = percentile(all.latencies_ms, 0.50);
  state.counters["p99_ms"] = percentile(all.latencies_ms, 0.99);
  state.counters["p99.9_ms"] = percentile(all.latencies_ms, 0.999);
  state.counters["lost"] = all.lost;
  state.SetItemsProcessed(static_cast<std::int64_t>(posts));
}
BENCHMARK(BM_ProgressPosts)
    ->ArgName("clients")
    ->Arg(1)
    ->Arg(8)
    ->Arg(64)
    ->Arg(256)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

}  // namespace
}  // namespace lawh::server
