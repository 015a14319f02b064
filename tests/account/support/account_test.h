#pragma once

// An engine with an account client that talks to a recording local server, and a scene "S" whose object
// "Account" carries what the test builds on it. Time is stepped, never slept.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "account/account_client.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "platform/app_config.h"
#include "platform/credential_store.h"
#include "recording_server.h"

namespace lawh {

using testing::RecordingServer;

class AccountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppConfig config;
    config.accountServer = config.verificationServer = server.baseUrl();
    auto creds = std::make_unique<MemoryCredentialStore>();
    credentials = creds.get();
    client = &AccountClient::install(run.engine(), config, std::move(creds));
  }
  // Steps frames (never sleeping) until the server has seen `requests` requests.
  bool settle(std::size_t requests) {
    return run.stepUntil([&] { return server.received().size() >= requests; }, 200000);
  }
  bool logged(const std::string& text) {
    return run.stepUntil([&] { return run.engine().log().contains(text); }, 200000);
  }
  void startScene(const std::function<void(Object&)>& build) {
    run.engine().registerScene("S", [build](Scene& s) { build(s.create("Account")); });
    run.start("S");
  }

  RecordingServer server;
  HeadlessRunner run;
  AccountClient* client = nullptr;
  MemoryCredentialStore* credentials = nullptr;
};

}  // namespace lawh
