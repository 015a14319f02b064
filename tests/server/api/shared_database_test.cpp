// Two server instances over one database, as behind a load balancer: what one stores the other serves.
// On PostgreSQL (the suite's second run) this is the several-instances setup; on SQLite, two servers on
// one file.
#include <gtest/gtest.h>

#include "account/records/progress_records.h"
#include "account/records/sign_records.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

class SharedDatabase : public ::testing::Test {
 protected:
  TestServer one;
  // Reads the settings of the first server while being built, so that one has to be declared
  // before it. Only the database and the secret file are shared; each server keeps its own clock.
  TestServer two{[this](ServerSettings& s) {
    s.db_path = one.settings().db_path;
    s.secret_file = one.settings().secret_file;
  }};

  // Takes the token apart from the family, so that a token issued by one server can be sent to the
  // other.
  int post(const TestServer& server, const Family& family, const std::string& token, int content_id,
           int progress) {
    return server.client()
        .post("/api/update-student-progress/",
              records::toForm(records::ProgressForm{static_cast<int>(family.kid_id), content_id, progress}),
              token)
        .status;
  }
};

TEST_F(SharedDatabase, SignedUpOnOneSignedInOnTheOtherAndProgressPostedOnBoth) {
  Family family = makeFamily(one, "two.servers@gmail.com");
  std::string token_two = signIn(two, family.email, family.password);
  ASSERT_FALSE(token_two.empty());
  EXPECT_EQ(post(one, family, family.token, 11, 40), 200);
  EXPECT_EQ(post(two, family, token_two, 12, 100), 200);
  // Raises item 11 from 40 to 70 through the second server. The download from the first one below
  // has to show 70, not the 40 that it stored itself.
  EXPECT_EQ(post(two, family, family.token, 11, 70), 200) << "a token of one opens the other";
  auto answer =
      one.client().post("/api/get_student_progress/",
                        records::toForm(records::StudentIdForm{static_cast<int>(family.kid_id)}), token_two);
  auto detail = answer.as<records::PerformanceDetail>();
  // Items 11 and 12 are the first two letters.
  EXPECT_EQ(detail.letters_content.at("أ"), "70");
  EXPECT_EQ(detail.letters_content.at("ب"), "100");
}

TEST_F(SharedDatabase, ASignOutOnOneEndsTheTokenOnTheOther) {
  Family family = makeFamily(one, "sign.out@gmail.com");
  // The token has to work on the second server first. If that server remembered it as valid on its
  // own, the post after the sign-out would still succeed.
  ASSERT_EQ(post(two, family, family.token, 11, 10), 200);
  one.client().post("/api/Sign-out/", {}, family.token);
  EXPECT_NE(post(two, family, family.token, 11, 20), 200);
}

TEST_F(SharedDatabase, WrongPasswordsOnOneMakeThePairWaitOnTheOther) {
  Family family = makeFamily(one, "guessed.twice@gmail.com");
  // All the wrong attempts go to the first server, so the second can only know of them through the
  // database.
  for (int i = 0; i < 3; ++i) signIn(one, family.email, "wrong-secret");
  auto refused =
      two.client().post("/api/Sign-in/", records::toForm(records::SignInForm{family.email, family.password}));
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.retry_after, "2");
  // Each server measures the wait by its own clock, so both are moved on together.
  one.clock().advance(std::chrono::seconds(2));
  two.clock().advance(std::chrono::seconds(2));
  EXPECT_NE(signIn(two, family.email, family.password), "");
}

}  // namespace
}  // namespace lawh::server::testing
