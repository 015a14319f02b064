#pragma once

// The app's command line.
//
//   lawh [--headless] [--frames N] [--size WxH] [--scene NAME] [--shots DIR] [--shot-every N]
//        [--input FILE] [--input-size WxH] [--record FILE] [--frame-times FILE] [--render-threads N]
//        [--seed N] [--data DIR] [--config-KEY=VALUE ...]
//
// --headless   offscreen rendering, the fixed 1/60 s step and no audio device
// --frames N   stop after N frames (headless runs default to 600)
// --size WxH   window or offscreen size in pixels (default 1280x720)
// --scene NAME start in this scene instead of the splash
// --shots DIR  write numbered PNG screenshots (frame_000001.png, ...) every --shot-every frames (default 1)
// --input FILE replay a recorded input file (see engine/input_script.h for the format)
// --input-size WxH  the screen size the input file was recorded at: its positions are scaled to --size
// --record FILE record this run's input into FILE
// --frame-times FILE  write one line per frame (number, scene, logic, render and total ms) and a summary
//              (p50, p99, max, frames over 16.7 and 8.3 ms, the same per scene, the peak memory; also
//              printed on exit) to FILE
// --render-threads N  threads that draw each frame (default: one per core, at most 6; the pixels are
//              the same on any number)
// --seed N     seed of the one random generator (default 1)
// --data DIR   persistent data folder (default $XDG_DATA_HOME/lawh)
// --config-KEY=VALUE  overrides one app configuration value
// --list-scenes  prints the name of every scene, one a line, and exits

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lawh {

struct AppOptions {
  bool headless = false;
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

std::string usage();
// Parses argv[1..]; on a bad argument returns nothing and sets `error` to what was wrong.
std::optional<AppOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error);

}  // namespace lawh
