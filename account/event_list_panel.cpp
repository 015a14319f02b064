/*
 * Downloads the events and turns each into a row cloned from the template. The fetch runs as a
 * routine: it waits for the answer, keeps it in MSGList, updates the empty note and then builds
 * the rows. Opening and closing only switch the panel and never start a download.
 */
#include "account/event_list_panel.h"

#include "account/account_client.h"
#include "account/event_row.h"
#include "account/read_answer.h"
#include "account/upright_panel.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "engine/templates.h"
#include "shell/settings_keys.h"

namespace lawh {

void EventListPanel::start() {
  // Signed out there is no one to ask for: the request could only be refused.
  if (engine().settings().getInt(keys::kUserLogin) == 1) getEventWithFilter();
}

void EventListPanel::openPanel() {
  showUprightPanel(engine(), eventsPanel, true);
}

void EventListPanel::closePanel() {
  showUprightPanel(engine(), eventsPanel, false);
}

void EventListPanel::getEventWithFilter() {
  startRoutine(fetch(), "getEventWithFilter");
}

Routine EventListPanel::fetch() {
  AccountClient* client = AccountClient::of(engine());
  if (!client) co_return;
  auto request = client->get("/api/get_all_event/", true);
  co_await request;
  auto answer = readAnswer<records::EventList>(*request, engine().log(), "get_all_event");
  if (!answer) co_return;
  // The answer is moved from here on, so the steps below read MSGList.
  MSGList = std::move(*answer);
  // Set on each successful answer, so the note is hidden again once there are events.
  if (noEvents) noEvents->setActive(MSGList.events.empty());
  if (!eventsContainer) co_return;
  for (const auto& event : MSGList.events) {
    Object* row = engine().templates().instantiate(eventRow, eventsContainer->scene(), eventsContainer.get());
    // A row that was not created, or has no EventRow, is passed over and the remaining events are
    // still listed.
    if (auto* shown = row ? row->get<EventRow>() : nullptr) shown->show(event.fields);
  }
}

}  // namespace lawh
