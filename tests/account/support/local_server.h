#pragma once

// The real lawh-server for the app's round-trip tests: started on a free loopback port with a fresh
// database in `folder` (the cheapest password hashing), and answers read as the app's components read
// them, stepping frames (never sleeping) until they arrive.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/headless_runner.h"
#include "platform/http_client.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace lawh {

inline std::unique_ptr<server::testing::ServerProcess> startLocalServer(
    const server::testing::TempFolder& folder) {
  return std::make_unique<server::testing::ServerProcess>(
      std::vector<std::string>{"--db", folder.file("lawh.db"), "--host", "127.0.0.1", "--port", "0",
                               "--outbox", folder.file("outbox"), "--password-cost", "minimum"},
      folder.file("server.err"));
}

// The request's answer read into Record; an empty record when it never came or is not JSON.
template <class Record>
Record answerOf(HeadlessRunner& run, const std::shared_ptr<HttpRequest>& request, int patience) {
  run.stepUntil([&] { return request->isDone(); }, patience);
  Record r{};
  from_json(nlohmann::json::parse(request->body(), nullptr, false), r);
  return r;
}

}  // namespace lawh
