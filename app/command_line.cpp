/*
 * Turns the argument list into one AppOptions, or into an error text at the first bad argument, so
 * the caller never gets half-filled options. parseCommandLine walks the list once, left to right;
 * options that take a value pull the next argument through two local helpers, and numbers and
 * sizes go through parseNumber and parseSize, which accept a text only as a whole. A value option
 * given twice keeps its last value, while config overrides pile up in order. The help and usage
 * texts are written by hand apart from the parser, so a new option or default has to be entered
 * there too.
 */
#include "app/command_line.h"

#include <charconv>

namespace lawh {

std::string usage() {
  return "usage: lawh [--headless] [--fixed-step] [--frames N] [--size WxH] [--scene NAME] [--shots DIR] "
         "[--shot-every N]\n"
         "            [--input FILE] [--input-size WxH] [--record FILE] [--frame-times FILE]\n"
         "            [--render-threads N] [--seed N] [--data DIR] [--config-KEY=VALUE ...] [--list-scenes]";
}

std::string help() {
  return usage() + R"(

Lawh: Arabic letters, numbers, a story of shapes and colouring for young children.

  --headless          offscreen rendering, the fixed 1/60 s step and no audio device
  --fixed-step        in a window too, every frame is the fixed 1/60 s step, unpaced and without the sound
                      card, frame for frame the same as a headless run (a replayed input draws the same
                      frames)
  --frames N          stop after N frames (headless runs default to 600)
  --size WxH          window or offscreen size in pixels (default 1280x720)
  --scene NAME        start in this scene instead of the splash (--list-scenes names them)
  --shots DIR         write numbered PNG screenshots (frame_000001.png, ...) every --shot-every frames
  --shot-every N      frames between screenshots (default 1)
  --input FILE        replay a recorded input file (events by frame number)
  --input-size WxH    the screen size the input file was recorded at: its positions are scaled to --size
  --record FILE       record this run's input into FILE
  --frame-times FILE  write one line per frame (number, scene, logic, render and total ms) and a summary
                      (p50, p99, max, frames over 16.7 and 8.3 ms, the same per scene, the peak memory;
                      also printed on exit) to FILE
  --render-threads N  threads that draw each frame (default: one per core, at most 6; the pixels are the
                      same on any number)
  --seed N            seed of the one random generator (default 1)
  --data DIR          persistent data folder (default $XDG_DATA_HOME/lawh)
  --config-KEY=VALUE  overrides one app configuration value, e.g. --config-account_server=URL
  --list-scenes       print the name of every scene, one a line, and exit
  --help, -h          print this help and exit

Assets are read from $LAWH_ASSETS, else from share/lawh beside the program's bin/ folder when installed,
else from the source tree the program was built from.)";
}

namespace {

// from_chars stops at the first character that doesn't fit, so the end check is what refuses
// trailing text: "12" passes, "12x" stops at the x and fails. An empty text, a leading space or
// plus sign, and a value outside T's range fail as well.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x: "1920x1080" gives 1920 and 1080, while "1920x" leaves an empty height and
// "200x300x4" leaves "300x4", which parseNumber refuses. w and h may already be overwritten when
// this returns false, so use them only on success.
bool parseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w >= 160 && h >= 120 &&
         w <= 8192 && h <= 8192;
}

}  // namespace

std::optional<AppOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves the loop's own index on to the value, so the loop doesn't read it again as an option.
    // The reference `a` stays on the option itself, which lets the error name it. The next
    // argument is taken as it stands, even if it starts with dashes.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // A path option given an empty text would silently mean "the default" or "the current folder".
    auto path = [&](std::filesystem::path& out) {
      std::string text;
      if (!value(text)) return false;
      if (text.empty()) {
        error = a + " needs a path, not an empty text";
        return false;
      }
      out = text;
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fixed-step") {
      o.fixedStep = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--list-scenes") {
      o.listScenes = true;
    } else if (a == "--frames") {
      std::int64_t n;
      if (!value(v)) return std::nullopt;
      // The comma operator sets error first and then yields nullopt as the return value; the other
      // checks below use the same form.
      if (!parseNumber(v, n) || n < 1)
        return error = "--frames needs a positive number, not '" + v + "'", std::nullopt;
      o.frames = n;
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      if (!parseSize(v, o.width, o.height))
        return error = "--size needs WxH, e.g. 1920x1080, not '" + v + "'", std::nullopt;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--shots") {
      if (!path(o.shotsFolder)) return std::nullopt;
    } else if (a == "--shot-every") {
      if (!value(v)) return std::nullopt;
      if (!parseNumber(v, o.shotEvery) || o.shotEvery < 1)
        return error = "--shot-every needs a positive number, not '" + v + "'", std::nullopt;
    } else if (a == "--input") {
      if (!path(o.inputFile)) return std::nullopt;
    } else if (a == "--input-size") {
      int w = 0, h = 0;
      if (!value(v)) return std::nullopt;
      if (!parseSize(v, w, h))
        return error = "--input-size needs WxH, e.g. 1280x720, not '" + v + "'", std::nullopt;
      o.inputSize = std::pair{w, h};
    } else if (a == "--frame-times") {
      if (!value(v)) return std::nullopt;
      o.frameTimesFile = v;
    } else if (a == "--render-threads") {
      if (!value(v)) return std::nullopt;
      if (!parseNumber(v, o.renderThreads) || o.renderThreads < 1 || o.renderThreads > 64)
        return error = "--render-threads needs a number from 1 to 64, not '" + v + "'", std::nullopt;
    } else if (a == "--record") {
      if (!path(o.recordFile)) return std::nullopt;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      // The seed is an unsigned 32-bit number, so 0 passes but -1 and 4294967296 are refused.
      if (!parseNumber(v, o.seed)) return error = "--seed needs a number, not '" + v + "'", std::nullopt;
    } else if (a == "--data") {
      if (!path(o.dataFolder)) return std::nullopt;
    } else if (a.starts_with("--config-") && a.find('=') != std::string::npos) {
      // Cuts the nine characters of "--config-", so "--config-account_server=URL" is kept as
      // "account_server=URL".
      o.configOverrides.push_back(a.substr(9));
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  // Waits until the loop is done so that --headless and --frames work in either order. 600 frames
  // of 1/60 s make ten seconds.
  if (o.headless && !o.frames) o.frames = 600;
  return o;
}

}  // namespace lawh
