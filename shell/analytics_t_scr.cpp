/*
 * Sends one "Shapes" usage event carrying SceneNum when the component starts.
 */
#include "shell/analytics_t_scr.h"

#include <string>

#include "platform/usage_events_service.h"

namespace lawh {

void analyticsTScr::start() {
  UsageEventsService::of(engine()).send("Shapes", {{"shapes", "SceneNum" + std::to_string(SceneNum)}});
}

}  // namespace lawh
