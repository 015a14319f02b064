// A story scene announces itself as a usage event when it opens.
#include "shell/story_scene_usage_event.h"

#include <gtest/gtest.h>

#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "platform/usage_events_service.h"

namespace lawh {
namespace {

TEST(AnalyticsTScr, SendsShapesWithTheSceneNumberWhenTheSceneOpens) {
  HeadlessRunner run;
  auto& events = UsageEventsService::install(run.engine(), UsageEvents::recording());
  run.engine().registerScene(
      "Story", [](Scene& s) { s.create("Analytics").add<StorySceneUsageEvent>().SceneNum = 3; });
  run.start("Story");
  run.step();
  ASSERT_EQ(events.recorded().size(), 1u);
  EXPECT_EQ(events.recorded()[0], (UsageEvents::Event{"Shapes", {{"shapes", "SceneNum3"}}}));
}

}  // namespace
}  // namespace lawh
