// A plain HTTP client for the server under test: form posts and GETs with the app's headers.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "account/records/form.h"
#include "account/records/json_read.h"

namespace lawh::server::testing {

struct Answer {
  int status = -1;  // HTTP status; -1 when no answer came
  std::string body;
  std::string content_type;
  std::string retry_after;  // the Retry-After header, when given

  nlohmann::json json() const { return records::parseLenient(body); }
  template <class Record>
  Record as() const {
    return json().get<Record>();
  }
};

// "a=1&b=x%20y" in the given order.
std::string encodeForm(const records::FormFields& form);

class ApiClient {
 public:
  explicit ApiClient(std::string base_url) : base_url_(std::move(base_url)) {}

  // With a token, sends "Authorization: Token <token>" and, as the app does, "Content-Type:
  // application/json" on GETs.
  Answer get(const std::string& path, const std::string& token = "") const;
  Answer post(const std::string& path, const records::FormFields& form, const std::string& token = "") const;
  Answer send(const std::string& method, const std::string& path, const std::string& body,
              const std::string& content_type, const std::string& token = "") const;

  const std::string& baseUrl() const { return base_url_; }

 private:
  std::string base_url_;
};

}  // namespace lawh::server::testing
