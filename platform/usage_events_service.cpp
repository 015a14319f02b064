/*
 * Keeps the engine's usage events on a named object of the persistent scene and finds them again
 * by that name. of() and install() share one lookup, and of() hands a missing service on to
 * install(), so the holder object is created in a single place.
 */
#include "platform/usage_events_service.h"

#include "engine/app_services.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"

namespace lawh {

namespace {

UsageEventsService* findService(Engine& engine) {
  Object* holder = engine.persistentScene().find(UsageEventsService::kObjectName, true);
  return holder && !holder->destroyed() ? holder->get<UsageEventsService>() : nullptr;
}

UsageEvents openDefault(Engine& engine) {
  auto folder = engine.app().persistentDataPath();
  if (folder.empty()) return UsageEvents::recording();
  return UsageEvents::toFolder(folder, [&log = engine.log()](std::string_view line) { log.write(line); });
}

}  // namespace

UsageEvents& UsageEventsService::of(Engine& engine) {
  if (UsageEventsService* service = findService(engine)) return service->events();
  return install(engine, openDefault(engine));
}

UsageEvents& UsageEventsService::install(Engine& engine, UsageEvents events) {
  if (UsageEventsService* service = findService(engine)) {
    // Only the events inside the component are exchanged, so a reference returned earlier by of()
    // stays valid and reaches the new ones.
    service->events_ = std::move(events);
    return service->events();
  }
  Object& holder = engine.persistentScene().create(std::string(kObjectName));
  return holder.add<UsageEventsService>(std::move(events)).events();
}

}  // namespace lawh
