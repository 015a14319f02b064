/*
 * Keeps the total time of each frame in memory and, when there is a log stream, writes the frame's
 * line at once. The figures are worked out from the kept frames only on request: summary() and
 * sceneSummaries() pick the frames and summarize() does the sums for both. finish() builds its
 * lines once, so the log and the report carry the same figures, and it belongs after the last
 * add().
 */
#include "app/frame_times.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace lawh {

namespace {

std::string summaryLine(const char* label, const FrameTimeSummary& s, bool withSlowest) {
  char line[256];
  std::snprintf(line, sizeof line, "%s frames %lld p50 %.2f p99 %.2f max %.2f", label,
                static_cast<long long>(s.frames), s.p50, s.p99, s.max);
  std::string text = line;
  if (withSlowest) {
    std::snprintf(line, sizeof line, " (frame %lld, %s) over16.7ms %lld over8.3ms %lld",
                  static_cast<long long>(s.slowestFrame), s.slowestScene.c_str(),
                  static_cast<long long>(s.over16), static_cast<long long>(s.over8));
    text += line;
  }
  return text;
}

}  // namespace

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // The rank counts from 1: of five values, p50 gives 2.5, rounded up to rank 3, the middle one at
  // index 2. The clamp keeps the index inside the list, and needs the empty case handled first.
  const auto rank = std::size_t(std::ceil(p / 100 * double(values.size())));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

FrameTimes::FrameTimes(std::ostream* out) : out_(out) {
  if (out_) *out_ << "# frame scene logic_ms render_ms total_ms\n";
}

void FrameTimes::add(std::int64_t frame, std::string_view scene, double logicMs, double renderMs) {
  frames_.push_back({frame, std::string(scene), logicMs + renderMs});
  // The frame is already kept by now, so summaries work without a log.
  if (!out_) return;
  char numbers[96];
  std::snprintf(numbers, sizeof numbers, " %.3f %.3f %.3f\n", logicMs, renderMs, logicMs + renderMs);
  *out_ << frame << ' ' << (scene.empty() ? std::string_view("-") : scene) << numbers;
}

FrameTimeSummary FrameTimes::summarize(const std::vector<const Frame*>& frames) {
  FrameTimeSummary s;
  s.frames = std::int64_t(frames.size());
  std::vector<double> totals;
  for (const Frame* f : frames) {
    totals.push_back(f->total);
    if (f->total > kSixtyHertzMs) ++s.over16;
    if (f->total > kHundredTwentyHertzMs) ++s.over8;
    // The size test takes the first frame even if its total is 0, so a slowest frame is named
    // whenever there is one; on a tie the earlier frame stays.
    if (f->total > s.max || totals.size() == 1)
      s.max = f->total, s.slowestFrame = f->number, s.slowestScene = f->scene;
  }
  s.p50 = percentile(totals, 50);
  // Last use of totals, so it can be moved; the p50 call above needs its own copy.
  s.p99 = percentile(std::move(totals), 99);
  return s;
}

FrameTimeSummary FrameTimes::summary() const {
  std::vector<const Frame*> all;
  for (const Frame& f : frames_) all.push_back(&f);
  return summarize(all);
}

std::map<std::string, FrameTimeSummary> FrameTimes::sceneSummaries() const {
  std::map<std::string, std::vector<const Frame*>> byScene;
  for (const Frame& f : frames_) byScene[f.scene].push_back(&f);
  std::map<std::string, FrameTimeSummary> out;
  for (const auto& [scene, frames] : byScene) out[scene] = summarize(frames);
  return out;
}

void FrameTimes::finish(std::ostream* report, const std::vector<std::string>& more) {
  std::vector<std::string> lines{summaryLine("summary", summary(), true)};
  for (const auto& [scene, s] : sceneSummaries())
    lines.push_back(summaryLine(("scene " + scene).c_str(), s, false));
  lines.insert(lines.end(), more.begin(), more.end());
  for (const std::string& line : lines) {
    if (out_) *out_ << "# " << line << "\n";
    if (report) *report << "frame times: " << line << "\n";
  }
  if (out_) out_->flush();
}

}  // namespace lawh
