// Progress posts wait in the settings store until the account server takes them, whatever happens to the
// server, the network or the app in between.
#include "account/progress_queue.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "account/account_client.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "platform/credential_store.h"
#include "shell/settings_keys.h"
#include "support/recording_server.h"

namespace lawh {
namespace {

using testing::RecordingServer;
using Post = ProgressQueue::Post;

constexpr std::string_view kPath = "/api/update-student-progress/";
// Frames to step while a real server answers: headless frames take about a microsecond, the answer
// comes in real time, so the bound is generous for a loaded machine.
constexpr int kPatience = 50'000'000;

// A loopback port with nobody listening: every connection is refused at once.
int closedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// A loopback port that takes every connection and never answers on it.
class SilentServer {
 public:
  SilentServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(listener_, 16);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() {
    for (int fd : connections_) ::close(fd);
    ::close(listener_);
  }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // Takes the connections that arrived and keeps them open; how many it has taken in all.
  std::size_t accepted() {
    for (int fd; (fd = ::accept(listener_, nullptr, nullptr)) >= 0;) connections_.push_back(fd);
    return connections_.size();
  }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::vector<int> connections_;
};

class ProgressQueueTest : public ::testing::Test {
 protected:
  void connectTo(const std::string& baseUrl, double timeoutSeconds = AppConfig{}.httpTimeoutSeconds) {
    AppConfig config;
    config.accountServer = baseUrl;
    config.httpTimeoutSeconds = timeoutSeconds;
    auto credentials = std::make_unique<MemoryCredentialStore>();
    credentials->set(kUserTokenCredential, "token");
    AccountClient::install(run.engine(), config, std::move(credentials));
  }
  ProgressQueue& queue() { return ProgressQueue::of(run.engine()); }
  std::size_t posts() const {
    std::size_t n = 0;
    for (const auto& r : server.received()) n += r.path == kPath;
    return n;
  }
  // Steps until the post in flight has its answer: the queue is empty or waiting to try again.
  bool settle() {
    return run.stepUntil([&] { return queue().pending().empty() || queue().secondsUntilNextTry() > 0; },
                         kPatience);
  }

  RecordingServer server;
  HeadlessRunner run;
};

TEST_F(ProgressQueueTest, KeepsOnlyTheHighestProgressOfOneContentAndKeepsContentsApart) {
  queue().add({17, 5, 40});
  queue().add({17, 5, 100});
  queue().add({17, 5, 20});
  queue().add({17, 6, 20});
  queue().add({18, 5, 60});
  EXPECT_EQ(queue().pending(), (std::vector<Post>{{17, 5, 100}, {17, 6, 20}, {18, 5, 60}}));
}

TEST_F(ProgressQueueTest, KeepsWhatTheServerMayTakeLaterAndDropsWhatItRefuses) {
  struct Case {
    int status;
    bool kept;
  };
  const Case cases[] = {{500, true},  {502, true},  {503, true},  {408, true},  {429, true},
                        {400, false}, {401, false}, {403, false}, {404, false}, {200, false}};
  connectTo(server.baseUrl());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    run.engine().settings().deleteAll();
    server.reply(std::string(kPath), {c.status, R"({"status": 1})"});
    const std::size_t before = posts();
    queue().add({17, 5, 100});
    ASSERT_TRUE(settle());
    EXPECT_EQ(posts(), before + 1);
    EXPECT_EQ(queue().pending().size(), c.kept ? 1u : 0u);
    EXPECT_EQ(queue().secondsUntilNextTry() > 0, c.kept);
    run.engine().settings().deleteAll();  // nothing left to send: the next case starts afresh
    run.stepSeconds(ProgressQueue::kLongestWaitSeconds);
  }
}

TEST_F(ProgressQueueTest, WaitsTwiceAsLongAfterEachFailedTryUpToAMinute) {
  connectTo("http://127.0.0.1:" + std::to_string(closedPort()) + "/");
  queue().add({17, 5, 100});
  const float expected[] = {2, 4, 8, 16, 32, 60, 60};
  for (float wait : expected) {
    ASSERT_TRUE(settle());
    EXPECT_FLOAT_EQ(queue().secondsUntilNextTry(), wait);
    // No try before the wait is over.
    run.stepSeconds(wait - 2 * FrameTime::kHeadlessStep);
    EXPECT_GT(queue().secondsUntilNextTry(), 0);
    run.step(2);
  }
  EXPECT_EQ(queue().pending(), (std::vector<Post>{{17, 5, 100}}));
}

TEST_F(ProgressQueueTest, AServerThatTakesThePostAndNeverAnswersTimesOutAndThePostIsTriedAgain) {
  SilentServer silent;
  connectTo(silent.baseUrl(), 0.2);
  queue().add({17, 5, 100});
  ASSERT_TRUE(settle());  // without a time-out the post would wait for its answer for ever
  EXPECT_EQ(silent.accepted(), 1u);
  EXPECT_FLOAT_EQ(queue().secondsUntilNextTry(), 2);
  EXPECT_EQ(queue().pending(), (std::vector<Post>{{17, 5, 100}}));
  run.stepSeconds(2);
  ASSERT_TRUE(run.stepUntil([&] { return silent.accepted() == 2; }, kPatience));
}

TEST_F(ProgressQueueTest, SendsEveryPostOnceTheServerAnswersAgainAndTheServerGetsEach) {
  server.reply(std::string(kPath), {503, "{}"});
  connectTo(server.baseUrl());
  for (int content = 1; content <= 3; ++content) queue().add({17, content, 100});
  ASSERT_TRUE(settle());
  server.reply(std::string(kPath), {200, R"({"status": 1})"});
  ASSERT_TRUE(run.stepUntil([&] { return queue().pending().empty(); }, kPatience));
  std::vector<std::string> bodies;
  for (const auto& r : server.received())
    if (r.path == kPath) bodies.push_back(r.body);
  ASSERT_EQ(bodies.size(), 4u);  // the refused first try, then each post once
  EXPECT_EQ(bodies[0], "student-id=17&content-id=1&progress=100");
  EXPECT_EQ(bodies[1], "student-id=17&content-id=1&progress=100");
  EXPECT_EQ(bodies[3], "student-id=17&content-id=3&progress=100");
}

TEST_F(ProgressQueueTest, AHigherProgressAddedWhileALowerIsOnItsWayStaysQueued) {
  server.reply(std::string(kPath), {200, R"({"status": 1})"});
  connectTo(server.baseUrl());
  queue().add({17, 5, 40});
  run.step();  // the post of 40 is on its way
  queue().add({17, 5, 100});
  ASSERT_TRUE(run.stepUntil([&] { return posts() == 2 && queue().pending().empty(); }, kPatience));
  EXPECT_EQ(server.received().back().body, "student-id=17&content-id=5&progress=100");
}

TEST_F(ProgressQueueTest, APostOfARunThatEndedWithoutAServerIsSentByTheNextRun) {
  const std::filesystem::path file = run.dataFolder() / "kept" / "settings.db";
  {
    HeadlessRunner offline;
    offline.engine().setSettings(std::make_unique<SettingsStore>(SettingsStore::open(file)));
    ProgressQueue::of(offline.engine()).add({17, 5, 100});
  }  // no server, no client: the run ends with the post unsent
  server.reply(std::string(kPath), {200, R"({"status": 1})"});
  run.engine().setSettings(std::make_unique<SettingsStore>(SettingsStore::open(file)));
  connectTo(server.baseUrl());
  queue();
  ASSERT_TRUE(run.stepUntil([&] { return posts() == 1; }, kPatience));
  EXPECT_EQ(server.received().back().body, "student-id=17&content-id=5&progress=100");
  ASSERT_TRUE(run.stepUntil([&] { return queue().pending().empty(); }, kPatience));
}

}  // namespace
}  // namespace lawh
