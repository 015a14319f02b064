// The server's log: one JSON object per line that operators can filter and merge across instances,
// and never a password, token or code, whatever the clients send.
#include <gtest/gtest.h>

#include <sstream>

#include "account/records/activation_records.h"
#include "account/records/sign_records.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

// A line that is not valid JSON, even an empty one, makes parse throw and so fails the calling
// test. The lines keep the order in which they were logged.
std::vector<nlohmann::json> logLines(const TestServer& server) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(server.requestLog());
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(ServerLog, EveryLineIsOneObjectNamingItsTimeLevelEventAndInstance) {
  TestServer server([](ServerSettings& s) { s.instance = "eu-west-2"; });
  server.client().get("/api/userinfo/");
  server.client().get("/nowhere");
  auto lines = logLines(server);
  // One start line and two requests. Fatal, because the test indexes from the end of the list
  // below.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front()["event"], "start");
  EXPECT_EQ(lines.front()["url"], server.client().baseUrl());
  EXPECT_EQ(lines.front()["ops_url"], server.ops().baseUrl());
  for (const auto& line : lines) {
    EXPECT_TRUE(line["time"].get<std::string>().ends_with("Z")) << line;
    // The first 19 characters run up to the seconds, so any fraction before the "Z" is left out.
    // The clock is never advanced here, so every line has the same second.
    EXPECT_EQ(line["time"].get<std::string>().substr(0, 19), "2026-03-05T14:30:00") << line;
    EXPECT_EQ(line["instance"], "eu-west-2") << line;
    EXPECT_TRUE(line["level"] == "info" || line["level"] == "error") << line;
  }
  // The two calls have to be the last two lines, in the order they were made: this one without a
  // token, then the unknown path.
  const auto& unsigned_call = lines[lines.size() - 2];
  EXPECT_EQ(unsigned_call["event"], "request");
  EXPECT_EQ(unsigned_call["method"], "GET");
  EXPECT_EQ(unsigned_call["path"], "/api/userinfo/");
  EXPECT_EQ(unsigned_call["route"], "/api/userinfo/");
  EXPECT_EQ(unsigned_call["status"], 401);
  EXPECT_GE(unsigned_call["latency_ms"].get<double>(), 0);
  // Unknown paths share one route name, so filtering by route finds them together, while the path
  // still tells what was asked for.
  EXPECT_EQ(lines.back()["route"], "unmatched");
  EXPECT_EQ(lines.back()["path"], "/nowhere");
}

TEST(ServerLog, TheDefaultInstanceIsTheHostAndPort) {
  TestServer server;
  auto port = server.client().baseUrl().substr(server.client().baseUrl().rfind(':'));
  EXPECT_TRUE(logLines(server).front()["instance"].get<std::string>().ends_with(port));
}

TEST(ServerLog, NoPasswordTokenOrCodeReachesTheLog) {
  TestServer server;
  const ApiClient& client = server.client();
  // The passwords are unusual strings, so finding one in the log cannot be a coincidence.
  Family family = makeFamily(server, "parent.log@gmail.com", "log-secret-99");
  // The activation mail is the first one the server sent. The reset code below is read from the
  // last mail instead, and only after the request that sends it.
  std::string code = activationCodeIn(server.mails().at(0));
  client.post("/API/demo_user_activate/", records::toForm(records::ActivationForm{code, family.email}));
  // A refused password must stay out of the log just like an accepted one.
  signIn(server, family.email, "wrong-secret-77");
  client.get("/api/userinfo/", family.token);
  client.get("/no/such/path", family.token);
  client.post("/api/resetPassword/", records::toForm(records::ResetPasswordForm{family.email}));
  std::string reset_code = resetCodeIn(server.mails().back());
  // Here the code travels in the URL, so logging the full request target would give it away.
  client.get("/reset-password/?code=" + reset_code);
  client.post("/reset-password/", {{"code", reset_code}, {"password", "new-secret-55"}});
  client.post("/api/Sign-out/", {}, family.token);

  std::string log = server.requestLog();
  // Shows that these calls were logged at all; with an empty log the search for secrets would pass
  // without proving anything.
  EXPECT_NE(log.find(R"("path":"/api/Sign-in/")"), std::string::npos);
  EXPECT_NE(log.find(R"("path":"/api/Sign-out/")"), std::string::npos);
  // Covers the old, the mistyped and the new password, the sign-in token and both mailed codes.
  for (const std::string& secret : {family.password, std::string("wrong-secret-77"),
                                    std::string("new-secret-55"), family.token, code, reset_code})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace lawh::server::testing
