// HTTPS against a local `openssl s_server` with a freshly made self-signed certificate.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/http_client.h"
#include "support/loopback_port.h"

// posix_spawnp() takes the child's environment as an argument, and POSIX leaves it to the program
// to declare this variable.
extern char** environ;

namespace lawh {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An `openssl s_server -www` on 127.0.0.1 whose certificate is valid for IP 127.0.0.1 only and
// signed by nobody the system trusts.
class TlsServer {
 public:
  // Makes the key and certificate, then starts the server. Any failure just leaves started_ false,
  // and SetUp() turns that into a test failure.
  TlsServer() {
    // A writable array, because mkdtemp() replaces the X characters in place with the name it
    // chose.
    char pattern[] = "/tmp/lawh-tls-XXXXXX";
    if (!::mkdtemp(pattern)) return;
    folder_ = pattern;
    const std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
        " -subj /CN=lawh-test -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key().string() + "' -out '" + certificate().string() + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return;
    // Another program may take the free port before the server binds it: then it tries another.
    for (int attempt = 0; attempt < 5 && !started_; ++attempt) {
      // Ends the process and closes the pipe of the previous attempt; on the first pass both are
      // -1 and nothing happens.
      stop();
      port_ = unusedLoopbackPort();
      started_ = spawn() && waitForAccept();
    }
  }

  ~TlsServer() {
    // The server is stopped before its key and certificate are deleted. An empty folder_ means
    // none was created.
    stop();
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  bool started() const { return started_; }
  fs::path certificate() const { return folder_ / "cert.pem"; }
  // The host is left to the caller, so the same server can be reached under a name its certificate
  // does not cover.
  std::string url(std::string_view host) const {
    return "https://" + std::string(host) + ":" + std::to_string(port_) + "/";
  }

 private:
  fs::path key() const { return folder_ / "key.pem"; }

  // May be called repeatedly, as the resets to -1 make a second call do nothing. Waiting for the
  // process collects its exit status and ensures it has let go of the port.
  void stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) ::close(output_);
    pid_ = -1;
    output_ = -1;
  }

  // Starts the server with its standard output connected to a pipe, which waitForAccept() reads
  // through output_. True means the process was launched, not that it listens yet.
  bool spawn() {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string accept = "127.0.0.1:" + std::to_string(port_);
    const std::string cert = certificate().string();
    const std::string keyFile = key().string();
    // The array holds pointers into accept, cert and keyFile, so those strings must live until the
    // spawn call returns. The closing nullptr marks the end of the arguments.
    std::vector<const char*> args = {"openssl",    "s_server", "-accept",       accept.c_str(), "-cert",
                                     cert.c_str(), "-key",     keyFile.c_str(), "-www",         nullptr};
    const int rc =
        posix_spawnp(&pid_, "openssl", &actions, nullptr, const_cast<char* const*>(args.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // With the write end closed on this side, a read reports end of file once the server exits.
    // The read end is kept even if spawning failed, so that stop() closes it.
    output_ = pipeFds[0];
    // After a failed spawn the pid has no defined value; -1 keeps stop() from signalling an
    // unrelated process.
    if (rc != 0) pid_ = -1;
    return rc == 0;
  }

  // s_server prints ACCEPT once it listens.
  bool waitForAccept() {
    // Gathers the output, since the word may be split between two reads.
    std::string seen;
    // At most 100 rounds of up to 100 ms each, so about 10 seconds before giving up.
    for (int i = 0; i < 100 && seen.find("ACCEPT") == std::string::npos; ++i) {
      pollfd fd{output_, POLLIN, 0};
      if (::poll(&fd, 1, 100) <= 0) continue;
      char buffer[256];
      const ssize_t n = ::read(output_, buffer, sizeof buffer);
      // End of file means the server quit, for instance because its port was taken; the
      // constructor then tries another.
      if (n <= 0) return false;
      seen.append(buffer, static_cast<std::size_t>(n));
    }
    return seen.find("ACCEPT") != std::string::npos;
  }

  fs::path folder_;
  int port_ = 0;
  pid_t pid_ = -1;
  int output_ = -1;
  bool started_ = false;
};

class HttpTlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The constructor of server_ has already run and failed when the tool is absent, so this test
    // comes first to skip instead of reporting a failed start.
    if (std::system("command -v openssl >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "the openssl tool is not installed";
    ASSERT_TRUE(server_.started()) << "openssl s_server did not start";
  }

  // Runs one GET to its end or for 200 rounds of waiting. The client is destroyed on return, but
  // the shared request stays readable.
  std::shared_ptr<HttpRequest> fetch(std::string_view url, fs::path extraCaFile = {}) {
    HttpClient::Options options;
    options.extraCaFile = std::move(extraCaFile);
    options.log = [this](std::string_view line) { log_.emplace_back(line); };
    HttpClient client(options);
    auto request = client.get(url);
    for (int i = 0; i < 200 && !request->isDone(); ++i) {
      client.waitForActivity(50ms);
      client.poll();
    }
    return request;
  }

  // A fixture is built for each test, so each has its own server and newly made certificate.
  TlsServer server_;
  std::vector<std::string> log_;
};

TEST_F(HttpTlsTest, ACertificateNobodyTrustsIsRefused) {
  auto request = fetch(server_.url("127.0.0.1"));

  ASSERT_TRUE(request->isDone());
  EXPECT_FALSE(request->ok());
  EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(HttpTlsTest, TheExtraCaFileMakesTheSelfSignedServerTrusted) {
  // A self-signed certificate is its own issuer, so the server's certificate file serves as the CA
  // file.
  auto request = fetch(server_.url("127.0.0.1"), server_.certificate());

  ASSERT_TRUE(request->isDone());
  EXPECT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(request->status(), 200);
  // The -www option makes s_server answer with an HTML status page, which shows that content came
  // through the encrypted connection.
  EXPECT_NE(request->body().find("<HTML>"), std::string::npos);
}

TEST_F(HttpTlsTest, ATrustedCertificateForAnotherHostNameIsRefused) {
  auto request = fetch(server_.url("localhost"), server_.certificate());

  ASSERT_TRUE(request->isDone());
  EXPECT_FALSE(request->ok());
  EXPECT_NE(request->error().find("localhost"), std::string::npos) << request->error();
}

}  // namespace
}  // namespace lawh
