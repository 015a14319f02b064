#pragma once

// The app's usage events, reachable from every component:
//
//   UsageEventsService::of(engine()).send("Letter", {{"Letter5", "Finish"}});
//
// One UsageEvents per engine, held by this component on the object kObjectName of the engine's
// persistent scene, so it lives as long as the engine and survives every scene load. It is made on
// first use, writing JSON lines to the data folder (engine.app().persistentDataPath()); with no data
// folder it records in memory. Tests install a recording one first and read what was sent:
//
//   auto& events = UsageEventsService::install(run.engine(), UsageEvents::recording());
//   ... events.recorded()
//
// Only level numbers and screen names go in (see UsageEvents): never anything about a person.

#include <string_view>

#include "engine/component.h"
#include "platform/usage_events.h"

namespace lawh {

class UsageEventsService : public Component {
 public:
  static constexpr std::string_view kObjectName = "UsageEvents";

  explicit UsageEventsService(UsageEvents events) : events_(std::move(events)) {}

  // The engine's events, made on first use.
  static UsageEvents& of(Engine& engine);
  // Replaces the engine's events (events sent so far stay where they went).
  static UsageEvents& install(Engine& engine, UsageEvents events);

  UsageEvents& events() { return events_; }

 private:
  UsageEvents events_;
};

}  // namespace lawh
