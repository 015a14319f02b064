#pragma once

// The log behind `lawh --frame-times FILE`: one line per frame as it ends, and a summary at the end.
//
//   # frame scene logic_ms render_ms total_ms
//   1 Splash 0.412 1.630 2.042
//   ...
//   # summary frames 4325 p50 1.21 p99 3.40 max 9.87 (frame 808, Letter) over16.7ms 0 over8.3ms 2
//   # scene Letter frames 2900 p50 1.30 p99 3.41 max 9.87
//   # peak memory 118 MB
//
// Times are milliseconds of wall-clock time measured by the app's loop (render: drawing and showing the
// frame; logic: everything else the frame did). Percentiles are nearest-rank over the frames' totals.
// The summary also goes to the stream given to finish().

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lawh {

struct FrameTimeSummary {
  std::int64_t frames = 0;
  double p50 = 0, p99 = 0, max = 0;  // ms, of the totals
  std::int64_t slowestFrame = 0;     // the frame of `max`
  std::string slowestScene;
  std::int64_t over16 = 0, over8 = 0;  // frames over 16.7 ms and over 8.3 ms
};

class FrameTimes {
 public:
  static constexpr double kSixtyHertzMs = 16.7, kHundredTwentyHertzMs = 8.3;

  // `out` receives the lines; null keeps the figures only (the caller owns the stream).
  explicit FrameTimes(std::ostream* out = nullptr);
  void add(std::int64_t frame, std::string_view scene, double logicMs, double renderMs);
  FrameTimeSummary summary() const;
  // Per scene, by name.
  std::map<std::string, FrameTimeSummary> sceneSummaries() const;
  // Writes the summary lines, then `more` lines (the loop's own figures), to the log and to `report`
  // (may be null).
  void finish(std::ostream* report, const std::vector<std::string>& more = {});

 private:
  struct Frame {
    std::int64_t number;
    std::string scene;
    double total;
  };
  static FrameTimeSummary summarize(const std::vector<const Frame*>& frames);

  std::ostream* out_;
  std::vector<Frame> frames_;
};

// Nearest-rank percentile (0 < p <= 100) of `values`; 0 when empty.
double percentile(std::vector<double> values, double p);

}  // namespace lawh
