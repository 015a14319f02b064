// Latency under the attacks the probes in tests/server/probes make, where a figure depends on the
// machine and so belongs here rather than in a test:
// - a fresh GET from 127.0.0.1 while 256 connections from 127.0.0.2 are held open, idle or sending
//   a request byte by byte (p50, p99, max in ms; lost: no 200 within 5 s);
// - progress posts on one keep-alive connection while 32 clients flood sign-up with argon2id at its
//   interactive cost (p50, p99 in ms; lost; sign-ups hashed and turned away with 503).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench/server/bench_server.h"
#include "bench/server/percentile.h"
#include "bench/server/posting_client.h"

namespace lawh::server {
namespace {

using SteadyClock = std::chrono::steady_clock;

double msSince(SteadyClock::time_point begin) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - begin).count();
}

void reportLatencies(benchmark::State& state, std::vector<double> latencies, int lost) {
  std::sort(latencies.begin(), latencies.end());
  state.counters["p50_ms"] = percentile(latencies, 0.50);
  state.counters["p99_ms"] = percentile(latencies, 0.99);
  state.counters["max_ms"] = latencies.empty() ? 0 : latencies.back();
  state.counters["lost"] = lost;
}

// range(0): bytes of a request head each held connection has sent, one at a time (0: idle).
void BM_FreshRequestWithHeldConnections(benchmark::State& state) {
  BenchServer server([](ServerSettings& s) { s.http.connections_per_address = 300; });
  const std::string head = "POST /api/Sign-in/ HTTP/1.1\r\nHost: bench\r\n";
  std::vector<PostingClient> held;
  for (int i = 0; i < 256; ++i) held.emplace_back(server.port(), "127.0.0.2");
  for (int round = 0; round < state.range(0); ++round)
    for (auto& connection : held) connection.sendPart(head.substr(static_cast<std::size_t>(round), 1));
  std::vector<double> latencies;
  int lost = 0;
  const std::string get = "GET /api/get_numbers/ HTTP/1.1\r\nHost: bench\r\n\r\n";
  for (auto _ : state) {
    auto begin = SteadyClock::now();
    PostingClient fresh(server.port(), "127.0.0.1");
    if (fresh.post(get))
      latencies.push_back(msSince(begin));
    else
      ++lost;
  }
  state.counters["held"] = static_cast<double>(
      std::count_if(held.begin(), held.end(), [](const auto& c) { return c.connected(); }));
  reportLatencies(state, latencies, lost);
}
BENCHMARK(BM_FreshRequestWithHeldConnections)
    ->ArgName("bytes_each")
    ->Arg(0)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(200);

void BM_ProgressPostsDuringSignUpFlood(benchmark::State& state) {
  BenchServer server([](ServerSettings& s) {
    s.password_cost = PasswordCost::interactive();
    s.signups_per_address.max_failures = 1000000;
  });
  std::atomic<bool> flooding{true};
  std::atomic<int> hashed{0};
  std::atomic<int> busy{0};
  std::vector<std::thread> flood;
  for (int c = 0; c < 32; ++c)
    flood.emplace_back([&, c] {
      httplib::Client http(server.baseUrl());
      http.set_keep_alive(true);
      for (int i = 0; flooding; ++i) {
        std::string email = "flood" + std::to_string(c) + "." + std::to_string(i) + "%40gmail.com";
        auto answer =
            http.Post("/api/Sign-up/",
                      "email=" + email +
                          "&password=secret-123&name=Sara&father_name=Ali&mother_name=Ali&last_name="
                          "Ali&level=1&age=01%2F03%2F2015&FACEBOOK=&GMAIL=&className=&telephone=&"
                          "mobile=&gender=female",
                      "application/x-www-form-urlencoded");
        hashed += answer && answer->status == 200 ? 1 : 0;
        busy += answer && answer->status == 503 ? 1 : 0;
      }
    });
  PostingClient poster(server.port(), "127.0.0.1");
  std::vector<double> latencies;
  int lost = 0;
  int i = 0;
  for (auto _ : state) {
    std::string request = server.progressPost(server.contents()[0], i++ % 101);
    auto begin = SteadyClock::now();
    if (poster.post(request))
      latencies.push_back(msSince(begin));
    else
      ++lost;
  }
  flooding = false;
  for (auto& t : flood) t.join();
  state.counters["sign_ups_hashed"] = hashed.load();
  state.counters["sign_ups_503"] = busy.load();
  reportLatencies(state, latencies, lost);
}
BENCHMARK(BM_ProgressPostsDuringSignUpFlood)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10000);

}  // namespace
}  // namespace lawh::server
