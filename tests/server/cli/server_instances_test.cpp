// Two lawh-server processes over one database, as behind a load balancer: on PostgreSQL in the
// suite's second run, on one SQLite file in the first. What one instance stores or counts, the other
// serves and enforces.
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "account/records/progress_records.h"
#include "account/records/sign_records.h"
#include "support/server_process.h"
#include "support/test_database.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

// The members initialise in the order they are declared, and each initialiser uses earlier ones:
// the servers need the folder and the database address, and the clients need the address each
// server prints first. Destruction runs the other way, so both processes are gone before the
// database and the folder they write to. Keep this order when adding members.
class ServerInstances : public ::testing::Test {
 protected:
  TempFolder folder;
  TestDatabase database{folder.file("lawh.db")};
  ServerProcess one{serveArgs("one"), folder.file("one.err"), 2};
  ServerProcess two{serveArgs("two"), folder.file("two.err"), 2};
  ApiClient client_one{one.firstLine()};
  ApiClient client_two{two.firstLine()};

  // Called while the fixture is still being built, so it may read only folder and database, which
  // are declared before the servers. The database and the secret file are the same for both
  // instances; the outbox, the log and the instance name differ. Port 0 lets the system pick free
  // ports, so the two can run side by side. The limits of 3 failures and 2 sign-ups are what the
  // tests below count up to.
  std::vector<std::string> serveArgs(const std::string& name) const {
    return {"--db",
            database.address(),
            "--secret-file",
            folder.file("shared.secret"),
            "--outbox",
            folder.file(name + "-outbox"),
            "--log",
            folder.file(name + ".log"),
            "--port",
            "0",
            "--ops-listen",
            "127.0.0.1:0",
            "--instance",
            name,
            "--password-cost",
            "minimum",
            "--failures-per-email",
            "3",
            "--signups-per-address",
            "2"};
  }
  void SetUp() override {
    // A search from position 0 only is a prefix test. The clients were already built from these
    // lines, so a server that failed to start stops the test here, with its output shown, before a
    // request goes to a bad address.
    ASSERT_EQ(one.firstLine().rfind("http://127.0.0.1:", 0), 0u) << one.firstLine();
    ASSERT_EQ(two.firstLine().rfind("http://127.0.0.1:", 0), 0u) << two.firstLine();
  }
  // Hands back the whole answer, since some callers read the token and others the status and the
  // wait.
  static Answer signInOn(const ApiClient& client, const std::string& email, const std::string& password) {
    return client.post("/api/Sign-in/", records::toForm(records::SignInForm{email, password}));
  }
};

TEST_F(ServerInstances, SignedUpOnOneSignedInOnTheOtherAndNoProgressPostedOnEitherIsLost) {
  Family family = makeFamily(client_one, "two.processes@gmail.com");
  // The account was made through the first instance, so a token here shows the second reads the
  // same accounts.
  std::string token_two =
      signInOn(client_two, family.email, family.password).as<records::SignInAnswer>().token;
  ASSERT_FALSE(token_two.empty());
  // Both instances at once: letter i gets 10 + i, half of them through each.
  auto post_half = [&](const ApiClient& client, const std::string& token, int first) {
    // Starting at 0 gives the even letters and at 1 the odd ones, so the halves never write the
    // same letter. Each value differs: i = 3 goes through the second instance as content 14 with
    // progress 13, so a lost or misplaced write shows up below.
    for (int i = first; i < 28; i += 2)
      EXPECT_EQ(
          client
              .post("/api/update-student-progress/",
                    records::toForm(records::ProgressForm{static_cast<int>(family.kid_id), 11 + i, 10 + i}),
                    token)
              .status,
          200)
          << "letter " << i;
  };
  std::thread through_two([&] { post_half(client_two, token_two, 1); });
  post_half(client_one, family.token, 0);
  // The join must come before the read, or letters still being posted would look lost. The thread
  // also borrows local variables by reference.
  through_two.join();

  auto detail =
      client_one
          .post("/api/get_student_progress/",
                records::toForm(records::StudentIdForm{static_cast<int>(family.kid_id)}), family.token)
          .as<records::PerformanceDetail>();
  for (std::size_t i = 0; i < records::kLetterKeys.size(); ++i)
    EXPECT_EQ(detail.letters_content.at(std::string(records::kLetterKeys[i])), std::to_string(10 + i)) << i;
}

TEST_F(ServerInstances, FailedSignInsOnOneInstanceAreRefusedOnTheOtherAndCountedInItsMetrics) {
  Family family = makeFamily(client_one, "guessed@gmail.com", "right-secret");
  // Three failures reach the configured ceiling, all through the first instance.
  for (int i = 0; i < 3; ++i) signInOn(client_one, family.email, "wrong-secret");
  // The right password is sent, so the refusal can only come from failures the second instance
  // never saw itself.
  auto refused = signInOn(client_two, family.email, "right-secret");
  EXPECT_EQ(refused.status, 429);
  EXPECT_FALSE(refused.retry_after.empty());
  // The pair's back-off refuses first, the e-mail's ceiling once that wait is over: both shared.
  std::string metrics = ApiClient(two.secondLine()).get("/metrics").body;
  // Either limit is accepted because the one that refuses depends on how much time has passed
  // since the last failure. The braces stand in brackets so the pattern takes them literally.
  const std::regex refusal("lawh_rate_limit_refusals_total[{]limit=\"sign-in-(pair|email)\"[}] 1");
  EXPECT_TRUE(std::regex_search(metrics, refusal)) << metrics;
}

TEST_F(ServerInstances, SignUpsFromOneAddressCountOnBothInstances) {
  EXPECT_EQ(client_one.post("/api/Sign-up/", signupForm("first@gmail.com", "secret-123")).status, 200);
  // One sign-up on each instance makes two, the limit for one address. The third goes to the first
  // instance, which has taken only one itself, so separate counters would let it in.
  EXPECT_EQ(client_two.post("/api/Sign-up/", signupForm("second@gmail.com", "secret-123")).status, 200);
  auto third = client_one.post("/api/Sign-up/", signupForm("third@gmail.com", "secret-123"));
  EXPECT_EQ(third.status, 429);
  // An empty token shows that the refused sign-up left no account behind.
  EXPECT_EQ(signInOn(client_two, "third@gmail.com", "secret-123").as<records::SignInAnswer>().token, "");
}

TEST_F(ServerInstances, EachInstanceAnswersItsHealthCheckOnItsOwnOperationsAddress) {
  for (const ServerProcess* instance : {&one, &two}) {
    ASSERT_EQ(instance->secondLine().rfind("http://127.0.0.1:", 0), 0u) << instance->secondLine();
    EXPECT_EQ(ApiClient(instance->secondLine()).get("/healthz").status, 200);
  }
  EXPECT_NE(one.secondLine(), two.secondLine());
}

}  // namespace
}  // namespace lawh::server::testing
