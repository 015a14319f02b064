// Records of the children calls: "/api/get-registred-kids/", "/api/register-kid/" and
// "/api/studentInfo/".
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "account/records/form.h"
#include "account/records/json_read.h"

namespace lawh::records {

// One child's data. "age" is the "01/MM/YYYY" text of the sign-up; "photo" is not read by the app.
struct KidFields {
  std::string kid_name;
  std::string father_name;
  std::string gender;
  std::string age;
  std::string photo;
};

// One child of the list; "pk" is the child's id as decimal text.
struct KidEntry {
  std::string model;
  std::string pk;
  KidFields fields;
};

// Answer of "/api/get-registred-kids/".
struct KidList {
  std::string title;
  int status = 0;
  std::string type;
  std::string message;
  std::vector<KidEntry> data;
};

// Answer of "/api/studentInfo/": "status" 1 when the account's current child is a school's student.
struct StudentInfo {
  int schoolId = 0;
  int status = 0;
};

template <JsonValue Json>
void to_json(Json& j, const KidFields& f) {
  j = Json::object();
  j["kid_name"] = f.kid_name;
  j["father_name"] = f.father_name;
  j["gender"] = f.gender;
  j["age"] = f.age;
  j["photo"] = f.photo;
}
template <JsonValue Json>
void from_json(const Json& j, KidFields& f) {
  f.kid_name = readText(j, "kid_name");
  f.father_name = readText(j, "father_name");
  f.gender = readText(j, "gender");
  f.age = readText(j, "age");
  f.photo = readText(j, "photo");
}

template <JsonValue Json>
void to_json(Json& j, const KidEntry& m) {
  writeRow(j, m);
}
template <JsonValue Json>
void from_json(const Json& j, KidEntry& m) {
  readRow(j, m);
}

template <JsonValue Json>
void to_json(Json& j, const KidList& r) {
  j = Json::object();
  j["title"] = r.title;
  j["status"] = r.status;
  j["type"] = r.type;
  j["message"] = r.message;
  j["data"] = writeList<Json>(r.data);
}
template <JsonValue Json>
void from_json(const Json& j, KidList& r) {
  r.title = readText(j, "title");
  r.status = readInt(j, "status");
  r.type = readText(j, "type");
  r.message = readText(j, "message");
  r.data = readList<KidEntry>(j, "data");
}

template <JsonValue Json>
void to_json(Json& j, const StudentInfo& s) {
  j = Json::object();
  j["schoolId"] = s.schoolId;
  j["status"] = s.status;
}
template <JsonValue Json>
void from_json(const Json& j, StudentInfo& s) {
  s.schoolId = readInt(j, "schoolId");
  s.status = readInt(j, "status");
}

// Form of "/api/register-kid/". father_name, last_name and mother_name all carry the parent's name;
// an empty gender is not sent at all.
struct RegisterKidForm {
  std::string name;
  std::string father_name;
  std::string last_name;
  std::string mother_name;
  std::string age;
  std::string gender;
  std::string className;
  std::string telephone;
  std::string mobile;
  std::string level;

  static constexpr std::array<std::string_view, 10> kFields = {
      "name",   "father_name", "last_name", "mother_name", "age",
      "gender", "className",   "telephone", "mobile",      "level"};
};

inline FormFields toForm(const RegisterKidForm& f) {
  FormFields form = {{"name", f.name},
                     {"father_name", f.father_name},
                     {"last_name", f.last_name},
                     {"mother_name", f.mother_name},
                     {"age", f.age}};
  if (!f.gender.empty()) form.emplace_back("gender", f.gender);
  form.insert(
      form.end(),
      {{"className", f.className}, {"telephone", f.telephone}, {"mobile", f.mobile}, {"level", f.level}});
  return form;
}

template <JsonValue Json>
void to_json(Json& j, const RegisterKidForm& f) {
  j = Json::object();
  for (const auto& [key, value] : toForm(f)) j[key] = value;
}
template <JsonValue Json>
void from_json(const Json& j, RegisterKidForm& f) {
  f.name = readText(j, "name");
  f.father_name = readText(j, "father_name");
  f.last_name = readText(j, "last_name");
  f.mother_name = readText(j, "mother_name");
  f.age = readText(j, "age");
  f.gender = readText(j, "gender");
  f.className = readText(j, "className");
  f.telephone = readText(j, "telephone");
  f.mobile = readText(j, "mobile");
  f.level = readText(j, "level");
}

}  // namespace lawh::records
