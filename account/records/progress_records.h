// Records of the progress calls: "/api/get_student_all_progress/", "/api/get_student_progress/" and
// "/api/update-student-progress/".
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "account/records/form.h"
#include "account/records/json_read.h"

namespace lawh::records {

// The 28 letters in level order; they are the JSON keys of letters_content.
inline constexpr std::array<std::string_view, 28> kLetterKeys = {
    "أ", "ب", "ت", "ث", "ج", "ح", "خ", "د", "ذ", "ر", "ز", "س", "ش", "ص",
    "ض", "ط", "ظ", "ع", "غ", "ف", "ق", "ك", "ل", "م", "ن", "ه", "و", "ي"};

// "num1" .. "num10", the JSON keys of numbers_content.
inline constexpr std::array<std::string_view, 10> kNumberKeys = {"num1", "num2", "num3", "num4", "num5",
                                                                 "num6", "num7", "num8", "num9", "num10"};

// A child's progress per letter, as text ("100" for a finished letter), by the index of kLetterKeys.
struct LetterProgress {
  std::array<std::string, kLetterKeys.size()> values;

  // The value under a letter key; empty text for a key that is not a letter.
  const std::string& at(std::string_view key) const {
    static const std::string kNone;
    for (std::size_t i = 0; i < kLetterKeys.size(); ++i)
      if (kLetterKeys[i] == key) return values[i];
    return kNone;
  }
};

// A child's progress per digit, as text, by the index of kNumberKeys.
struct NumberProgress {
  std::array<std::string, kNumberKeys.size()> values;
};

// Answer of "/api/get_student_all_progress/": four values from 0 to 100 (how the server makes them:
// server/progress/performance.h).
struct Performance {
  int status = 0;
  double letters_performance = 0;
  double numbers_performance = 0;
  double shapes_performance = 0;
  double puzzles_performance = 0;
};

// Answer of "/api/get_student_progress/": the same values followed by the per-piece progress.
struct PerformanceDetail {
  int status = 0;
  double letters_performance = 0;
  double numbers_performance = 0;
  double shapes_performance = 0;
  double puzzles_performance = 0;
  LetterProgress letters_content;
  NumberProgress numbers_content;
};

template <JsonValue Json, std::size_t N>
void writeTexts(Json& j, const std::array<std::string_view, N>& keys, const std::array<std::string, N>& v) {
  j = Json::object();
  for (std::size_t i = 0; i < N; ++i) j[std::string(keys[i])] = v[i];
}
template <JsonValue Json, std::size_t N>
void readTexts(const Json& j, const std::array<std::string_view, N>& keys, std::array<std::string, N>& v) {
  for (std::size_t i = 0; i < N; ++i) v[i] = readText(j, keys[i]);
}

template <JsonValue Json>
void to_json(Json& j, const LetterProgress& c) {
  writeTexts(j, kLetterKeys, c.values);
}
template <JsonValue Json>
void from_json(const Json& j, LetterProgress& c) {
  readTexts(j, kLetterKeys, c.values);
}
template <JsonValue Json>
void to_json(Json& j, const NumberProgress& c) {
  writeTexts(j, kNumberKeys, c.values);
}
template <JsonValue Json>
void from_json(const Json& j, NumberProgress& c) {
  readTexts(j, kNumberKeys, c.values);
}

// "status" and the four performance values, which both answers begin with.
template <JsonValue Json, class Answer>
void writePerformance(Json& j, const Answer& r) {
  j = Json::object();
  j["status"] = r.status;
  j["letters_performance"] = r.letters_performance;
  j["numbers_performance"] = r.numbers_performance;
  j["shapes_performance"] = r.shapes_performance;
  j["puzzles_performance"] = r.puzzles_performance;
}
template <JsonValue Json, class Answer>
void readPerformance(const Json& j, Answer& r) {
  r.status = readInt(j, "status");
  r.letters_performance = readNumber(j, "letters_performance");
  r.numbers_performance = readNumber(j, "numbers_performance");
  r.shapes_performance = readNumber(j, "shapes_performance");
  r.puzzles_performance = readNumber(j, "puzzles_performance");
}

template <JsonValue Json>
void to_json(Json& j, const Performance& r) {
  writePerformance(j, r);
}
template <JsonValue Json>
void from_json(const Json& j, Performance& r) {
  readPerformance(j, r);
}

template <JsonValue Json>
void to_json(Json& j, const PerformanceDetail& r) {
  writePerformance(j, r);
  j["letters_content"] = writeRecord<Json>(r.letters_content);
  j["numbers_content"] = writeRecord<Json>(r.numbers_content);
}
template <JsonValue Json>
void from_json(const Json& j, PerformanceDetail& r) {
  readPerformance(j, r);
  r.letters_content = readRecord<LetterProgress>(j, "letters_content");
  r.numbers_content = readRecord<NumberProgress>(j, "numbers_content");
}

// Form of "/api/get_student_all_progress/" and "/api/get_student_progress/".
struct StudentIdForm {
  int student_id = 0;

  static constexpr std::array<std::string_view, 1> kFields = {"student_id"};
};

inline FormFields toForm(const StudentIdForm& f) {
  return {{"student_id", std::to_string(f.student_id)}};
}

template <JsonValue Json>
void to_json(Json& j, const StudentIdForm& f) {
  j = Json::object();
  j["student_id"] = f.student_id;
}
template <JsonValue Json>
void from_json(const Json& j, StudentIdForm& f) {
  f.student_id = readInt(j, "student_id");
}

// Form of "/api/update-student-progress/" (keys with hyphens: "student-id", "content-id").
struct ProgressForm {
  int student_id = 0;
  int content_id = 0;
  int progress = 0;

  static constexpr std::array<std::string_view, 3> kFields = {"student-id", "content-id", "progress"};
};

inline FormFields toForm(const ProgressForm& f) {
  return {{"student-id", std::to_string(f.student_id)},
          {"content-id", std::to_string(f.content_id)},
          {"progress", std::to_string(f.progress)}};
}

template <JsonValue Json>
void to_json(Json& j, const ProgressForm& f) {
  j = Json::object();
  j["student-id"] = f.student_id;
  j["content-id"] = f.content_id;
  j["progress"] = f.progress;
}
template <JsonValue Json>
void from_json(const Json& j, ProgressForm& f) {
  f.student_id = readInt(j, "student-id");
  f.content_id = readInt(j, "content-id");
  f.progress = readInt(j, "progress");
}

}  // namespace lawh::records
