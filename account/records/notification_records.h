// Records of "/api/unread_notfications/" and "/api/get_all_event/".
#pragma once

#include <string>
#include <vector>

#include "account/records/json_read.h"

namespace lawh::records {

// One notification, all texts; only "content" is shown.
struct NotificationEntry {
  std::string content;
  std::string date;
  // The JSON key is spelled the same way in to_json and from_json. The member could be renamed
  // freely, but the key string is what the answer is searched for.
  std::string distination;
  std::string id;
  std::string read;
  std::string source;
  std::string to_user;
  std::string user;
};

// Answer of "/api/unread_notfications/".
struct NotificationList {
  int status = 0;
  // As with distination, the key string in both conversions has exactly this spelling.
  std::vector<NotificationEntry> notifcations;
};

// One event's texts; dates are "YYYY-MM-DD", times "HH:MM".
struct EventFields {
  // JSON keys are case-sensitive: this one starts with a capital T, and "title" would be a
  // different key.
  std::string Title;
  std::string content;
  std::string location;
  // In this form plain text comparison follows the calendar, because the year comes first and
  // months and days have two digits: "2024-03-09" sorts before "2024-11-01".
  std::string date_from;
  std::string date_to;
  std::string className;
  // The end time is declared before the start time, the reverse of the two dates above. Positional
  // initialisation of EventFields has to follow this order, or the times are swapped.
  std::string time_to;
  std::string time_from;
  std::string school;
};

// One event; "pk" is its id as decimal text.
struct EventEntry {
  // KidEntry has the same three members, model, pk and fields, and both types go through the
  // shared writeRow and readRow.
  std::string model;
  std::string pk;
  EventFields fields;
};

// Answer of "/api/get_all_event/".
struct EventList {
  // Unlike NotificationList there is no status, so nothing in this record tells a refused call
  // from an account without events.
  std::vector<EventEntry> events;
};

template <JsonValue Json>
void to_json(Json& j, const NotificationEntry& m) {
  j = Json::object();
  j["content"] = m.content;
  j["date"] = m.date;
  j["distination"] = m.distination;
  j["id"] = m.id;
  j["read"] = m.read;
  j["source"] = m.source;
  j["to_user"] = m.to_user;
  j["user"] = m.user;
}
template <JsonValue Json>
void from_json(const Json& j, NotificationEntry& m) {
  m.content = readText(j, "content");
  m.date = readText(j, "date");
  m.distination = readText(j, "distination");
  m.id = readText(j, "id");
  m.read = readText(j, "read");
  m.source = readText(j, "source");
  m.to_user = readText(j, "to_user");
  m.user = readText(j, "user");
}

template <JsonValue Json>
void to_json(Json& j, const NotificationList& r) {
  // Starting from a new object drops whatever j held before, so the result has just the two keys
  // set below.
  j = Json::object();
  j["status"] = r.status;
  j["notifcations"] = writeList<Json>(r.notifcations);
}
template <JsonValue Json>
void from_json(const Json& j, NotificationList& r) {
  r.status = readInt(j, "status");
  r.notifcations = readList<NotificationEntry>(j, "notifcations");
}

template <JsonValue Json>
void to_json(Json& j, const EventFields& f) {
  j = Json::object();
  j["Title"] = f.Title;
  j["content"] = f.content;
  j["location"] = f.location;
  j["date_from"] = f.date_from;
  j["date_to"] = f.date_to;
  j["className"] = f.className;
  j["time_to"] = f.time_to;
  j["time_from"] = f.time_from;
  j["school"] = f.school;
}
template <JsonValue Json>
void from_json(const Json& j, EventFields& f) {
  f.Title = readText(j, "Title");
  f.content = readText(j, "content");
  f.location = readText(j, "location");
  f.date_from = readText(j, "date_from");
  f.date_to = readText(j, "date_to");
  f.className = readText(j, "className");
  f.time_to = readText(j, "time_to");
  f.time_from = readText(j, "time_from");
  f.school = readText(j, "school");
}

template <JsonValue Json>
void to_json(Json& j, const EventEntry& e) {
  writeRow(j, e);
}
template <JsonValue Json>
void from_json(const Json& j, EventEntry& e) {
  readRow(j, e);
}

template <JsonValue Json>
void to_json(Json& j, const EventList& e) {
  j = Json::object();
  j["events"] = writeList<Json>(e.events);
}
template <JsonValue Json>
void from_json(const Json& j, EventList& e) {
  e.events = readList<EventEntry>(j, "events");
}

}  // namespace lawh::records
