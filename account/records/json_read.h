// Lenient reading of account server JSON into plain records.
//
// Every reader takes one key of an object: an absent key, a key of the wrong type, or a value that does
// not fit reads as empty text, 0, an empty record or an empty list. A record never throws on a valid JSON
// document, whatever its shape. Header-only; works with nlohmann::json and nlohmann::ordered_json.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace lawh::records {

// Restricts the records' to_json / from_json templates to nlohmann's JSON types.
template <class Json>
concept JsonValue = nlohmann::detail::is_basic_json<Json>::value;

// The value under key when j is an object holding it, else nullptr.
template <JsonValue Json>
const Json* findKey(const Json& j, std::string_view key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(std::string(key));
  return it == j.end() ? nullptr : &*it;
}

template <JsonValue Json>
std::string readText(const Json& j, std::string_view key) {
  const Json* v = findKey(j, key);
  return v && v->is_string() ? v->template get<std::string>() : std::string();
}

// A 32-bit integer; a fraction or a value outside the 32-bit range reads as 0.
template <JsonValue Json>
int readInt(const Json& j, std::string_view key) {
  const Json* v = findKey(j, key);
  if (!v || !v->is_number_integer()) return 0;
  if (v->is_number_unsigned()) {
    auto u = v->template get<std::uint64_t>();
    return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : 0;
  }
  auto s = v->template get<std::int64_t>();
  return s >= std::numeric_limits<int>::min() && s <= std::numeric_limits<int>::max() ? static_cast<int>(s)
                                                                                      : 0;
}

// A number with or without a fraction.
template <JsonValue Json>
double readNumber(const Json& j, std::string_view key) {
  const Json* v = findKey(j, key);
  return v && v->is_number() ? v->template get<double>() : 0.0;
}

// A nested record; anything but an object reads as the empty record.
template <class Record, JsonValue Json>
Record readRecord(const Json& j, std::string_view key) {
  Record r{};
  const Json* v = findKey(j, key);
  if (v && v->is_object()) from_json(*v, r);
  return r;
}

// A list of records; anything but an array reads as the empty list, an entry that is not an object as
// the empty record (so positions in the list are kept).
template <class Record, JsonValue Json>
std::vector<Record> readList(const Json& j, std::string_view key) {
  std::vector<Record> list;
  const Json* v = findKey(j, key);
  if (!v || !v->is_array()) return list;
  list.reserve(v->size());
  for (const auto& entry : *v) {
    Record r{};
    if (entry.is_object()) from_json(entry, r);
    list.push_back(std::move(r));
  }
  return list;
}

template <JsonValue Json, class Record>
Json writeList(const std::vector<Record>& list) {
  Json array = Json::array();
  for (const auto& r : list) {
    Json entry;
    to_json(entry, r);
    array.push_back(std::move(entry));
  }
  return array;
}

template <JsonValue Json, class Record>
Json writeRecord(const Record& r) {
  Json j;
  to_json(j, r);
  return j;
}

// The database-row shape of list entries, {"model": ..., "pk": ..., "fields": {...}}, for any record
// with those three members.
template <JsonValue Json, class Row>
void writeRow(Json& j, const Row& row) {
  j = Json::object();
  j["model"] = row.model;
  j["pk"] = row.pk;
  j["fields"] = writeRecord<Json>(row.fields);
}
template <JsonValue Json, class Row>
void readRow(const Json& j, Row& row) {
  row.model = readText(j, "model");
  row.pk = readText(j, "pk");
  row.fields = readRecord<decltype(row.fields)>(j, "fields");
}

// Parses text leniently: a body that is not JSON reads as null, so every record reads as empty.
inline nlohmann::json parseLenient(std::string_view text) {
  return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
}

}  // namespace lawh::records
