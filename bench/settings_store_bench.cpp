/*
 * Measures the settings store under a steady load, in a temp folder named after the process id so
 * parallel runs don't share a file. Each timed iteration rewrites the same keys and ends with a
 * flush.
 */
#include "engine/settings_store.h"

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// 1,000 writes of a mix of ints, floats and strings, then one flush that commits them to the file.
void settingsWritesThenFlush(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("lawh_settings_bench_" + std::to_string(getpid()));
  fs::remove_all(folder);
  std::vector<std::string> keys;
  // Built before timing starts, so the loop measures no key construction.
  for (int i = 0; i < 1000; ++i) keys.push_back("Letter_" + std::to_string(i) + "_Completed");
  {
    lawh::SettingsStore store = lawh::SettingsStore::open(folder / "settings.db");
    // Goes up once per iteration, so each flush has changed values to commit.
    std::int32_t round = 0;
    for (auto _ : state) {
      ++round;
      for (int i = 0; i < 1000; ++i) {
        switch (i % 3) {
          case 0:
            store.setInt(keys[i], round);
            break;
          case 1:
            store.setFloat(keys[i], 0.01f * round);
            break;
          default:
            store.setString(keys[i], "round " + std::to_string(round));
            break;
        }
      }
      if (!store.flush()) state.SkipWithError("flush failed");
    }
  }
  // The inner scope has closed the store by now, before its folder goes.
  fs::remove_all(folder);
}
BENCHMARK(settingsWritesThenFlush)->Unit(benchmark::kMillisecond);

}  // namespace
