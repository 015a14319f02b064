// Records of the content lists: "/api/get_letters/", "/api/get_numbers/", "/api/get_shapes/" (which
// answers ListAllLetters, under "letters") and "/api/get_paints/".
#pragma once

#include <string>
#include <vector>

#include "account/records/json_read.h"

namespace lawh::records {

struct LettersFields {
  std::string content_title;
  std::string content_symbol;
  std::string content_note;
};

// One piece of content; "pk" is its content id as decimal text.
struct Letters {
  std::string model;
  std::string pk;
  LettersFields fields;
};

struct ListAllLetters {
  std::vector<Letters> letters;
};

struct ListAllnumbers {
  std::vector<Letters> numbers;
};

struct ListAllpaints {
  std::vector<Letters> paints;
};

template <JsonValue Json>
void to_json(Json& j, const LettersFields& f) {
  j = Json::object();
  j["content_title"] = f.content_title;
  j["content_symbol"] = f.content_symbol;
  j["content_note"] = f.content_note;
}
template <JsonValue Json>
void from_json(const Json& j, LettersFields& f) {
  f.content_title = readText(j, "content_title");
  f.content_symbol = readText(j, "content_symbol");
  f.content_note = readText(j, "content_note");
}

template <JsonValue Json>
void to_json(Json& j, const Letters& l) {
  writeRow(j, l);
}
template <JsonValue Json>
void from_json(const Json& j, Letters& l) {
  readRow(j, l);
}

template <JsonValue Json>
void to_json(Json& j, const ListAllLetters& l) {
  j = Json::object();
  j["letters"] = writeList<Json>(l.letters);
}
template <JsonValue Json>
void from_json(const Json& j, ListAllLetters& l) {
  l.letters = readList<Letters>(j, "letters");
}

template <JsonValue Json>
void to_json(Json& j, const ListAllnumbers& l) {
  j = Json::object();
  j["numbers"] = writeList<Json>(l.numbers);
}
template <JsonValue Json>
void from_json(const Json& j, ListAllnumbers& l) {
  l.numbers = readList<Letters>(j, "numbers");
}

template <JsonValue Json>
void to_json(Json& j, const ListAllpaints& l) {
  j = Json::object();
  j["paints"] = writeList<Json>(l.paints);
}
template <JsonValue Json>
void from_json(const Json& j, ListAllpaints& l) {
  l.paints = readList<Letters>(j, "paints");
}

}  // namespace lawh::records
