#pragma once

// Reads an account server answer into its record. Include only from .cpp files: it brings in the JSON
// library. A body that is not JSON (or not UTF-8) is a failure, logged as one line naming the call.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "platform/http_client.h"

namespace lawh {

template <class Record>
std::optional<Record> readAnswer(const HttpRequest& request, Log& log, std::string_view call) {
  if (!request.ok()) return std::nullopt;  // the HTTP layer has logged the failure
  nlohmann::json doc = nlohmann::json::parse(request.body(), nullptr, false);
  if (doc.is_discarded()) {
    log.write(std::string(call) + ": the answer is not JSON");
    return std::nullopt;
  }
  Record record{};
  from_json(doc, record);
  return record;
}

}  // namespace lawh
