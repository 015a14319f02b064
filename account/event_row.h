#pragma once

// One school event in the events list (a clone of its row template): the title, when it is ("الموعد:"
// the first day, " - " the last when it differs, then the hours; days written DD/MM/YYYY) and where
// ("المكان:"), right to left. Texts the server left empty leave their line out.

#include "account/records/notification_records.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Text;

class EventRow : public Component {
 public:
  Ref<Text> Title, When, Place;

  void show(const records::EventFields& event);
};

// "01/04/2026 - 03/04/2026  09:00 - 11:00" for an event of three days from nine to eleven.
std::string eventWhenText(const records::EventFields& event);

}  // namespace lawh
