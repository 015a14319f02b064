// Records of the account calls: sign-up, sign-in (e-mail and social), user info and password reset.
// Answers are JSON; requests are URL-encoded forms whose field order is given by kFields.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "account/records/form.h"
#include "account/records/json_read.h"

namespace lawh::records {

// Answer of "/api/Sign-up/" and "/api/register-kid/". "status" 1 is success, 0 a refusal.
struct SignUpAnswer {
  int status = 0;
  std::string title;
  std::string type;
  std::string message;
};

// Answer of "/api/Sign-in/" and "/api/Social/Sign-in/"; "token" is empty unless "status" is 1.
struct SignInAnswer {
  int status = 0;
  std::string message;
  std::string token;
};

// Answer of "/api/userinfo/" (and, read the same way, of "/api/resetPassword/").
struct UserInfoAnswer {
  int status = 0;
  int user_id = 0;
  std::string title;
  std::string user_email;
  std::string first_name;
  std::string last_name;
  std::string gender;
};

template <JsonValue Json>
void to_json(Json& j, const SignUpAnswer& m) {
  j = Json::object();
  j["status"] = m.status;
  j["title"] = m.title;
  j["type"] = m.type;
  j["message"] = m.message;
}
template <JsonValue Json>
void from_json(const Json& j, SignUpAnswer& m) {
  m.status = readInt(j, "status");
  m.title = readText(j, "title");
  m.type = readText(j, "type");
  m.message = readText(j, "message");
}

template <JsonValue Json>
void to_json(Json& j, const SignInAnswer& m) {
  j = Json::object();
  j["status"] = m.status;
  j["message"] = m.message;
  j["token"] = m.token;
}
template <JsonValue Json>
void from_json(const Json& j, SignInAnswer& m) {
  m.status = readInt(j, "status");
  m.message = readText(j, "message");
  m.token = readText(j, "token");
}

template <JsonValue Json>
void to_json(Json& j, const UserInfoAnswer& m) {
  j = Json::object();
  j["status"] = m.status;
  j["user_id"] = m.user_id;
  j["title"] = m.title;
  j["user_email"] = m.user_email;
  j["first_name"] = m.first_name;
  j["last_name"] = m.last_name;
  j["gender"] = m.gender;
}
template <JsonValue Json>
void from_json(const Json& j, UserInfoAnswer& m) {
  m.status = readInt(j, "status");
  m.user_id = readInt(j, "user_id");
  m.title = readText(j, "title");
  m.user_email = readText(j, "user_email");
  m.first_name = readText(j, "first_name");
  m.last_name = readText(j, "last_name");
  m.gender = readText(j, "gender");
}

// Form of "/api/Sign-up/". The e-mail sign-up fills email and password; the social sign-up leaves
// them empty and fills FACEBOOK with the social user id. "age" is "01/MM/YYYY"; "gender" is "male"
// or "female".
struct SignUpForm {
  std::string email;
  std::string password;
  std::string name;  // the child's name
  std::string father_name;
  std::string mother_name;
  std::string last_name;
  std::string level;
  std::string age;
  std::string FACEBOOK;
  std::string GMAIL;
  std::string className;
  std::string telephone;
  std::string mobile;
  std::string gender;

  static constexpr std::array<std::string_view, 14> kFields = {
      "email", "password", "name",  "father_name", "mother_name", "last_name", "level",
      "age",   "FACEBOOK", "GMAIL", "className",   "telephone",   "mobile",    "gender"};
};

inline FormFields toForm(const SignUpForm& f) {
  return {{"email", f.email},
          {"password", f.password},
          {"name", f.name},
          {"father_name", f.father_name},
          {"mother_name", f.mother_name},
          {"last_name", f.last_name},
          {"level", f.level},
          {"age", f.age},
          {"FACEBOOK", f.FACEBOOK},
          {"GMAIL", f.GMAIL},
          {"className", f.className},
          {"telephone", f.telephone},
          {"mobile", f.mobile},
          {"gender", f.gender}};
}

template <JsonValue Json>
void to_json(Json& j, const SignUpForm& f) {
  j = Json::object();
  for (const auto& [key, value] : toForm(f)) j[key] = value;
}
template <JsonValue Json>
void from_json(const Json& j, SignUpForm& f) {
  f.email = readText(j, "email");
  f.password = readText(j, "password");
  f.name = readText(j, "name");
  f.father_name = readText(j, "father_name");
  f.mother_name = readText(j, "mother_name");
  f.last_name = readText(j, "last_name");
  f.level = readText(j, "level");
  f.age = readText(j, "age");
  f.FACEBOOK = readText(j, "FACEBOOK");
  f.GMAIL = readText(j, "GMAIL");
  f.className = readText(j, "className");
  f.telephone = readText(j, "telephone");
  f.mobile = readText(j, "mobile");
  f.gender = readText(j, "gender");
}

// Form of a social sign-up to "/api/Sign-up/": the sign-up form with email and password empty and
// FACEBOOK the social user id, then access_token, the provider's token for that user, which the server
// checks with the provider before it creates the account.
struct SocialSignUpForm {
  SignUpForm signUp;
  std::string access_token;

  static constexpr std::array<std::string_view, 15> kFields = {
      "email",    "password", "name",      "father_name", "mother_name", "last_name", "level",       "age",
      "FACEBOOK", "GMAIL",    "className", "telephone",   "mobile",      "gender",    "access_token"};
};

inline FormFields toForm(const SocialSignUpForm& f) {
  FormFields fields = toForm(f.signUp);
  fields.emplace_back("access_token", f.access_token);
  return fields;
}

// Form of "/api/Sign-in/".
struct SignInForm {
  std::string email;
  std::string password;

  static constexpr std::array<std::string_view, 2> kFields = {"email", "password"};
};

inline FormFields toForm(const SignInForm& f) {
  return {{"email", f.email}, {"password", f.password}};
}

template <JsonValue Json>
void to_json(Json& j, const SignInForm& f) {
  j = Json::object();
  j["email"] = f.email;
  j["password"] = f.password;
}
template <JsonValue Json>
void from_json(const Json& j, SignInForm& f) {
  f.email = readText(j, "email");
  f.password = readText(j, "password");
}

// Form of "/api/Social/Sign-in/": email is the social user id + "@" + the social mail domain,
// access_token the provider's access token text.
struct SocialSignInForm {
  std::string email;
  std::string access_token;

  static constexpr std::array<std::string_view, 2> kFields = {"email", "access_token"};
};

inline FormFields toForm(const SocialSignInForm& f) {
  return {{"email", f.email}, {"access_token", f.access_token}};
}

template <JsonValue Json>
void to_json(Json& j, const SocialSignInForm& f) {
  j = Json::object();
  j["email"] = f.email;
  j["access_token"] = f.access_token;
}
template <JsonValue Json>
void from_json(const Json& j, SocialSignInForm& f) {
  f.email = readText(j, "email");
  f.access_token = readText(j, "access_token");
}

// Form of "/api/resetPassword/"; the answer is read as UserInfoAnswer ("status" only).
struct ResetPasswordForm {
  std::string email;

  static constexpr std::array<std::string_view, 1> kFields = {"email"};
};

inline FormFields toForm(const ResetPasswordForm& f) {
  return {{"email", f.email}};
}

template <JsonValue Json>
void to_json(Json& j, const ResetPasswordForm& f) {
  j = Json::object();
  j["email"] = f.email;
}
template <JsonValue Json>
void from_json(const Json& j, ResetPasswordForm& f) {
  f.email = readText(j, "email");
}

}  // namespace lawh::records
