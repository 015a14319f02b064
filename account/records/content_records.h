// Records of the content lists: "/api/get_letters/", "/api/get_numbers/", "/api/get_shapes/" (which
// answers LetterList, under "letters") and "/api/get_paints/".
#pragma once

#include <string>
#include <vector>

#include "account/records/json_read.h"

namespace lawh::records {

// Descriptive texts of one content entry, nested under "fields" in its row. A text that is absent
// or not a string reads as empty.
struct ContentFields {
  std::string content_title;
  std::string content_symbol;
  std::string content_note;
};

// One piece of content; "pk" is its content id as decimal text.
struct ContentEntry {
  std::string model;
  std::string pk;
  ContentFields fields;
};

struct LetterList {
  std::vector<ContentEntry> letters;
};

struct NumberList {
  std::vector<ContentEntry> numbers;
};

struct PaintList {
  std::vector<ContentEntry> paints;
};

template <JsonValue Json>
void to_json(Json& j, const ContentFields& f) {
  // Starts from a fresh object, dropping whatever j held. With ordered_json the keys are written
  // in the order assigned here.
  j = Json::object();
  j["content_title"] = f.content_title;
  j["content_symbol"] = f.content_symbol;
  j["content_note"] = f.content_note;
}
template <JsonValue Json>
void from_json(const Json& j, ContentFields& f) {
  f.content_title = readText(j, "content_title");
  f.content_symbol = readText(j, "content_symbol");
  f.content_note = readText(j, "content_note");
}

// The shared row helper writes model and pk, then calls the ContentFields overload above for the
// nested object.
template <JsonValue Json>
void to_json(Json& j, const ContentEntry& l) {
  writeRow(j, l);
}
// pk is read as text, not converted: "12" gives "12", but a JSON number 12 gives an empty string.
template <JsonValue Json>
void from_json(const Json& j, ContentEntry& l) {
  readRow(j, l);
}

template <JsonValue Json>
void to_json(Json& j, const LetterList& l) {
  j = Json::object();
  j["letters"] = writeList<Json>(l.letters);
}
// An entry that is not an object still takes its place: [5, {...}] gives two entries, the first
// one blank.
template <JsonValue Json>
void from_json(const Json& j, LetterList& l) {
  l.letters = readList<ContentEntry>(j, "letters");
}

template <JsonValue Json>
void to_json(Json& j, const NumberList& l) {
  j = Json::object();
  j["numbers"] = writeList<Json>(l.numbers);
}
template <JsonValue Json>
void from_json(const Json& j, NumberList& l) {
  l.numbers = readList<ContentEntry>(j, "numbers");
}

template <JsonValue Json>
void to_json(Json& j, const PaintList& l) {
  j = Json::object();
  j["paints"] = writeList<Json>(l.paints);
}
// A missing "paints" key, or one that is not an array, replaces the earlier contents with an empty
// list.
template <JsonValue Json>
void from_json(const Json& j, PaintList& l) {
  l.paints = readList<ContentEntry>(j, "paints");
}

}  // namespace lawh::records
