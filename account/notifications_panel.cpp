/*
 * Fills the notifications panel through a coroutine: start() launches it for a signed-in user, and
 * it downloads the list, stores it in MSGList and clones a row for each entry. Opening and closing
 * the panel only change what is shown and do not fetch again. The component reference, the row
 * container and the note may each be unset, and the code then skips that part.
 */
#include "account/notifications_panel.h"

#include "account/account_client.h"
#include "account/notification_row.h"
#include "account/read_answer.h"
#include "account/upright_panel.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "engine/templates.h"
#include "shell/settings_keys.h"

namespace lawh {

void NotificationsPanel::start() {
  // Signed out there is no one to ask for: the request could only be refused.
  if (engine().settings().getInt(keys::kUserLogin) == 1) listUnreadNotifications();
}

void NotificationsPanel::openPanel() {
  showUprightPanel(engine(), notfPanl, true);
}

void NotificationsPanel::closePanel() {
  showUprightPanel(engine(), notfPanl, false);
}

void NotificationsPanel::listUnreadNotifications() {
  startRoutine(fetch(), "listUnreadNotifications");
}

Routine NotificationsPanel::fetch() {
  AccountClient* client = AccountClient::of(engine());
  if (!client) co_return;
  auto request = client->get("/api/unread_notfications/", true);
  co_await request;
  auto answer = readAnswer<records::NotificationList>(*request, engine().log(), "unread_notfications");
  if (!answer) co_return;
  // Stored before the container check, so MSGList and the empty note are updated even when there
  // is nowhere to put rows.
  MSGList = std::move(*answer);
  if (noNotifications) noNotifications->setActive(MSGList.notifcations.empty());
  if (!NotPanel) co_return;
  const auto& entries = MSGList.notifcations;
  // Walks backwards because rows are appended: an answer of C, B, A gives rows A, B, C.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    Object* row = engine().templates().instantiate(notifObject, NotPanel->scene(), NotPanel.get());
    if (auto* shown = row ? row->get<NotificationRow>() : nullptr) shown->show(entry->content);
  }
}

}  // namespace lawh
