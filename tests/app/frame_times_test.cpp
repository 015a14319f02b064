/*
 * Checks the frame time statistics with small hand-made samples: the percentile function alone,
 * then the summaries over a whole run and per scene, then the exact text of the log. A frame's
 * total is its logic time plus its render time, and the statistics are taken over those totals.
 */
#include "app/frame_times.h"

#include <gtest/gtest.h>

#include <sstream>

namespace lawh {
namespace {

TEST(FrameTimes, PercentilesAreNearestRank) {
  struct Case {
    std::vector<double> values;
    double p, expected;
  };
  const Case cases[] = {
      {{}, 50, 0},
      {{7}, 99, 7},
      {{4, 1, 3, 2}, 50, 2},  // unsorted input; rank ceil(0.5 * 4) = 2
      {{1, 2, 3, 4, 5}, 50, 3},
      {{1, 2, 3, 4, 5}, 100, 5},
      {{1, 2, 3, 4, 5}, 1, 1},
  };
  // An empty list gives 0. For p 1 of five values the rank is ceil(0.05) = 1, the smallest value.
  for (const Case& c : cases) EXPECT_EQ(percentile(c.values, c.p), c.expected) << c.p;
  // 99th of 200 frames: the 198th value, so two slow frames do not show in it but three do.
  std::vector<double> frames(200, 1.0);
  frames[10] = frames[20] = 30;
  EXPECT_EQ(percentile(frames, 99), 1.0);
  frames[30] = 30;
  EXPECT_EQ(percentile(frames, 99), 30);
}

TEST(FrameTimes, TheSummaryCountsSlowFramesAndNamesTheSlowest) {
  FrameTimes times;
  times.add(1, "Splash", 1, 1);       // 2 ms
  times.add(2, "Splash", 4, 4.4);     // 8.4 ms: over 8.3
  times.add(3, "MainMenu", 10, 7);    // 17 ms: over both
  times.add(4, "MainMenu", 0.5, 16);  // 16.5 ms: over 8.3 only
  times.add(5, "MainMenu", 1, 2);     // 3 ms
  const FrameTimeSummary s = times.summary();
  EXPECT_EQ(s.frames, 5);
  EXPECT_DOUBLE_EQ(s.max, 17);
  EXPECT_EQ(s.slowestFrame, 3);
  EXPECT_EQ(s.slowestScene, "MainMenu");
  // The limit is 16.7 ms, so the frame of 16.5 ms is not counted here.
  EXPECT_EQ(s.over16, 1);
  EXPECT_EQ(s.over8, 3);
  // Sorted totals are 2, 3, 8.4, 16.5 and 17; rank ceil(2.5) = 3 gives 8.4.
  EXPECT_DOUBLE_EQ(s.p50, 8.4);

  const auto scenes = times.sceneSummaries();
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes.at("Splash").frames, 2);
  EXPECT_DOUBLE_EQ(scenes.at("Splash").max, 8.4);
  EXPECT_DOUBLE_EQ(scenes.at("MainMenu").p50, 16.5);
}

TEST(FrameTimes, TheLogHasALinePerFrameThenTheSummary) {
  std::ostringstream log, report;
  FrameTimes times(&log);
  times.add(1, "Splash", 0.25, 1.5);
  times.add(2, "MainMenu", 20, 0.25);
  times.finish(&report, {"peak memory 12 MB"});
  // With two frames, p50 has rank 1 and p99 rank 2. Scenes are listed by name, not in the order
  // they ran, and the extra line passed to finish() comes last.
  EXPECT_EQ(log.str(),
            "# frame scene logic_ms render_ms total_ms\n"
            "1 Splash 0.250 1.500 1.750\n"
            "2 MainMenu 20.000 0.250 20.250\n"
            "# summary frames 2 p50 1.75 p99 20.25 max 20.25 (frame 2, MainMenu) over16.7ms 1 over8.3ms 1\n"
            "# scene MainMenu frames 1 p50 20.25 p99 20.25 max 20.25\n"
            "# scene Splash frames 1 p50 1.75 p99 1.75 max 1.75\n"
            "# peak memory 12 MB\n");
  EXPECT_EQ(report.str().find("frame times: summary frames 2 p50 1.75"), 0u) << report.str();
}

}  // namespace
}  // namespace lawh
