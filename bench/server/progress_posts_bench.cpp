// Progress posts under load: 1, 8, 64 and 256 clients on loopback, each on its own keep-alive
// connection, posting "/api/update-student-progress/" as fast as the server answers. Reports posts per
// second, the latency of one post (p50, p99, p99.9, in ms) and lost posts (no 200 answer within 5 s).
// Clients come from several loopback addresses, 64 to an address, as a school's devices would. Sign-in
// is left out: argon2id makes it slow on purpose.
//
// LAWH_BENCH_PORT=N measures a lawh-server already listening on 127.0.0.1:N instead (started with
// "--password-cost minimum"), so that two builds can be compared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/server/bench_server.h"
#include "bench/server/percentile.h"
#include "bench/server/posting_client.h"

namespace lawh::server {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr int kTotalPosts = 40000;
constexpr int kClientsPerAddress = 64;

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
        std::string request = server.progressPost(contents[(c + i) % contents.size()], i % 101);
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
