// Several lawh-server processes over one PostgreSQL: 64 clients posting progress to one instance, then
// the same 64 split over two instances on the same database, in one run. Each client is a family of
// its own posting rising values over the 28 letters. Reports posts per second of each, their ratio,
// and lost posts: posts not answered 200 within 5 s, and letters whose stored value is not the last
// one posted to them (read back from the database after the run). Needs LAWH_TEST_POSTGRES (run it
// under scripts/with_postgres.sh).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/server/bench_server.h"
#include "bench/server/posting_client.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace lawh::server {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr int kClients = 64;
constexpr int kPostsEach = 400;

struct Throughput {
  double posts_per_s = 0;
  int unanswered = 0;
  int not_stored = 0;
};

// The i-th post of a client goes to letter i % 28 with a value that never falls, so a letter's stored
// value is that of the last post to it.
int valueOf(int post) {
  return post * 100 / (kPostsEach - 1);
}

int lastValueOf(std::size_t letter, std::size_t letters) {
  int last = kPostsEach - 1;
  while (static_cast<std::size_t>(last) % letters != letter) --last;
  return valueOf(last);
}

// Letters of the family whose stored value is not the one its last post carried.
int notStored(const BenchServer& server, const BenchFamily& family) {
  auto stored = server.letterProgress(family);
  int wrong = 0;
  for (std::size_t j = 0; j < stored.size(); ++j)
    if (stored[j] != lastValueOf(j, stored.size())) ++wrong;
  return wrong;
}

// kClients clients, client c posting to servers[c % size], each from its own loopback address.
Throughput post(const std::vector<std::unique_ptr<BenchServer>>& servers) {
  std::vector<BenchFamily> families;
  for (int c = 0; c < kClients; ++c)
    families.push_back(servers[static_cast<std::size_t>(c) % servers.size()]->addFamily());
  std::vector<std::thread> threads;
  std::vector<int> unanswered(kClients, 0);
  auto begin = SteadyClock::now();
  for (int c = 0; c < kClients; ++c)
    threads.emplace_back([&, c] {
      const BenchServer& server = *servers[static_cast<std::size_t>(c) % servers.size()];
      PostingClient client(server.port(), "127.0.2." + std::to_string(1 + c));
      const auto& letters = server.contents();
      for (int i = 0; i < kPostsEach; ++i)
        if (!client.post(server.progressPost(families[static_cast<std::size_t>(c)],
                                             letters[static_cast<std::size_t>(i) % letters.size()],
                                             valueOf(i))))
          ++unanswered[static_cast<std::size_t>(c)];
    });
  for (auto& t : threads) t.join();
  double seconds = std::chrono::duration<double>(SteadyClock::now() - begin).count();
  Throughput result;
  for (int u : unanswered) result.unanswered += u;
  result.posts_per_s = (kClients * kPostsEach - result.unanswered) / seconds;
  for (int c = 0; c < kClients; ++c)
    result.not_stored += notStored(*servers[static_cast<std::size_t>(c) % servers.size()],
                                   families[static_cast<std::size_t>(c)]);
  return result;
}

// count lawh-server processes over the database at uri, as an operator starts them (one secret file
// for all), each with the first family; they stop with this value.
struct Instances {
  testing::TempFolder folder;
  std::vector<std::unique_ptr<testing::ServerProcess>> processes;
  std::vector<std::unique_ptr<BenchServer>> servers;
};

std::unique_ptr<Instances> instances(int count, const std::string& uri) {
  auto all = std::make_unique<Instances>();
  for (int i = 0; i < count; ++i) {
    std::string name = "instance" + std::to_string(i);
    all->processes.push_back(std::make_unique<testing::ServerProcess>(
        std::vector<std::string>{"--db", uri, "--secret-file", all->folder.file("secret"), "--outbox",
                                 all->folder.file(name + "-outbox"), "--log", all->folder.file(name + ".log"),
                                 "--port", "0", "--password-cost", "minimum", "--signups-per-address",
                                 std::to_string(10 * kClients)},  // every family signs up from 127.0.0.1
        all->folder.file(name + ".err")));
    const std::string& url = all->processes.back()->firstLine();
    if (url.empty())
      throw std::runtime_error("lawh-server did not start; see " + all->folder.file(name + ".err"));
    all->servers.push_back(std::make_unique<BenchServer>(std::stoi(url.substr(url.rfind(':') + 1))));
  }
  return all;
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
    one = post(instances(1, uri)->servers);
    two = post(instances(2, uri)->servers);
  }
  state.counters["one_posts_per_s"] = one.posts_per_s;
  state.counters["two_posts_per_s"] = two.posts_per_s;
  state.counters["two_over_one"] = two.posts_per_s / one.posts_per_s;
  state.counters["lost"] = one.unanswered + two.unanswered + one.not_stored + two.not_stored;
}
BENCHMARK(BM_PostgresInstances)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace lawh::server
