// The account screens against the real lawh-server on loopback: a parent signs up and in through the
// forms, adds children up to three, chooses one whose posted progress fills the completion keys and the
// profile bars, and signs out, which empties the settings store and the credential store and makes the
// server refuse the old token.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "account/records/records.h"
#include "engine/settings_store.h"
#include "platform/credential_store.h"
#include "shell/settings_keys.h"
#include "support/account_screens.h"
#include "support/local_server.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace lawh {
namespace {

using server::testing::ServerProcess;
using server::testing::TempFolder;

constexpr int kPatience = 2000000;
constexpr const char* kEmail = "parent.trip@gmail.com";
constexpr const char* kPassword = "a-long-password";

int rowsIn(const std::string& file) {
  sqlite3* db = nullptr;
  int rows = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM settings", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      rows = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return rows;
}

class AccountScreensRoundTrip : public AccountScreensTest {
 protected:
  void SetUp() override {
    AccountScreensTest::SetUp();
    server_ = startLocalServer(folder);
    ASSERT_TRUE(server_->firstLine().starts_with("http://127.0.0.1:")) << server_->firstLine();
    run.engine().setSettings(
        std::make_unique<SettingsStore>(SettingsStore::open(folder.file("settings.db"))));
    AppConfig config;
    config.accountServer = server_->firstLine();
    auto creds = std::make_unique<MemoryCredentialStore>();
    credentials = creds.get();
    client = &AccountClient::install(run.engine(), config, std::move(creds));
    buildScreens();
  }
  SettingsStore& settings() { return run.engine().settings(); }
  bool until(const std::function<bool()>& done) { return run.stepUntil(done, kPatience); }
  template <class Record>
  Record answer(const std::shared_ptr<HttpRequest>& request) {
    return answerOf<Record>(run, request, kPatience);
  }
  void post(int kid, int content, int progress) {
    auto done = client->postForm("/api/update-student-progress/",
                                 records::toForm(records::ProgressForm{kid, content, progress}), true);
    until([&] { return done->isDone(); });
    ASSERT_TRUE(done->ok()) << done->body();
  }

  TempFolder folder;
  std::unique_ptr<ServerProcess> server_;
};

TEST_F(AccountScreensRoundTrip, AParentSignsUpAddsChildrenFollowsOneAndSignsOut) {
  // Sign-up: a boy born in December 2015.
  fillSignUp(kEmail, kPassword);
  reg->Yeear->setValue(0);
  reg->Monthe->setValue(11);
  reg->Signup_btn();
  ASSERT_TRUE(answered());
  ASSERT_EQ(settings().getString(keys::kEmailUser), kEmail) << shown(reg->textMasSinup);

  // Sign-in: the token, the user info and the one child.
  fillSignIn(kEmail, kPassword);
  reg->Signin_btn();
  ASSERT_TRUE(until([&] { return settings().getInt(keys::kUserId) > 0 && kids->names.size() == 1; }));
  const std::string token = client->token();
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(settings().getInt(keys::kUserLogin), 1);
  EXPECT_EQ(settings().getString(keys::kUserEmail), kEmail);
  EXPECT_EQ(settings().getInt(keys::kGender), 0);
  EXPECT_EQ(settings().getInt(keys::kAge), 11);
  EXPECT_FALSE(isShown("choseKid"));

  // Two more children; a fourth is never sent.
  for (const char* name : {"Omar", "Laila"}) {
    const int before = settings().getInt(keys::kNumberOfKid);
    kids->nameOfkid->setText(name);
    kids->gender->setValue(1);
    kids->buttoaddkid();
    ASSERT_TRUE(until([&] { return settings().getInt(keys::kNumberOfKid) == before + 1; })) << name;
  }
  ASSERT_TRUE(until([&] { return kids->names.size() == 3; }));
  EXPECT_TRUE(isShown("choseKid"));
  kids->nameOfkid->setText("Fourth");
  kids->buttoaddkid();
  auto listed = answer<records::KidList>(client->get("/api/get-registred-kids/", true));
  EXPECT_EQ(listed.data.size(), 3u);

  // Progress of the second child: seven letters (25 %) and six numbers (60 %) finished.
  auto letters = answer<records::LetterList>(client->get("/api/get_letters/", false));
  auto numbers = answer<records::NumberList>(client->get("/api/get_numbers/", false));
  ASSERT_EQ(letters.letters.size(), 28u);
  ASSERT_EQ(numbers.numbers.size(), 10u);
  const int second = settings().getInt(keys::childUserId(1));
  for (int i = 0; i < 7; ++i) post(second, std::stoi(letters.letters[i].pk), 100);
  for (int i = 0; i < 6; ++i) post(second, std::stoi(numbers.numbers[i].pk), 100);
  settings().setInt(keys::letterCompleted(20), 2);  // the first child's, cleared by the choice
  kids->choseKid->setValue(1);
  EXPECT_EQ(settings().getInt(keys::letterCompleted(20)), 0);
  ASSERT_TRUE(until([&] { return settings().getInt(keys::numberCompleted(6)) == 3; }));
  // The bars start full, so only the letters' half bar shows that the panel has the second child's values.
  ASSERT_TRUE(until([&] { return panelOf->Limage->fillAmount == 0.5f; }));
  EXPECT_EQ(settings().getInt(keys::kUserid), second);
  EXPECT_EQ(settings().getString(keys::kFirstName), "Omar");
  EXPECT_EQ(settings().getInt(keys::kGender), 1);
  for (int n = 0; n <= 7; ++n) EXPECT_EQ(settings().getInt(keys::letterCompleted(n)), 3) << n;
  EXPECT_EQ(settings().getInt(keys::letterCompleted(8)), 0);
  EXPECT_EQ(settings().getInt(keys::numberCompleted(7)), 0);
  EXPECT_FLOAT_EQ(settings().getFloat(keys::kLettersPerformance), 25);
  EXPECT_FLOAT_EQ(panelOf->Nimage->fillAmount, 1.0f);

  // Sign-out: nothing stays on the device, and the server no longer takes the token.
  reg->Exit();
  EXPECT_FALSE(client->hasToken());
  EXPECT_FALSE(credentials->get(kSignupPasswordCredential).found());
  EXPECT_EQ(rowsIn(folder.file("settings.db")), 0);
  bool refused = false;
  for (int attempt = 0; attempt < 100 && !refused; ++attempt) {
    credentials->set(kUserTokenCredential, token);
    auto request = client->get("/api/userinfo/", true);
    until([&] { return request->isDone(); });
    refused = request->status() == 401;
  }
  EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace lawh
