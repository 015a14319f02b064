// Social sign-up and e-mail activation against the real lawh-server on loopback. The server confirms
// social tokens with its development verifier, reading the same identity file the app's development
// provider signs in with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "account/account_texts.h"
#include "account/email_verification.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "platform/development_social_login.h"
#include "platform/social_login.h"
#include "shell/settings_keys.h"
#include "support/account_screens.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace lawh {
namespace {

using server::testing::ServerProcess;
using server::testing::TempFolder;

// Counted in frames, not in time: a wait that runs out makes stepUntil return false, so a silent
// server fails a test instead of hanging it.
constexpr int kPatience = 2000000;
constexpr const char* kIdentity =
    R"({"user_id": "dev-parent", "access_token": "9f86d081884c7d659a2feaa0c55ad015"})";
// The same user id with a token the verifier never handed out.
constexpr const char* kForged = R"({"user_id": "dev-parent", "access_token": "forged-by-someone-else"})";

// Binary mode keeps the CRLF line ends of a mail as they are on disk. A file that can't be opened
// gives an empty string.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SocialRoundTrip : public AccountScreensTest {
 protected:
  void SetUp() override {
    AccountScreensTest::SetUp();
    // Each stream is a temporary, closed at its semicolon, so the file is complete before the
    // server is launched with its path. The server is told only about identity.json; forged.json
    // goes to the app's provider alone.
    std::ofstream(folder.file("identity.json")) << kIdentity;
    std::ofstream(folder.file("forged.json")) << kForged;
    server_ = std::make_unique<ServerProcess>(
        std::vector<std::string>{"--db", folder.file("lawh.db"), "--host", "127.0.0.1", "--port", "0",
                                 "--outbox", folder.file("outbox"), "--password-cost", "minimum",
                                 "--social-dev-identity", folder.file("identity.json")},
        folder.file("server.err"));
    // Port 0 lets the system choose a free port, so the address has to be read from the server's
    // first line of output, here checked before it is used.
    ASSERT_TRUE(server_->firstLine().starts_with("http://127.0.0.1:")) << server_->firstLine();
    AppConfig config;
    // One process stands behind both addresses, so the code it mails at sign-up is also checked by
    // it.
    config.accountServer = config.verificationServer = server_->firstLine();
    client = &AccountClient::install(run.engine(), config, std::make_unique<MemoryCredentialStore>());
  }
  // The screens, with the app's development provider signing in the identity of `file`.
  void startSigningInWith(const std::string& file) {
    SocialLogin::install(run.engine(), std::make_unique<DevelopmentSocialLogin>(file, nullptr));
    buildScreens();
  }
  SettingsStore& settings() { return run.engine().settings(); }
  bool until(const std::function<bool()>& done) { return run.stepUntil(done, kPatience); }

  TempFolder folder;
  // Declared after the folder and therefore destroyed before it, while the database and outbox
  // still exist.
  std::unique_ptr<ServerProcess> server_;
};

TEST_F(SocialRoundTrip, ASocialSignUpGoesStraightOnToSignIn) {
  startSigningInWith(folder.file("identity.json"));
  fillSocialSignUp();
  reg->LoginFace();
  // This one wait spans two requests, the sign-up and the sign-in that follows it, because the
  // form counts as busy until both are done.
  ASSERT_TRUE(answered());
  EXPECT_EQ(shown(reg->textMasSinup), "");
  EXPECT_EQ(shown(reg->textMasSinin), "");
  EXPECT_EQ(settings().getInt(keys::kUserLogin), 1);
  EXPECT_EQ(reg->SocialId, "dev-parent");
  // answered() watches only the form's own request, so the children's names need a wait of their
  // own.
  ASSERT_TRUE(until([&] { return kids->names.size() == 1; }));
  EXPECT_EQ(kids->names[0], "سارة");
  EXPECT_EQ(settings().getString(keys::kFatherName), "أحمد");
  EXPECT_FALSE(client->token().empty());
}

// The forged identity has the right user id and a wrong token, so a refusal shows that the server
// checks the token and not just the id.
TEST_F(SocialRoundTrip, ASocialSignUpWithAForgedTokenIsRefusedAndCreatesNoAccount) {
  startSigningInWith(folder.file("forged.json"));
  fillSocialSignUp();
  reg->LoginFace();
  ASSERT_TRUE(answered());
  EXPECT_EQ(shown(reg->textMasSinup), "تعذر التحقق من الحساب الاجتماعي");
  EXPECT_EQ(settings().getInt(keys::kUserLogin), 0);
  EXPECT_FALSE(client->hasToken());

  // The identity's real owner can still sign up: the forged try took nothing.
  SocialLogin::install(run.engine(),
                       std::make_unique<DevelopmentSocialLogin>(folder.file("identity.json"), nullptr))
      .start();
  // The form's messages are cleared after five seconds; six make sure that any text printed by the
  // last check belongs to the second try.
  run.stepSeconds(6);
  fillSocialSignUp();
  reg->LoginFace();
  ASSERT_TRUE(answered());
  EXPECT_EQ(settings().getInt(keys::kUserLogin), 1) << shown(reg->textMasSinup);
}

TEST_F(SocialRoundTrip, TheMailedCodeActivatesTheAccount) {
  // Called here for the screens it builds: this account signs up with an e-mail and password, and
  // the provider's identity is not used.
  startSigningInWith(folder.file("identity.json"));
  fillSignUp("parent.activate@gmail.com", "a-long-password");
  reg->Signup_btn();
  ASSERT_TRUE(answered());
  ASSERT_EQ(settings().getString(keys::kEmailUser), "parent.activate@gmail.com") << shown(reg->textMasSinup);

  std::string code;
  // The code is found by its form, not by a file name: a colon, a space and six digits ending a
  // line, so ": 123456" gives "123456". If several mails matched, the last one visited would win.
  for (const auto& mail : std::filesystem::directory_iterator(folder.file("outbox"))) {
    std::smatch match;
    // Needs a name of its own: the match keeps iterators into this string, which must live until
    // the digits are copied out.
    const std::string text = readFile(mail.path());
    if (std::regex_search(text, match, std::regex(": ([0-9]{6})\r?\n"))) code = match[1].str();
  }
  ASSERT_EQ(code.size(), 6u);

  // The pop-up is not among the components of buildScreens, so it is added to the running scene
  // and its fields are wired before SendCode needs them.
  Scene& scene = run.engine().activeScene();
  auto& popUp = scene.create("Verification").add<EmailVerification>();
  popUp.User_email = scene.create("User_email").add<InputField>();
  popUp.Code = scene.create("Code").add<InputField>();
  popUp.info_txt = scene.create("info_txt").add<Text>();
  popUp.pop_done = scene.create("pop_done");
  // Hidden first, so that finding it active at the end shows that the activation turned it on.
  popUp.pop_done->setActive(false);
  popUp.User_email->setText("parent.activate@gmail.com");
  popUp.Code->setText(code);
  popUp.SendCode();
  ASSERT_TRUE(until([&] { return !popUp.requestRunning(); }));
  const std::string* typed = popUp.info_txt->typedText();
  EXPECT_EQ(typed ? *typed : popUp.info_txt->text, "تم تفعيل هذا الحساب");
  EXPECT_TRUE(popUp.pop_done->activeSelf());
}

}  // namespace
}  // namespace lawh
