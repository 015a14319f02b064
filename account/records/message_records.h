// Records of the school messages: "/api/get_message_list/", "/api/api_add_new_message/" and
// "/api/set_read_message/".
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "account/records/form.h"
#include "account/records/json_read.h"

namespace lawh::records {

// One message, all texts. "date" is "YYYY-MM-DD HH:MM:SS" (date in characters 0-9, time from 10);
// "from_user_id" and "id" are decimal integers; "isShow" is "True" once the recipient has read it,
// else "False".
struct MessageEntry {
  std::string content;
  std::string date;
  std::string from_user_id;
  // The id is text here, while SetReadForm takes an int, so it has to be converted before this
  // message can be marked as read.
  std::string id;
  // This is text and not a bool: "False" is a non-empty string too, so code has to compare with
  // "True" instead of testing for empty.
  std::string isShow;
  std::string kid_class_id;
  std::string to_user_id;
  std::string trash;
};

// Answer of "/api/get_message_list/".
struct MessageList {
  std::string message;
  int status = 0;
  std::vector<MessageEntry> messages_list;
};

// Json is a template parameter, so the record is not tied to one JSON class. The conversions sit
// in the record's own namespace, where argument-dependent lookup finds them.
template <JsonValue Json>
void to_json(Json& j, const MessageEntry& m) {
  j = Json::object();
  j["content"] = m.content;
  j["date"] = m.date;
  j["from_user_id"] = m.from_user_id;
  j["id"] = m.id;
  j["isShow"] = m.isShow;
  j["kid_class_id"] = m.kid_class_id;
  j["to_user_id"] = m.to_user_id;
  j["trash"] = m.trash;
}
// The function assigns every member, so reading into a used record leaves nothing of the earlier
// message. Its keys match those in to_json letter for letter; a key changed on one side no longer
// makes the round trip.
template <JsonValue Json>
void from_json(const Json& j, MessageEntry& m) {
  m.content = readText(j, "content");
  m.date = readText(j, "date");
  m.from_user_id = readText(j, "from_user_id");
  m.id = readText(j, "id");
  m.isShow = readText(j, "isShow");
  m.kid_class_id = readText(j, "kid_class_id");
  m.to_user_id = readText(j, "to_user_id");
  m.trash = readText(j, "trash");
}

template <JsonValue Json>
void to_json(Json& j, const MessageList& r) {
  j = Json::object();
  j["message"] = r.message;
  j["status"] = r.status;
  j["messages_list"] = writeList<Json>(r.messages_list);
}
template <JsonValue Json>
void from_json(const Json& j, MessageList& r) {
  r.message = readText(j, "message");
  r.status = readInt(j, "status");
  // The list is read whatever the status is, so the caller has to look at status itself.
  r.messages_list = readList<MessageEntry>(j, "messages_list");
}

// Form of "/api/api_add_new_message/".
struct NewMessageForm {
  std::string content_message;

  // Names the same key that toForm sends. A new form field has to be added to the struct, to this
  // array with its size, and to toForm in the same position.
  static constexpr std::array<std::string_view, 1> kFields = {"content_message"};
};

inline FormFields toForm(const NewMessageForm& f) {
  return {{"content_message", f.content_message}};
}

template <JsonValue Json>
void to_json(Json& j, const NewMessageForm& f) {
  j = Json::object();
  j["content_message"] = f.content_message;
}
template <JsonValue Json>
void from_json(const Json& j, NewMessageForm& f) {
  f.content_message = readText(j, "content_message");
}

// Form of "/api/set_read_message/".
struct SetReadForm {
  int message_id = 0;

  static constexpr std::array<std::string_view, 1> kFields = {"message_id"};
};

// Form values are text, so id 42 goes out as "42", while to_json below writes it as the number 42.
inline FormFields toForm(const SetReadForm& f) {
  return {{"message_id", std::to_string(f.message_id)}};
}

template <JsonValue Json>
void to_json(Json& j, const SetReadForm& f) {
  j = Json::object();
  j["message_id"] = f.message_id;
}
template <JsonValue Json>
void from_json(const Json& j, SetReadForm& f) {
  f.message_id = readInt(j, "message_id");
}

}  // namespace lawh::records
