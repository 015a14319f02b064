// The e-mail activation call "/API/demo_user_activate/". Its answer is raw text that clients compare
// letter for letter, so it is written by hand: a space follows each colon and each comma.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "account/records/form.h"
#include "account/records/json_read.h"

namespace lawh::records {

// Form of the activation call: "token" is the code the parent typed, "email" the account's e-mail.
struct ActivationForm {
  std::string token;
  std::string email;

  static constexpr std::array<std::string_view, 2> kFields = {"token", "email"};
};

inline FormFields toForm(const ActivationForm& f) {
  return {{"token", f.token}, {"email", f.email}};
}

template <JsonValue Json>
void to_json(Json& j, const ActivationForm& f) {
  j = Json::object();
  j["token"] = f.token;
  j["email"] = f.email;
}
template <JsonValue Json>
void from_json(const Json& j, ActivationForm& f) {
  f.token = readText(j, "token");
  f.email = readText(j, "email");
}

// The refusal text of a wrong code; clients show it when the whole answer is the refusal below.
inline constexpr std::string_view kWrongActivationCodeMessage = "كود تفعيل خاطئ ولايمكن تفعيل هذا الحساب";

// {"status": S, "message": "M"}, the message JSON-escaped but with Arabic left as UTF-8.
inline std::string activationAnswerText(int status, std::string_view message) {
  return "{\"status\": " + std::to_string(status) + ", \"message\": " +
         nlohmann::json(message).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "}";
}

}  // namespace lawh::records
