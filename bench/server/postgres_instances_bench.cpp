// Several lawh-server instances over one PostgreSQL: 64 clients posting progress to one instance, then
// the same 64 split over two instances on the same database, in one run. Reports posts per second of
// each, their ratio, and lost posts (no 200 within 5 s). Needs LAWH_TEST_POSTGRES (run it under
// scripts/with_postgres.sh).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/server/bench_server.h"
#include "bench/server/posting_client.h"

namespace lawh::server {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr int kClients = 64;
constexpr int kPostsEach = 400;

struct Throughput {
  double posts_per_s = 0;
  int lost = 0;
};

// kClients clients, client c posting to servers[c % size], each from its own loopback address.
Throughput post(const std::vector<std::unique_ptr<BenchServer>>& servers) {
  std::vector<std::thread> threads;
  std::vector<int> lost(kClients, 0);
  auto begin = SteadyClock::now();
  for (int c = 0; c < kClients; ++c)
    threads.emplace_back([&, c] {
      const BenchServer& server = *servers[static_cast<std::size_t>(c) % servers.size()];
      PostingClient client(server.port(), "127.0.2." + std::to_string(1 + c));
      const auto& contents = server.contents();
      for (int i = 0; i < kPostsEach; ++i)
        if (!client.post(
                server.progressPost(contents[static_cast<std::size_t>(c + i) % contents.size()], i % 101)))
          ++lost[static_cast<std::size_t>(c)];
    });
  for (auto& t : threads) t.join();
  double seconds = std::chrono::duration<double>(SteadyClock::now() - begin).count();
  Throughput result;
  for (int l : lost) result.lost += l;
  result.posts_per_s = (kClients * kPostsEach - result.lost) / seconds;
  return result;
}

std::vector<std::unique_ptr<BenchServer>> instances(int count, const std::string& uri) {
  std::vector<std::unique_ptr<BenchServer>> servers;
  for (int i = 0; i < count; ++i)
    servers.push_back(std::make_unique<BenchServer>([&](ServerSettings& s) { s.db_path = uri; }));
  return servers;
}

void BM_PostgresInstances(benchmark::State& state) {
  const char* uri = std::getenv("LAWH_TEST_POSTGRES");
  if (!uri) {
    state.SkipWithError("LAWH_TEST_POSTGRES is not set; run under scripts/with_postgres.sh");
    return;
  }
  Throughput one;
  Throughput two;
  for (auto _ : state) {
    one = post(instances(1, uri));
    two = post(instances(2, uri));
  }
  state.counters["one_posts_per_s"] = one.posts_per_s;
  state.counters["two_posts_per_s"] = two.posts_per_s;
  state.counters["two_over_one"] = two.posts_per_s / one.posts_per_s;
  state.counters["lost"] = one.lost + two.lost;
}
BENCHMARK(BM_PostgresInstances)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace lawh::server
