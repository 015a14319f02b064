/*
 * Checks what AccountClient puts on the wire, by sending requests to a local recording server and
 * reading back the method, headers and body as they arrived. SetUp gives the client the token
 * "abc" and points both server addresses at the recorder. Each test then starts one request and
 * hands it to finish, which steps the engine until the answer is in.
 */
#include "account/account_client.h"

#include <gtest/gtest.h>

#include "engine/headless_runner.h"
#include "platform/credential_store.h"
#include "support/recording_server.h"

namespace lawh {
namespace {

class AccountClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppConfig config;
    config.accountServer = server.baseUrl();
    config.verificationServer = server.baseUrl();
    auto creds = std::make_unique<MemoryCredentialStore>();
    // The token goes in before the store is moved into the client, since creds is empty after
    // that.
    creds->set(kUserTokenCredential, "abc");
    client = &AccountClient::install(run.engine(), config, std::move(creds));
    server.reply("/api/userinfo/", {200, "{}"});
    server.reply("/api/set_read_message/", {200, "{}"});
    server.reply("/api/get_letters/", {200, "{}"});
  }
  // The request as the server received it, once the answer is in.
  testing::ReceivedRequest finish(const std::shared_ptr<HttpRequest>& request) {
    EXPECT_TRUE(run.stepUntil([&] { return request->isDone(); }, 200000)) << "no answer";
    auto received = server.received();
    // ADD_FAILURE does not leave the function, so the return below keeps back() from being called
    // on an empty list.
    if (received.empty()) {
      ADD_FAILURE() << "the server received nothing";
      return {};
    }
    return received.back();
  }

  testing::RecordingServer server;
  HeadlessRunner run;
  AccountClient* client = nullptr;
};

TEST_F(AccountClientTest, AnAuthorizedGetSendsTheTokenAndTheJsonContentType) {
  auto r = finish(client->get("/api/userinfo/", true));
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.header("Authorization"), "Token abc");
  EXPECT_EQ(r.header("Content-Type"), "application/json");
}

TEST_F(AccountClientTest, AnUnauthorizedGetSendsNeitherHeader) {
  auto r = finish(client->get("/api/get_letters/", false));
  EXPECT_EQ(r.header("Authorization"), "");
  EXPECT_EQ(r.header("Content-Type"), "");
}

TEST_F(AccountClientTest, TheMarkAsReadPostSendsItsOwnContentTypeLetterForLetter) {
  auto r =
      finish(client->postForm("/api/set_read_message/", {{"message_id", "4"}}, true, "Application/json"));
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.header("Authorization"), "Token abc");
  // The capital A differs from the "application/json" of the GET, so this fails if the caller's
  // value is replaced or normalized.
  EXPECT_EQ(r.header("Content-Type"), "Application/json");
  EXPECT_EQ(r.body, "message_id=4");
}

}  // namespace
}  // namespace lawh
