/*
 * Reports the story scene once, at start, so SceneNum must be set before then.
 */
#include "shell/story_scene_usage_event.h"

#include <string>

#include "platform/usage_events_service.h"

namespace lawh {

void StorySceneUsageEvent::start() {
  UsageEventsService::of(engine()).send("Shapes", {{"shapes", "SceneNum" + std::to_string(SceneNum)}});
}

}  // namespace lawh
