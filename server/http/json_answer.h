// Writing JSON answers. Records keep their keys in the order the API gives them.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "account/records/json_read.h"
#include "server/http/http_response.h"

namespace lawh::server {

// Serialises with invalid UTF-8 replaced, so a stored text can never make an answer throw.
inline std::string jsonText(const nlohmann::ordered_json& j) {
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

inline void sendJson(HttpResponse& response, int http_status, const nlohmann::ordered_json& body) {
  response.status = http_status;
  response.setContent(jsonText(body), "application/json; charset=utf-8");
}

template <class Record>
void sendRecord(HttpResponse& response, const Record& record, int http_status = 200) {
  sendJson(response, http_status, records::writeRecord<nlohmann::ordered_json>(record));
}

// {"status": status, "message": message}: the answer of calls whose body the app does not read, and of
// every refusal.
inline void sendStatus(HttpResponse& response, int http_status, int status, const std::string& message) {
  nlohmann::ordered_json body;
  body["status"] = status;
  body["message"] = message;
  sendJson(response, http_status, body);
}

}  // namespace lawh::server
