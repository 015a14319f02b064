// Records of "/api/unread_notfications/" and "/api/get_all_event/".
#pragma once

#include <string>
#include <vector>

#include "account/records/json_read.h"

namespace lawh::records {

// One notification, all texts; only "content" is shown.
struct messages_list2 {
  std::string content;
  std::string date;
  std::string distination;
  std::string id;
  std::string read;
  std::string source;
  std::string to_user;
  std::string user;
};

// Answer of "/api/unread_notfications/".
struct RootObject2 {
  int status = 0;
  std::vector<messages_list2> notifcations;
};

// One event's texts; dates are "YYYY-MM-DD", times "HH:MM".
struct fieldsEvent {
  std::string Title;
  std::string content;
  std::string location;
  std::string date_from;
  std::string date_to;
  std::string className;
  std::string time_to;
  std::string time_from;
  std::string school;
};

// One event; "pk" is its id as decimal text.
struct ListEvents {
  std::string model;
  std::string pk;
  fieldsEvent fields;
};

// Answer of "/api/get_all_event/".
struct Events {
  std::vector<ListEvents> events;
};

template <JsonValue Json>
void to_json(Json& j, const messages_list2& m) {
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
void from_json(const Json& j, messages_list2& m) {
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
void to_json(Json& j, const RootObject2& r) {
  j = Json::object();
  j["status"] = r.status;
  j["notifcations"] = writeList<Json>(r.notifcations);
}
template <JsonValue Json>
void from_json(const Json& j, RootObject2& r) {
  r.status = readInt(j, "status");
  r.notifcations = readList<messages_list2>(j, "notifcations");
}

template <JsonValue Json>
void to_json(Json& j, const fieldsEvent& f) {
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
void from_json(const Json& j, fieldsEvent& f) {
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
void to_json(Json& j, const ListEvents& e) {
  writeRow(j, e);
}
template <JsonValue Json>
void from_json(const Json& j, ListEvents& e) {
  readRow(j, e);
}

template <JsonValue Json>
void to_json(Json& j, const Events& e) {
  j = Json::object();
  j["events"] = writeList<Json>(e.events);
}
template <JsonValue Json>
void from_json(const Json& j, Events& e) {
  e.events = readList<ListEvents>(j, "events");
}

}  // namespace lawh::records
