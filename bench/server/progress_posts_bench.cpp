// Progress posts per second: 8 clients on loopback, each on its own keep-alive connection, posting
// "/api/update-student-progress/" as fast as the server answers. Sign-in is left out: argon2id makes
// it slow on purpose.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/api/api_server.h"
#include "server/storage/sqlite_storage.h"

namespace lawh::server {
namespace {

constexpr int kClients = 8;
constexpr int kPostsPerClient = 2000;

// A server on 127.0.0.1 with one signed-in family, in a temporary folder.
class BenchServer {
 public:
  BenchServer() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lawh-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    ServerSettings s;
    s.db_path = (folder_ / "lawh.db").string();
    s.outbox_dir = (folder_ / "outbox").string();
    s.log_file = (folder_ / "requests.log").string();
    s.port = 0;
    s.threads = 16;
    s.password_cost = PasswordCost::minimum();
    storage_ = std::make_unique<SqliteStorage>(s.db_path, true);
    server_ = std::make_unique<ApiServer>(s, *storage_);
    server_->bind();
    thread_ = std::thread([this] { server_->run(); });
    signUp();
  }
  ~BenchServer() {
    server_->stop();
    thread_.join();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::string url() const { return server_->baseUrl(); }
  const std::string& token() const { return token_; }
  const std::string& kid() const { return kid_; }
  const std::vector<std::string>& contents() const { return contents_; }

 private:
  void signUp() {
    httplib::Client c(url());
    c.Post("/api/Sign-up/",
           "email=bench.parent%40gmail.com&password=secret-123&name=Sara&father_name=Ali&mother_name=Ali&"
           "last_name=Ali&level=1&age=01%2F03%2F2015&FACEBOOK=&GMAIL=&className=&telephone=&mobile=&gender="
           "female",
           "application/x-www-form-urlencoded");
    auto signed_in = c.Post("/api/Sign-in/", "email=bench.parent%40gmail.com&password=secret-123",
                            "application/x-www-form-urlencoded");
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
  std::string token_;
  std::string kid_;
  std::vector<std::string> contents_;
};

// Each client posts kPostsPerClient progress values; returns how many were answered 200.
int runClients(const BenchServer& server) {
  std::atomic<int> answered{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client http(server.url());
      http.set_keep_alive(true);
      http.set_tcp_nodelay(true);
      httplib::Headers auth{{"Authorization", "Token " + server.token()}};
      const auto& contents = server.contents();
      for (int i = 0; i < kPostsPerClient; ++i) {
        std::string body = "student-id=" + server.kid() +
                           "&content-id=" + contents[(c + i) % contents.size()] +
                           "&progress=" + std::to_string(i % 101);
        auto result =
            http.Post("/api/update-student-progress/", auth, body, "application/x-www-form-urlencoded");
        if (result && result->status == 200) ++answered;
      }
    });
  }
  for (auto& t : clients) t.join();
  return answered;
}

void BM_ProgressPosts8Clients(benchmark::State& state) {
  BenchServer server;
  std::int64_t posts = 0;
  for (auto _ : state) {
    int answered = runClients(server);
    if (answered != kClients * kPostsPerClient) state.SkipWithError("some posts were not answered 200");
    posts += answered;
  }
  state.counters["posts_per_s"] = benchmark::Counter(static_cast<double>(posts), benchmark::Counter::kIsRate);
  state.SetItemsProcessed(posts);
}
BENCHMARK(BM_ProgressPosts8Clients)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace lawh::server
