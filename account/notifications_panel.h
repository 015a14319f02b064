#pragma once

// The portrait panel of a student's unread notifications. At creation, when a parent is signed in, the
// unread notifications are fetched once and each becomes a row (a clone of notifObject carrying a
// NotificationRow) at the end of NotPanel, from the last of the answer to the first: the server's
// newest-first list reads oldest first; with none, noNotifications says so. Rows are only added during
// the panel's life. A failed fetch is only logged.

#include <string>

#include "account/records/notification_records.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Object;

class NotificationsPanel : public Component {
 public:
  Ref<Object> notfPanl;                         // the panel
  Ref<Object> NotPanel;                         // the rows' container
  Ref<Object> noNotifications;                  // the note shown when there are none
  std::string notifObject = "NotificationRow";  // the row template
  records::NotificationList MSGList;            // the last answer

  void start() override;

  void openPanel();
  void closePanel();
  void listUnreadNotifications();

 private:
  Routine fetch();
};

}  // namespace lawh
