// The operations address: /healthz and /metrics there, and nowhere on the API's address.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "account/records/sign_records.h"
#include "server/ops/server_metrics.h"
#include "server/storage/open_storage.h"
#include "server/storage/pg_connection.h"
#include "server/storage/sqlite_handle.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

// Takes away a table the health check reads, from outside the server, as a broken database would.
void breakDatabase(const std::string& db) {
  // The statement depends on the database. PostgreSQL refuses to drop a table that other objects
  // depend on unless CASCADE is given, and SQLite's DROP TABLE does not know that word.
  if (databaseKind(db) == DatabaseKind::postgresql)
    PgConnection(db).execScript("DROP TABLE content CASCADE");
  else
    SqliteDb(db, false).exec("DROP TABLE content");
}

// The value of the sample named exactly `series` (name and labels), or -1 without one.
double sample(const std::string& metrics, const std::string& series) {
  std::istringstream lines(metrics);
  // The space after the series and the match at position 0 make the name exact: a longer name that
  // merely begins the same does not match. What follows the space is parsed as the value.
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(series + " ", 0) == 0) return std::stod(line.substr(series.size() + 1));
  // Cannot be mistaken for a count, since counts are never negative.
  return -1;
}

TEST(OpsAddress, HealthzIs200WhileTheDatabaseAnswersAnd503WhenItDoesNot) {
  TestServer server;
  auto up = server.ops().get("/healthz");
  EXPECT_EQ(up.status, 200);
  EXPECT_EQ(up.json()["database"], "up");
  // The server keeps running while its table disappears, so the second answer shows that health is
  // checked anew for each request.
  breakDatabase(server.settings().db_path);
  auto down = server.ops().get("/healthz");
  EXPECT_EQ(down.status, 503);
  EXPECT_EQ(down.json()["database"], "down");
}

TEST(OpsAddress, EachAddressServesOnlyItsOwnPaths) {
  TestServer server;
  const std::vector<std::pair<const ApiClient*, std::string>> absent = {
      {&server.client(), "/metrics"}, {&server.client(), "/healthz"}, {&server.ops(), "/api/Sign-in/"}};
  for (const auto& [client, path] : absent)
    EXPECT_EQ(client->get(path).status, 404) << client->baseUrl() << path;
}

TEST(OpsAddress, MetricsCountRequestsByRouteAndStatusWithoutTheClientsPaths) {
  TestServer server;
  // Accounts for one sign-up and one sign-in with status 200, the first two counts below.
  Family family = makeFamily(server, "metrics@gmail.com");
  // Three different unknown paths must end up in a single "unmatched" series. If clients' paths
  // became labels, anyone could add series without end.
  for (const char* probe : {"/probe/1", "/probe/2", "/etc/passwd"}) server.client().get(probe);
  server.client().get("/api/Sign-in/");  // the wrong method: its route, status 400

  auto answer = server.ops().get("/metrics");
  ASSERT_EQ(answer.status, 200);
  EXPECT_EQ(answer.content_type, "text/plain; version=0.0.4; charset=utf-8");
  const std::string& m = answer.body;
  EXPECT_EQ(sample(m, R"(lawh_http_requests_total{route="/api/Sign-up/",status="200"})"), 1);
  EXPECT_EQ(sample(m, R"(lawh_http_requests_total{route="/api/Sign-in/",status="200"})"), 1);
  EXPECT_EQ(sample(m, R"(lawh_http_requests_total{route="/api/Sign-in/",status="400"})"), 1);
  EXPECT_EQ(sample(m, R"(lawh_http_requests_total{route="unmatched",status="404"})"), 3);
  EXPECT_EQ(m.find("/probe"), std::string::npos);
  EXPECT_EQ(m.find("etc"), std::string::npos);
}

TEST(OpsAddress, LatencyHistogramsAreCumulativeAndEndInTheirCount) {
  TestServer server;
  makeFamily(server, "latency@gmail.com");
  const std::string m = server.ops().get("/metrics").body;
  // Left open after le=" so that each bound can be appended and the label closed behind it.
  const std::string series = R"(lawh_http_request_duration_seconds_bucket{route="/api/Sign-up/",le=")";
  double previous = 0;
  // The bound is printed as a stream prints a double, and the server's label must read the same. A
  // bucket that is missing gives -1, which is below previous and fails.
  for (double bound : ServerMetrics::kBuckets) {
    std::ostringstream le;
    le << bound;
    double count = sample(m, series + le.str() + "\"}");
    EXPECT_GE(count, previous) << "le=" << bound;
    previous = count;
  }
  // The +Inf bucket takes in every request, so it must equal the count, here the one sign-up.
  EXPECT_EQ(sample(m, series + "+Inf\"}"), 1);
  EXPECT_EQ(sample(m, R"(lawh_http_request_duration_seconds_count{route="/api/Sign-up/"})"), 1);
  EXPECT_GE(sample(m, R"(lawh_http_request_duration_seconds_sum{route="/api/Sign-up/"})"), 0);
}

TEST(OpsAddress, RefusalsAreCountedByTheLimitThatRefused) {
  TestServer server([](ServerSettings& s) {
    // One failure is free and one sign-up per hour is allowed. makeFamily uses up the sign-up, so
    // the next is refused. Of the three wrong passwords the first is only a failure and the other
    // two are turned away, which gives the 2 refusals and the two 429 answers.
    s.sign_in_back_off.free_failures = 1;
    s.signups_per_address = {1, std::chrono::hours(1)};
  });
  Family family = makeFamily(server, "refused@gmail.com");
  server.client().post("/api/Sign-up/", signupForm("second@gmail.com", "secret-123"));
  for (int i = 0; i < 3; ++i) signIn(server, family.email, "wrong-secret");

  const std::string m = server.ops().get("/metrics").body;
  EXPECT_EQ(sample(m, R"(lawh_rate_limit_refusals_total{limit="sign-up-address"})"), 1);
  EXPECT_EQ(sample(m, R"(lawh_rate_limit_refusals_total{limit="sign-in-pair"})"), 2);
  EXPECT_EQ(sample(m, R"(lawh_http_requests_total{route="/api/Sign-in/",status="429"})"), 2);
}

TEST(OpsAddress, EveryMetricsLineIsACommentOrASampleAndThePoolIsShownWhereThereIsOne) {
  TestServer server;
  makeFamily(server, "format@gmail.com");
  server.ops().get("/healthz");
  const std::string m = server.ops().get("/metrics").body;
  // A name, optional labels in braces, one space and a number. regex_match has to cover the whole
  // line, so trailing text or an empty line fails as well.
  const std::regex sample_line(R"([a-z_]+(\{[a-z_]+="[^"\n]*"(,[a-z_]+="[^"\n]*")*\})? [0-9.e+-]+)");
  const std::regex comment_line(R"(# (HELP|TYPE) [a-z_]+ .+)");
  std::istringstream lines(m);
  for (std::string line; std::getline(lines, line);)
    EXPECT_TRUE(std::regex_match(line, sample_line) || std::regex_match(line, comment_line)) << line;
  bool pooled = databaseKind(server.settings().db_path) == DatabaseKind::postgresql;
  // With PostgreSQL the pool reports 8 connections. With SQLite the series must be absent, which
  // sample() reports as -1.
  EXPECT_EQ(sample(m, "lawh_db_pool_connections"), pooled ? 8 : -1);
  // Only asked when there is a pool, as the -1 of an absent series would fail the check.
  if (pooled) {
    EXPECT_GE(sample(m, "lawh_db_pool_in_use"), 0);
  }
}

}  // namespace
}  // namespace lawh::server::testing
