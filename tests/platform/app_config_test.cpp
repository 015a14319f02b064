/*
 * Checks how the app's settings are put together from defaults, a JSON file, environment variables
 * and command-line arguments, and what happens to input that can't be used. Every test gets its
 * own temporary home folder and a map in place of the process environment, so the machine's real
 * settings play no part. A test fills these, calls load and compares the resulting values together
 * with the lines logged on the way. Unusable input has to leave the default in place and produce a
 * log line, while the other sources still apply.
 */
#include "platform/app_config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lawh {
namespace {

namespace fs = std::filesystem;

class AppConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place with a unique suffix, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/lawh-config-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    home_ = pattern;
    // Without this entry the default file would not lie under the temporary home, where
    // defaultFile and the tests expect it.
    env_["HOME"] = home_.string();
  }
  void TearDown() override { fs::remove_all(home_); }

  Environment environment() const {
    // Looks names up in env_ at the time of the call, so a test may change the map until it loads.
    // The function holds a pointer to the fixture and must not outlive it.
    return [this](const std::string& name) -> std::optional<std::string> {
      auto it = env_.find(name);
      return it == env_.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
  }

  fs::path defaultFile() const { return home_ / ".config/lawh/config.json"; }

  // Binary mode keeps the bytes exactly as given, which the cases with NUL and invalid UTF-8
  // depend on.
  void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  AppConfig load(std::vector<std::string> arguments = {}) {
    // Each logged line is copied into a string of its own, so tests can read it after load has
    // returned.
    return AppConfig::load(environment(), arguments,
                           [this](std::string_view line) { log_.emplace_back(line); });
  }

  fs::path home_;
  std::map<std::string, std::string> env_;
  std::vector<std::string> log_;
};

TEST_F(AppConfigTest, WithNothingConfiguredEverythingPointsAtTheLocalAccountServer) {
  AppConfig config = load();

  EXPECT_EQ(config.accountUrl("/api/Sign-in/"), "http://127.0.0.1:8470/api/Sign-in/");
  EXPECT_EQ(config.verificationUrl("/API/demo_user_activate/"),
            "http://127.0.0.1:8470/API/demo_user_activate/");
  // With no file, variable or argument, the built-in list of six domains applies, and the absent
  // file is not worth a log line.
  EXPECT_EQ(config.mailDomains.size(), 6u);
  EXPECT_TRUE(log_.empty());
}

TEST_F(AppConfigTest, MailDomainsMatchExactlyAndCaseSensitively) {
  AppConfig config = load();

  EXPECT_TRUE(config.allowsMailDomain("gmail.com"));
  EXPECT_FALSE(config.allowsMailDomain("Gmail.com"));
  // A subdomain of an allowed domain is a different domain; there is no matching by suffix.
  EXPECT_FALSE(config.allowsMailDomain("mail.gmail.com"));
  EXPECT_FALSE(config.allowsMailDomain(""));
}

struct FilePathCase {
  const char* name;
  std::map<std::string, std::string> env;  // "~/" stands for the test's home folder
  std::vector<std::string> arguments;
  const char* expected;  // under the test's home folder
};

class AppConfigFilePathTest : public AppConfigTest, public ::testing::WithParamInterface<FilePathCase> {};

TEST_P(AppConfigFilePathTest, TheFileIsFoundByArgumentEnvironmentXdgThenHome) {
  for (const auto& [name, value] : GetParam().env) {
    // The home folder's name is known only at run time, so a case writes "~/xdg" and gets the real
    // path here. The value "relative" passes through unchanged.
    env_[name] = value.starts_with("~/") ? (home_ / value.substr(2)).string() : value;
  }
  std::vector<std::string> arguments;
  // A case gives only the option's prefix, and the path of chosen.json is appended to it.
  for (const std::string& a : GetParam().arguments) arguments.push_back(a + (home_ / "chosen.json").string());

  // None of these files is created: the path is chosen from the sources alone, whether or not it
  // exists.
  EXPECT_EQ(AppConfig::filePath(environment(), arguments), home_ / GetParam().expected);
}

// HOME is set in every case and the stronger sources are added on top, so each row shows one
// source beating a weaker one. The names become part of the test names, which GoogleTest limits to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sources, AppConfigFilePathTest,
    ::testing::Values(
        FilePathCase{"Home", {}, {}, ".config/lawh/config.json"},
        FilePathCase{"Xdg", {{"XDG_CONFIG_HOME", "~/xdg"}}, {}, "xdg/lawh/config.json"},
        FilePathCase{
            "RelativeXdgIsIgnored", {{"XDG_CONFIG_HOME", "relative"}}, {}, ".config/lawh/config.json"},
        FilePathCase{"EnvironmentFile",
                     {{"XDG_CONFIG_HOME", "~/xdg"}, {"LAWH_CONFIG_FILE", "~/env.json"}},
                     {},
                     "env.json"},
        FilePathCase{"Argument", {{"LAWH_CONFIG_FILE", "~/env.json"}}, {"--config-file="}, "chosen.json"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppConfigTest, TheFileSetsEveryKey) {
  writeFile(defaultFile(), R"({
    "account_server": "https://accounts.example/", "verification_server": "https://verify.example/",
    "ca_file": "/etc/lawh/ca.pem", "mail_domains": ["a.example", "b.example"],
    "social_mail_domain": "fb.example", "facebook_app_id": "42", "facebook_client_token": "tok",
    "web_site": "https://w.example/", "facebook_page": "https://f.example/", "instagram_page": "https://i.example/",
    "store_page": "https://s.example/", "faq_page": "https://q.example/", "youtube_channel": "https://y.example/",
    "privacy_policy": "https://p.example/"})");

  AppConfig c = load();

  // The streamed log_[0] is evaluated only when the check fails, and then the log has at least one
  // line.
  EXPECT_TRUE(log_.empty()) << log_[0];
  EXPECT_EQ(c.accountServer, "https://accounts.example/");
  EXPECT_EQ(c.verificationServer, "https://verify.example/");
  EXPECT_EQ(c.caFile, "/etc/lawh/ca.pem");
  EXPECT_EQ(c.mailDomains, (std::vector<std::string>{"a.example", "b.example"}));
  EXPECT_EQ(c.socialMailDomain, "fb.example");
  EXPECT_EQ(c.facebookAppId, "42");
  EXPECT_EQ(c.facebookClientToken, "tok");
  // Gathered in one list so a single comparison covers all seven pages; the order must match the
  // expected list below.
  const std::vector<std::string> pages = {c.webSite, c.facebookPage,   c.instagramPage, c.storePage,
                                          c.faqPage, c.youtubeChannel, c.privacyPolicy};
  EXPECT_EQ(pages, (std::vector<std::string>{"https://w.example/", "https://f.example/", "https://i.example/",
                                             "https://s.example/", "https://q.example/", "https://y.example/",
                                             "https://p.example/"}));
}

TEST_F(AppConfigTest, CommandLineBeatsEnvironmentWhichBeatsTheFile) {
  writeFile(defaultFile(),
            R"({"account_server": "https://file.example/", "verification_server": "https://file.example/",
                               "social_mail_domain": "file.example"})");
  env_["LAWH_ACCOUNT_SERVER"] = "https://env.example/";
  env_["LAWH_VERIFICATION_SERVER"] = "https://env.example/";

  // The account server is set in all three sources, the verification server in two and the mail
  // domain in the file alone, so each result shows a different winner. The unrelated --fullscreen
  // must be passed over without a log line.
  AppConfig config = load({"--fullscreen", "--config-account-server=https://args.example/"});

  EXPECT_EQ(config.accountServer, "https://args.example/");
  EXPECT_EQ(config.verificationServer, "https://env.example/");
  EXPECT_EQ(config.socialMailDomain, "file.example");
  EXPECT_TRUE(log_.empty());
}

TEST_F(AppConfigTest, MailDomainsFromTheEnvironmentAreCommaSeparated) {
  // Splitting at the commas gives four pieces; the blanks around them are trimmed and the empty
  // third one is dropped, leaving three.
  env_["LAWH_MAIL_DOMAINS"] = " a.example, b.example ,,c.example";

  EXPECT_EQ(load().mailDomains, (std::vector<std::string>{"a.example", "b.example", "c.example"}));
}

TEST_F(AppConfigTest, BaseUrlsMayCarryAPathAndAnyTrailingSlashes) {
  AppConfig config = load({"--config-account_server=https://x.example/lawh//"});

  // The base keeps its path "/lawh" and loses both trailing slashes, so exactly one slash joins it
  // to the request path. The key is spelt with an underscore here and with hyphens in the test
  // above: both forms are accepted.
  EXPECT_EQ(config.accountUrl("/api/get_letters/"), "https://x.example/lawh/api/get_letters/");
}

struct BadFileCase {
  const char* name;
  std::string text;
};

class AppConfigBadFileTest : public AppConfigTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(AppConfigBadFileTest, IsLoggedAndLeavesTheDefaults) {
  writeFile(defaultFile(), GetParam().text);
  // Set beside the bad file to show that only the file is given up and not the whole load.
  env_["LAWH_SOCIAL_MAIL_DOMAIN"] = "env.example";

  AppConfig config = load();

  EXPECT_EQ(config.accountServer, AppConfig{}.accountServer);
  EXPECT_EQ(config.mailDomains, AppConfig{}.mailDomains);
  EXPECT_EQ(config.socialMailDomain, "env.example") << "the other sources still apply";
  // One line for the whole file, naming its path so that the user can find it.
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find(defaultFile().string()), std::string::npos) << log_[0];
}

// Some cases fail for a single reason only. NotAnObject is valid JSON with a list at the top, and
// TooLarge is 2 MiB of blanks before an empty object, valid but for its size. Binary passes its
// length of 10 explicitly, because its text begins with a NUL, where a plain C string would end.
INSTANTIATE_TEST_SUITE_P(
    Files, AppConfigBadFileTest,
    ::testing::Values(BadFileCase{"Empty", ""}, BadFileCase{"Truncated", R"({"account_server": "https://a)"},
                      BadFileCase{"NotAnObject", R"(["https://a.example/"])"},
                      BadFileCase{"NotUtf8", "{\"account_server\": \"https://\xff\xfe.example/\"}"},
                      BadFileCase{"Binary", std::string("\0\x01\x02garbage", 10)},
                      BadFileCase{"TooLarge", std::string(2 * 1024 * 1024, ' ') + "{}"}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading these would wait for ever (a FIFO with no writer) or fail: each is logged and skipped at once.
TEST_F(AppConfigTest, APathThatIsNotARegularFileIsLoggedAndSkippedWithoutWaiting) {
  // The makers return nothing because ASSERT_EQ needs a void function; a failure in it leaves only
  // the maker, not the test.
  const std::pair<const char*, std::function<void(const fs::path&)>> makers[] = {
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"a folder", [](const fs::path& f) { fs::create_directories(f); }},
  };
  for (const auto& [name, make] : makers) {
    SCOPED_TRACE(name);
    // The round before left a FIFO at this very path, so it must go before the next maker can put
    // a folder there. Clearing the log likewise makes the count of one line hold for each round.
    fs::remove_all(defaultFile());
    fs::create_directories(defaultFile().parent_path());
    make(defaultFile());
    log_.clear();
    env_["LAWH_SOCIAL_MAIL_DOMAIN"] = "env.example";

    const AppConfig config = load();

    EXPECT_EQ(config.accountServer, AppConfig{}.accountServer);
    EXPECT_EQ(config.socialMailDomain, "env.example");
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("not a regular file"), std::string::npos) << log_[0];
  }
}

TEST_F(AppConfigTest, ABadValueIsLoggedAndIgnoredWhileTheRestOfTheFileApplies) {
  writeFile(defaultFile(),
            R"({"account_server": 8470, "mail_domains": "gmail.com", "web_site": "javascript:x",
                               "acount_server": "https://typo.example/", "social_mail_domain": "ok.example"})");

  AppConfig config = load();

  EXPECT_EQ(config.accountServer, AppConfig{}.accountServer);
  EXPECT_EQ(config.mailDomains, AppConfig{}.mailDomains);
  EXPECT_EQ(config.webSite, AppConfig{}.webSite);
  EXPECT_EQ(config.socialMailDomain, "ok.example");
  // One line for each entry that can't be used: a number as the server, a text instead of a list
  // of domains, a page whose scheme is javascript, and a key that is not known. The fifth entry is
  // good and applies.
  EXPECT_EQ(log_.size(), 4u);
}

struct BadOverrideCase {
  std::vector<std::string> arguments;
  std::map<std::string, std::string> env;
};

class AppConfigBadOverrideTest : public AppConfigTest,
                                 public ::testing::WithParamInterface<BadOverrideCase> {};

// An override may hold something private, so the log line must not repeat what was given. The
// marker s3cret appears in the cases with a value to hide; the others check only that one line is
// logged and the defaults stay.
TEST_P(AppConfigBadOverrideTest, IsLoggedWithoutItsValueAndIgnored) {
  for (const auto& [name, value] : GetParam().env) env_[name] = value;

  AppConfig config = load(GetParam().arguments);

  EXPECT_EQ(config.accountServer, AppConfig{}.accountServer);
  EXPECT_EQ(config.mailDomains, AppConfig{}.mailDomains);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].find("s3cret"), std::string::npos) << log_[0];
}

// In order: a scheme that is not accepted, an option without a value, an unknown key, an address
// without a scheme, and a list with no domain left once blanks and empty pieces are dropped.
INSTANTIATE_TEST_SUITE_P(Overrides, AppConfigBadOverrideTest,
                         ::testing::Values(BadOverrideCase{{"--config-account_server=ftp://s3cret/"}, {}},
                                           BadOverrideCase{{"--config-account_server"}, {}},
                                           BadOverrideCase{{"--config-no_such_key=s3cret"}, {}},
                                           BadOverrideCase{{}, {{"LAWH_ACCOUNT_SERVER", "s3cret.example"}}},
                                           BadOverrideCase{{}, {{"LAWH_MAIL_DOMAINS", " , "}}}));

struct TimeoutCase {
  const char* name;
  std::string file;  // the config file's text; empty: none
  std::map<std::string, std::string> env;
  std::vector<std::string> arguments;
  double connect, total;  // seconds read
  bool logged;
};

class AppConfigTimeoutTest : public AppConfigTest, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(AppConfigTimeoutTest, TheTimeOutsArePositiveSecondsFromAnySourceElseTheDefaults) {
  const TimeoutCase& c = GetParam();
  // An empty text means no file at all, unlike the Empty case above, which writes a file of zero
  // bytes and expects it to be logged.
  if (!c.file.empty()) writeFile(defaultFile(), c.file);
  for (const auto& [name, value] : c.env) env_[name] = value;

  AppConfig config = load(c.arguments);

  EXPECT_DOUBLE_EQ(config.httpConnectTimeoutSeconds, c.connect);
  EXPECT_DOUBLE_EQ(config.httpTimeoutSeconds, c.total);
  // Compares only whether something was logged, since accepted values must stay silent and refused
  // ones must not.
  EXPECT_EQ(!log_.empty(), c.logged);
}

// The defaults are 10 s to connect and 30 s in total. A number may also come as text, as in "45",
// and with blanks around it, as in " 5 ". Zero, a negative number, a word and a number with a unit
// are refused: "30s" is logged and not read as 30, although the total is 30 either way.
INSTANTIATE_TEST_SUITE_P(
    Sources, AppConfigTimeoutTest,
    ::testing::Values(TimeoutCase{"Defaults", "", {}, {}, 10, 30, false},
                      TimeoutCase{"FileNumberAndText",
                                  R"({"http_connect_timeout": 2.5, "http_timeout": "45"})",
                                  {},
                                  {},
                                  2.5,
                                  45,
                                  false},
                      TimeoutCase{"EnvironmentAndArgument",
                                  "",
                                  {{"LAWH_HTTP_TIMEOUT", " 5 "}},
                                  {"--config-http-connect-timeout=0.2"},
                                  0.2,
                                  5,
                                  false},
                      TimeoutCase{"Zero", R"({"http_timeout": 0})", {}, {}, 10, 30, true},
                      TimeoutCase{"Negative", R"({"http_timeout": -3})", {}, {}, 10, 30, true},
                      TimeoutCase{"Word", "", {{"LAWH_HTTP_CONNECT_TIMEOUT", "soon"}}, {}, 10, 30, true},
                      TimeoutCase{"WithUnit", "", {}, {"--config-http_timeout=30s"}, 10, 30, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lawh
