#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>

#include <sys/stat.h>

#include <filesystem>

#include "server/cli/options.h"
#include "server/cli/serve_command.h"
#include "server/storage/sqlite_storage.h"
#include "support/raw_connection.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace lawh::server::testing {
namespace {

std::vector<std::string> serveArgs(const TempFolder& folder) {
  return {
      "--db",  folder.file("lawh.db"),      "--port",          "0",       "--outbox",  folder.file("outbox"),
      "--log", folder.file("requests.log"), "--password-cost", "minimum", "--threads", "4"};
}

// Runs a shell command line and returns its standard output.
std::string shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  return out;
}

TEST(ServeCommand, PortZeroPrintsTheChosenAddressFirstAndServesCurl) {
  TempFolder folder;
  ServerProcess server(serveArgs(folder), folder.file("stderr"));
  const std::string& url = server.firstLine();
  ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;

  // A plain client, as a family's script or a school's tool would use it.
  std::string signup = shell(
      "curl -s -X POST " + url +
      "/api/Sign-up/ --data-urlencode email=curl.parent@gmail.com --data-urlencode password=secret-123 "
      "--data-urlencode name=Sara --data-urlencode father_name=Ali --data-urlencode mother_name=Ali "
      "--data-urlencode last_name=Ali -d level=1 --data-urlencode age=01/03/2015 -d FACEBOOK= -d GMAIL= "
      "-d className= -d telephone= -d mobile= -d gender=female");
  EXPECT_NE(signup.find("\"status\":1"), std::string::npos) << signup;
  std::string signin =
      shell("curl -s -X POST " + url +
            "/api/Sign-in/ --data-urlencode email=curl.parent@gmail.com -d password=secret-123");
  auto token_at = signin.find("\"token\":\"");
  ASSERT_NE(token_at, std::string::npos) << signin;
  std::string token = signin.substr(token_at + 9, 64);
  std::string kids =
      shell("curl -s -H 'Authorization: Token " + token + "' " + url + "/api/get-registred-kids/");
  EXPECT_NE(kids.find("\"kid_name\":\"Sara\""), std::string::npos) << kids;

  server.signal(SIGTERM);
  EXPECT_EQ(server.waitForExit(), 0);
}

unsigned modeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

std::string signupCommand(const std::string& url, const std::string& email) {
  return "curl -s -X POST " + url + "/api/Sign-up/ --data-urlencode email=" + email +
         " -d password=secret-123 -d name=Sara -d father_name=Ali -d mother_name=Ali -d last_name=Ali -d "
         "level=1"
         " --data-urlencode age=01/03/2015 -d FACEBOOK= -d GMAIL= -d className= -d telephone= -d mobile="
         " -d gender=female";
}

TEST(ServeCommand, TheDatabaseItsLogTheSecretTheOutboxAndEveryMailAreForTheServerAlone) {
  TempFolder folder;
  ServerProcess server(serveArgs(folder), folder.file("stderr"));
  std::string signup = shell(signupCommand(server.firstLine(), "private.parent@gmail.com"));
  ASSERT_NE(signup.find("\"status\":1"), std::string::npos) << signup;

  const std::vector<std::pair<std::string, unsigned>> files = {
      {"lawh.db", 0600}, {"lawh.db-wal", 0600}, {"lawh.db.secret", 0600}, {"outbox", 0700}};
  for (const auto& [name, mode] : files) EXPECT_EQ(modeOf(folder.file(name)), mode) << name;
  int mails = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.file("outbox"))) {
    EXPECT_EQ(modeOf(entry.path().string()), 0600u) << entry.path();
    ++mails;
  }
  EXPECT_EQ(mails, 1);
}

TEST(ServeCommand, SigtermLetsTheRequestInFlightFinishThenLeavesOneCompleteFile) {
  TempFolder folder;
  ServerProcess server(serveArgs(folder), folder.file("stderr"));
  int port = portOf(server.firstLine());
  std::string body =
      "email=late.parent%40gmail.com&password=secret-123&name=Sara&father_name=Ali&mother_name=Ali&"
      "last_name=Ali&level=1&age=01%2F03%2F2015&FACEBOOK=&GMAIL=&className=&telephone=&mobile=&gender=female";
  RawConnection in_flight(port);
  // "100 Continue" comes once the server has read the head: from then on the request is in flight.
  in_flight.send(
      "POST /api/Sign-up/ HTTP/1.1\r\nHost: test\r\nExpect: 100-continue\r\n"
      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
      std::to_string(body.size()) + "\r\n\r\n");
  ASSERT_EQ(statusOf(in_flight.answer(std::chrono::seconds(5))), 100);
  in_flight.send(body.substr(0, 20));
  server.signal(SIGTERM);
  // Once the server is stopping, a new connection is closed unanswered.
  bool stopping = false;
  for (int i = 0; i < 50 && !stopping; ++i)
    stopping = RawConnection(port).closedWithin(std::chrono::milliseconds(100));
  ASSERT_TRUE(stopping);

  in_flight.send(body.substr(20));
  std::string answer = in_flight.answer(std::chrono::seconds(5));
  EXPECT_EQ(statusOf(answer), 200) << answer;
  EXPECT_NE(answer.find("\"status\":1"), std::string::npos) << answer;
  EXPECT_EQ(server.waitForExit(), 0);

  std::error_code ec;
  EXPECT_EQ(std::filesystem::exists(folder.file("lawh.db-wal"))
                ? std::filesystem::file_size(folder.file("lawh.db-wal"), ec)
                : 0u,
            0u);
  SqliteStorage storage(folder.file("lawh.db"), /*create=*/false);
  EXPECT_TRUE(storage.accountByEmail("late.parent@gmail.com").has_value());
}

TEST(ServeCommand, AnActivationCodeMailedBeforeARestartStillActivatesAfterIt) {
  TempFolder folder;
  {
    ServerProcess server(serveArgs(folder), folder.file("stderr"));
    shell(signupCommand(server.firstLine(), "restart.parent@gmail.com"));
    server.signal(SIGTERM);
    ASSERT_EQ(server.waitForExit(), 0);
  }
  std::string code;
  for (const auto& entry : std::filesystem::directory_iterator(folder.file("outbox"))) {
    std::ifstream mail(entry.path());
    std::string text((std::istreambuf_iterator<char>(mail)), std::istreambuf_iterator<char>());
    auto at = text.find(": ");
    while (at != std::string::npos && code.empty()) {
      std::string digits = text.substr(at + 2, 6);
      if (digits.find_first_not_of("0123456789") == std::string::npos) code = digits;
      at = text.find(": ", at + 1);
    }
  }
  ASSERT_EQ(code.size(), 6u);
  ServerProcess again(serveArgs(folder), folder.file("stderr"));
  std::string activated =
      shell("curl -s -X POST " + again.firstLine() + "/API/demo_user_activate/ -d token=" + code +
            " --data-urlencode email=restart.parent@gmail.com");
  EXPECT_NE(activated.find("\"status\": 1"), std::string::npos) << activated;
}

TEST(ServeCommand, ASecretFileThatIsNotASecretStopsTheStart) {
  TempFolder folder;
  std::ofstream(folder.file("lawh.db.secret")) << "not a secret\n";
  auto args = serveArgs(folder);
  args.insert(args.begin(), "serve");
  auto result = runProgram(args);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("secret"), std::string::npos) << result.err;
}

TEST(ServeCommand, BadArgumentsExitWith2AndSayWhy) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"serve", "--port", "seventy"},
                                             {"serve", "--port", "70000"},
                                             {"serve", "--nonsense", "1"},
                                             {"serve", "--db"},
                                             {"serve", "--password-cost", "free"},
                                             {"frobnicate"},
                                             {}}) {
    auto result = runProgram(args);
    EXPECT_EQ(result.exit_code, 2) << (args.empty() ? "" : args.back());
    EXPECT_FALSE(result.err.empty());
  }
}

TEST(ServeCommand, TheOperationsAddressIsAHostAndAPort) {
  struct Case {
    const char* given;
    const char* host;  // null: refused
    int port;
  };
  const std::vector<Case> cases = {{"127.0.0.1:9470", "127.0.0.1", 9470},
                                   {"[::1]:0", "::1", 0},
                                   {"localhost:9471", "localhost", 9471},
                                   {"9470", nullptr, 0},
                                   {":9470", nullptr, 0},
                                   {"127.0.0.1:", nullptr, 0},
                                   {"127.0.0.1:70000", nullptr, 0},
                                   {"127.0.0.1:94x0", nullptr, 0}};
  for (const auto& c : cases) {
    bool help = false;
    std::vector<std::string> args = {"--db", "lawh.db", "--ops-listen", c.given};
    if (!c.host) {
      EXPECT_THROW(parseServeSettings(args, &help), UsageError) << c.given;
      continue;
    }
    ServerSettings s = parseServeSettings(args, &help);
    EXPECT_EQ(s.ops_host, c.host) << c.given;
    EXPECT_EQ(s.ops_port, c.port) << c.given;
  }
  bool help = false;
  EXPECT_EQ(parseServeSettings({"--db", "lawh.db"}, &help).ops_host, "") << "none unless asked for";
}

TEST(ServeCommand, HelpOfEachCommandExitsWith0) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"serve", "--help"}, {"admin", "--help"}, {"migrate", "--help"}}) {
    auto result = runProgram(args);
    EXPECT_EQ(result.exit_code, 0) << args.front();
    EXPECT_NE(result.out.find("usage:"), std::string::npos);
  }
}

struct UnusableAddress {
  const char* db;
  std::vector<std::string> more;  // further options
  int exit_code;
  const char* said;  // a part of the message on standard error
};

// An address the server cannot use stops it with a reason; none of them becomes a folder named after
// the address (relative to where the server was started) or a database file.
TEST(ServeCommand, ADatabaseAddressItCannotUseIsRefusedWithAClearMessage) {
  TempFolder folder;
  const std::vector<UnusableAddress> cases = {
      {"mysql://lawh@127.0.0.1/lawh", {}, 2, "unsupported database address"},
      {"sqlite:///var/lib/lawh.db", {}, 2, "unsupported database address"},
      {"postgresql://lawh@127.0.0.1:1/lawh", {"--outbox", folder.file("outbox")}, 2, "--secret-file"},
      {"postgresql://lawh@127.0.0.1:1/lawh", {"--secret-file", folder.file("secret")}, 2, "--outbox"},
      {"postgresql://lawh:hunter2@127.0.0.1:1/lawh",
       {"--secret-file", folder.file("secret"), "--outbox", folder.file("outbox")},
       1,
       "cannot connect to PostgreSQL"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"serve", "--db", c.db, "--port", "0"};
    args.insert(args.end(), c.more.begin(), c.more.end());
    auto result = runProgram(args);
    EXPECT_EQ(result.exit_code, c.exit_code) << c.db << ": " << result.err;
    EXPECT_NE(result.err.find(c.said), std::string::npos) << c.db << ": " << result.err;
    EXPECT_EQ(result.err.find("hunter2"), std::string::npos) << "the password is never shown";
    EXPECT_TRUE(result.out.empty()) << c.db << " must not serve";
  }
  for (const char* made : {"mysql:", "sqlite:", "postgresql:"})
    EXPECT_FALSE(std::filesystem::exists(made)) << made;
}

TEST(ServeCommand, AFileThatIsNotADatabaseIsRefused) {
  TempFolder folder;
  std::ofstream(folder.file("lawh.db"))
      << "this is not a database, just text that is long enough to be read" << std::string(200, '.');
  auto args = serveArgs(folder);
  args.insert(args.begin(), "serve");
  auto result = runProgram(args);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("database"), std::string::npos) << result.err;
}

TEST(ServeCommand, ABusyPortIsRefused) {
  int sock = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(sock, 1), 0);
  socklen_t length = sizeof address;
  getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);

  TempFolder folder;
  auto args = serveArgs(folder);
  args.insert(args.begin(), "serve");
  args[4] = std::to_string(ntohs(address.sin_port));  // the value after --port
  auto result = runProgram(args);
  args[4] = "0";
  args.insert(args.end(), {"--ops-listen", "127.0.0.1:" + std::to_string(ntohs(address.sin_port))});
  auto ops_busy = runProgram(args);
  close(sock);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("cannot listen"), std::string::npos) << result.err;
  EXPECT_EQ(ops_busy.exit_code, 1);
  EXPECT_NE(ops_busy.err.find("cannot listen on the operations address"), std::string::npos) << ops_busy.err;
  EXPECT_TRUE(ops_busy.out.empty()) << "a server without its operations address does not start";
}

TEST(ServeCommand, PlainHttpOnAnAddressBeyondThisMachineIsRefused) {
  TempFolder folder;
  auto args = serveArgs(folder);
  args.insert(args.begin(), "serve");
  args.insert(args.end(), {"--host", "0.0.0.0"});
  auto result = runProgram(args);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("--cert"), std::string::npos) << result.err;
}

// The development verifier confirms a token anyone with the file can present: never beyond this machine.
TEST(ServeCommand, TheDevelopmentVerifierIsRefusedOnAnAddressBeyondThisMachine) {
  TempFolder folder;
  std::ofstream(folder.file("dev-social.json")) << R"({"user_id": "dev-parent", "access_token": "x1"})";
  auto args = serveArgs(folder);
  args.insert(args.begin(), "serve");
  args.insert(args.end(), {"--host", "0.0.0.0", "--social-dev-identity", folder.file("dev-social.json")});
  auto result = runProgram(args);
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_NE(result.err.find("--social-dev-identity"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace lawh::server::testing
