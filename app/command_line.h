#pragma once

// The app's command line. help() says what every option does; `lawh --help` prints it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lawh {

struct AppOptions {
  bool headless = false;
  bool fixedStep = false;  // windowed runs advance by the headless step instead of the clock
  std::optional<std::int64_t> frames;
  int width = 1280, height = 720;
  std::string scene;
  std::filesystem::path shotsFolder;
  int shotEvery = 1;
  std::filesystem::path inputFile, recordFile;
  std::optional<std::pair<int, int>> inputSize;  // width, height the input was recorded at
  std::filesystem::path frameTimesFile;
  int renderThreads = 0;  // 0: the renderer's default
  std::uint32_t seed = 1;
  std::filesystem::path dataFolder;
  std::vector<std::string> configOverrides;  // "KEY=VALUE"
  bool help = false;
  bool listScenes = false;
};

// The one-paragraph synopsis printed with a command-line error.
std::string usage();
// The synopsis, then every option with its unit and default.
std::string help();
// Parses argv[1..]; on a bad argument returns nothing and sets `error` to what was wrong.
std::optional<AppOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error);

}  // namespace lawh
