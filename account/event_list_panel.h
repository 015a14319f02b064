#pragma once

// The school's events for a student's parent. At creation, when a parent is signed in, the events are
// downloaded once into MSGList and listed, in the server's order (soonest first), as rows (clones of
// eventRow carrying an EventRow) in eventsContainer; noEvents shows when the answer holds none. A failed
// download is only logged and leaves the list as it was. openPanel() shows the list in portrait.

#include <string>

#include "account/records/notification_records.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Object;

class EventListPanel : public Component {
 public:
  Ref<Object> eventsPanel;            // the panel
  Ref<Object> eventsContainer;        // the rows' container
  Ref<Object> noEvents;               // the note shown when there are no events
  std::string eventRow = "EventRow";  // the row template
  records::EventList MSGList;         // the last answer

  void start() override;

  void openPanel();
  void closePanel();
  void getEventWithFilter();

 private:
  Routine fetch();
};

}  // namespace lawh
