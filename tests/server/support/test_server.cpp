/*
 * Starts an API server on a thread of the test process, with settings that keep it local, and
 * offers helpers that sign families up and read codes out of mails. The constructor goes from
 * settings to storage, server, bound ports, clients and finally the running thread, and each step
 * needs the one before. The destructor stops the server before joining its thread.
 */
#include "support/test_server.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "account/records/kid_records.h"
#include "account/records/sign_records.h"
#include "server/storage/open_storage.h"

namespace lawh::server::testing {
namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns the first capture group, not the whole match, so the pattern must have one; empty text
// when nothing matches.
std::string firstMatch(const std::string& text, const std::regex& pattern) {
  std::smatch match;
  return std::regex_search(text, match, pattern) ? match[1].str() : std::string();
}

}  // namespace

TestServer::TestServer(const std::function<void(ServerSettings&)>& adjust) {
  settings_.db_path = database_.address();
  settings_.secret_file = folder_.file("lawh.db.secret");
  settings_.outbox_dir = folder_.file("outbox");
  settings_.log_file = folder_.file("requests.log");
  // Port 0 lets the system pick a free port, so servers of tests running at once don't collide.
  settings_.port = 0;
  settings_.ops_host = "127.0.0.1";
  settings_.ops_port = 0;
  settings_.threads = 4;
  settings_.password_cost = PasswordCost::minimum();
  // A loopback address, so a test that sets no checker of its own sends nothing out of the
  // machine.
  settings_.social.check_url = "http://127.0.0.1:9/debug_token";
  settings_.social.app_id = kTestAppId;
  settings_.social.app_secret = kTestAppSecret;
  settings_.social.mail_domain = "facebook.com";
  settings_.social.timeout_seconds = 2;
  // Runs after the defaults, so it can override them, and before the storage opens, so a changed
  // db_path is the one used.
  if (adjust) adjust(settings_);
  storage_ = openStorage(settings_.db_path, true);
  server_ = std::make_unique<ApiServer>(settings_, *storage_, clock_.clock());
  server_->bind();
  // The URLs are read after bind, since with port 0 the real port isn't known earlier.
  client_ = ApiClient(server_->baseUrl());
  ops_ = ApiClient(server_->opsUrl());
  thread_ = std::thread([this] { server_->run(); });
}

TestServer::~TestServer() {
  // join waits until run returns, so the stop request has to come first.
  server_->stop();
  thread_.join();
}

std::vector<std::string> TestServer::mails() const {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(settings_.outbox_dir))
    if (entry.path().extension() == ".eml") files.push_back(entry.path());
  // Directory iteration has no fixed order; sorting by path makes the order follow the file names.
  std::sort(files.begin(), files.end());
  std::vector<std::string> texts;
  for (const auto& f : files) texts.push_back(readFile(f));
  return texts;
}

std::string TestServer::requestLog() const {
  return readFile(settings_.log_file);
}

records::FormFields signupForm(const std::string& email, const std::string& password,
                               const std::string& child_name, const std::string& parent_name) {
  records::SignUpForm f;
  f.email = email;
  f.password = password;
  f.name = child_name;
  // One name fills the father's, mother's and last name, as the tests need no difference between
  // them.
  f.father_name = f.mother_name = f.last_name = parent_name;
  f.level = "1";
  f.age = "01/03/2015";
  f.gender = "female";
  return records::toForm(f);
}

std::string signIn(const TestServer& server, const std::string& email, const std::string& password) {
  auto answer = server.client().post("/api/Sign-in/", records::toForm(records::SignInForm{email, password}));
  return answer.as<records::SignInAnswer>().token;
}

Family makeFamily(const TestServer& server, const std::string& email, const std::string& password) {
  return makeFamily(server.client(), email, password);
}

Family makeFamily(const ApiClient& client, const std::string& email, const std::string& password) {
  // The token and the child's id are filled in below, from the server's answers.
  Family family{email, password, "", 0};
  auto signed_up = client.post("/api/Sign-up/", signupForm(email, password)).as<records::SignUpAnswer>();
  // Failing here with the server's message is clearer than a later test failing on an empty token.
  if (signed_up.status != 1) throw std::runtime_error("sign-up refused: " + signed_up.message);
  family.token = client.post("/api/Sign-in/", records::toForm(records::SignInForm{email, password}))
                     .as<records::SignInAnswer>()
                     .token;
  if (family.token.empty()) throw std::runtime_error("no token after sign-up");
  auto kids = client.get("/api/get-registred-kids/", family.token).as<records::KidList>();
  if (kids.data.empty()) throw std::runtime_error("no child after sign-up");
  // The key arrives as text; stoll throws if it isn't a number.
  family.kid_id = std::stoll(kids.data.front().pk);
  return family;
}

// Looks for six digits after a colon and a space that end their line, with or without a carriage
// return: "Code: 012345" gives 012345, kept as text so that the leading zero stays.
std::string activationCodeIn(const std::string& mail) {
  return firstMatch(mail, std::regex(": ([0-9]{6})\r?\n"));
}

// Takes 64 lowercase hex digits after "code="; a shorter code gives empty text.
std::string resetCodeIn(const std::string& mail) {
  return firstMatch(mail, std::regex("code=([0-9a-f]{64})"));
}

}  // namespace lawh::server::testing
