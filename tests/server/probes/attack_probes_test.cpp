// The attacks a client on loopback can make on a running lawh-server process: held connections,
// malformed and oversized requests, header floods, lock-out attempts, mail floods and a hashing flood.
// Every loop is bounded. The probes check what is answered, never how fast: the latency figures of
// these attacks come from bench/server (bench_server_attacks). A bound of a few seconds stands only
// where it is well below the server's own timeout, so that waiting out that timeout is what fails.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "account/records/progress_records.h"
#include "account/records/sign_records.h"
#include "support/raw_connection.h"
#include "support/server_process.h"
#include "support/temp_folder.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Well below the 10 s a request may take by default: an answer that comes within it did not wait for
// the server to give up on the connection.
constexpr seconds kBeforeTheRequestTimeout{5};

// A lawh-server process on a free loopback port, with its files in a temporary folder.
class Probe : public ::testing::Test {
 protected:
  void start(std::vector<std::string> extra = {}, const std::string& password_cost = "minimum") {
    std::vector<std::string> args = {
        "--db",  folder.file("lawh.db"), "--port",    "0", "--outbox",        folder.file("outbox"),
        "--log", folder.file("log"),     "--threads", "4", "--password-cost", password_cost};
    args.insert(args.end(), extra.begin(), extra.end());
    server = std::make_unique<ServerProcess>(args, folder.file("stderr"));
    ASSERT_EQ(server->firstLine().rfind("http://127.0.0.1:", 0), 0u) << server->firstLine();
    client = std::make_unique<ApiClient>(server->firstLine());
    port = portOf(server->firstLine());
  }

  // True when a fresh GET from 127.0.0.1 is answered 200 before the request timeout could have freed
  // the server from whatever holds it.
  bool freshGetAnswered() {
    RawConnection fresh(port);
    fresh.send("GET /api/get_numbers/ HTTP/1.1\r\nHost: probe\r\n\r\n");
    return statusOf(fresh.answer(kBeforeTheRequestTimeout)) == 200;
  }

  // The server's resident memory in kB, from /proc.
  long residentKb() const {
    std::ifstream status("/proc/" + std::to_string(server->pid()) + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
  }

  TempFolder folder;
  std::unique_ptr<ServerProcess> server;
  std::unique_ptr<ApiClient> client;
  int port = 0;
};

TEST_F(Probe, HeldConnectionsNeverDelayAFreshRequest) {
  start({"--connections-per-address", "300"});
  struct Hold {
    const char* what;
    int bytes_each;  // sent one at a time, round by round, and never finished
  };
  const std::string head = "POST /api/Sign-in/ HTTP/1.1\r\nHost: probe\r\n";
  for (const Hold& hold :
       {Hold{"256 idle connections", 0}, Hold{"256 connections sending byte by byte", 8}}) {
    std::vector<RawConnection> held;
    for (int i = 0; i < 256; ++i) held.emplace_back(port, "127.0.0.2");
    for (int round = 0; round < hold.bytes_each; ++round)
      for (auto& connection : held) connection.send(head.substr(static_cast<std::size_t>(round), 1));
    ASSERT_TRUE(std::all_of(held.begin(), held.end(), [](const auto& c) { return c.connected(); }))
        << hold.what;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(freshGetAnswered()) << hold.what << ", request " << i;
  }
}

TEST_F(Probe, ConnectionsBeyondTheLimitOfOneAddressAreClosedAndOthersStillServed) {
  start();
  std::vector<RawConnection> held;
  for (int i = 0; i < 70; ++i) held.emplace_back(port, "127.0.0.3");
  int closed = 0;
  for (auto& connection : held) closed += connection.closedWithin(milliseconds(50)) ? 1 : 0;
  EXPECT_EQ(closed, 70 - 64);
  EXPECT_TRUE(freshGetAnswered());
}

struct Malformed {
  const char* what;
  std::string request;
  int status;
};

TEST_F(Probe, MalformedRequestsAreRefusedWithoutWaitingForTheRequestTimeout) {
  start();
  std::string many_headers;
  for (int i = 0; i < 10000; ++i) many_headers += "X" + std::to_string(i) + ": 1\r\n";
  const std::string get = "GET /api/get_letters/ HTTP/1.1\r\nHost: probe\r\n";
  const std::vector<Malformed> cases = {
      {"an unknown method", "FOO /api/get_letters/ HTTP/1.1\r\nHost: probe\r\n\r\n", 400},
      {"a lower-case method", "get /api/get_letters/ HTTP/1.1\r\nHost: probe\r\n\r\n", 400},
      {"a garbage request line", "garbage\r\n\r\n", 400},
      {"a negative Content-Length",
       "POST /api/Sign-in/ HTTP/1.1\r\nHost: probe\r\nContent-Length: -5\r\n\r\n", 400},
      {"two Content-Lengths",
       "POST /api/Sign-in/ HTTP/1.1\r\nHost: probe\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nemail",
       400},
      {"HTTP/1.1 without Host", "GET /api/get_letters/ HTTP/1.1\r\n\r\n", 400},
      {"a control character in a header", get + "X-Note: a\x01z\r\n\r\n", 400},
      {"a 100 kB URL",
       "GET /api/get_letters/?a=" + std::string(100000, 'a') + " HTTP/1.1\r\nHost: probe\r\n\r\n", 414},
      {"a 70 kB header", get + "X-Big: " + std::string(70000, 'a') + "\r\n\r\n", 431},
      {"10,000 headers", get + many_headers + "\r\n", 431},
      {"a NUL inside the Authorization header",
       get + std::string("Authorization: Token 0123456789abcdef\0junk\r\n\r\n", 46), 400},
      {"a body over the limit",
       "POST /api/Sign-in/ HTTP/1.1\r\nHost: probe\r\nContent-Length: 100000\r\n\r\nemail=", 400},
  };
  for (const auto& c : cases) {
    RawConnection connection(port);
    connection.send(c.request);
    std::string answer = connection.answer(kBeforeTheRequestTimeout);
    EXPECT_EQ(statusOf(answer), c.status) << c.what << ": " << answer.substr(0, 80);
  }
}

TEST_F(Probe, ARequestThatArrivesTooSlowlyIsCutOffAtItsTime) {
  start({"--request-seconds", "1"});
  RawConnection short_body(port);
  short_body.send(
      "POST /api/Sign-in/ HTTP/1.1\r\nHost: probe\r\nContent-Type: application/x-www-form-urlencoded\r\n"
      "Content-Length: 1000\r\n\r\nemail=x");
  EXPECT_TRUE(short_body.closedWithin(std::chrono::seconds(4)));

  // One byte every 200 ms never finishes the head: the connection is closed within a few seconds.
  RawConnection trickle(port);
  const std::string head = "GET /api/get_letters/ HTTP/1.1\r\nHost: probe\r\nX-Slow: ";
  bool closed = false;
  for (int i = 0; i < 40 && !closed; ++i) {
    trickle.send(i < static_cast<int>(head.size()) ? head.substr(static_cast<std::size_t>(i), 1) : "a");
    closed = trickle.closedWithin(milliseconds(200));
  }
  EXPECT_TRUE(closed);
  EXPECT_TRUE(freshGetAnswered());
}

TEST_F(Probe, AHeaderFloodLeavesMemoryWithin64MbOfIdleAndItReturns) {
  start();
  long idle = residentKb();
  ASSERT_GT(idle, 0);
  std::string flood = "GET /api/get_letters/ HTTP/1.1\r\nHost: probe\r\n";
  for (int i = 0; i < 300000; ++i) flood += "a:b\r\n";
  std::vector<RawConnection> flooders;
  for (int i = 0; i < 16; ++i) {
    flooders.emplace_back(port, "127.0.0.5");
    flooders.back().send(flood);  // the server refuses early; the rest of the send may fail
  }
  long during = residentKb();
  for (auto& connection : flooders) EXPECT_EQ(statusOf(connection.answer(std::chrono::seconds(5))), 431);
  flooders.clear();
  EXPECT_TRUE(freshGetAnswered());
  long after = residentKb();
  EXPECT_LT(during - idle, 64 * 1024) << "kB";
  EXPECT_LT(after - idle, 64 * 1024) << "kB";
}

TEST_F(Probe, AParentSignsInWhileAnotherAddressSendsAThousandWrongPasswords) {
  start();
  Family family = makeFamily(*client, "guarded@gmail.com", "right-secret");
  RawConnection guesser(port, "127.0.0.6");
  const std::string body = "email=guarded%40gmail.com&password=wrong-secret";
  const std::string request =
      "POST /api/Sign-in/ HTTP/1.1\r\nHost: probe\r\nContent-Type: "
      "application/x-www-form-urlencoded\r\nContent-Length: " +
      std::to_string(body.size()) + "\r\n\r\n" + body;
  int slowed = 0;
  for (int i = 0; i < 1000; ++i) {
    guesser.send(request);
    std::string answer = guesser.answer(std::chrono::seconds(5));
    ASSERT_NE(statusOf(answer), 0) << "guess " << i;
    slowed += statusOf(answer) == 429 && answer.find("Retry-After: ") != std::string::npos ? 1 : 0;
  }
  EXPECT_GE(slowed, 990) << "after three free guesses the guesser waits";
  auto signed_in =
      client->post("/api/Sign-in/", records::toForm(records::SignInForm{family.email, family.password}));
  EXPECT_EQ(signed_in.as<records::SignInAnswer>().status, 1);
}

TEST_F(Probe, TwoHundredResetRequestsSendThreeMails) {
  start();
  Family family = makeFamily(*client, "reset.flood@gmail.com");
  for (int i = 0; i < 200; ++i)
    client->post("/api/resetPassword/", records::toForm(records::ResetPasswordForm{family.email}));
  int resets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.file("outbox"))) {
    std::ifstream mail(entry.path());
    std::string text((std::istreambuf_iterator<char>(mail)), std::istreambuf_iterator<char>());
    resets += text.find("code=") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(resets, 3);
}

// One hashing thread and a queue of 4 against 32 clients: the flood fills the queue, so some sign-ups
// are hashed and the rest turned away with 503, and every progress post is still answered.
TEST_F(Probe, ProgressPostsAreAllAnsweredDuringASignUpFlood) {
  start({"--signups-per-address", "1000000", "--hash-threads", "1", "--hash-queue", "4"}, "interactive");
  Family family = makeFamily(*client, "steady@gmail.com");
  std::atomic<bool> flooding{true};
  std::atomic<int> sign_ups{0};
  std::atomic<int> busy{0};
  std::vector<std::thread> flood;
  for (int c = 0; c < 32; ++c)
    flood.emplace_back([&, c] {
      httplib::Client http(server->firstLine());
      http.set_keep_alive(true);
      // Until the posts are done and the flood has both been hashed and turned away.
      for (int i = 0; i < 2000 && (flooding || sign_ups == 0 || busy == 0); ++i) {
        auto body = encodeForm(
            signupForm("flood" + std::to_string(c) + "." + std::to_string(i) + "@gmail.com", "secret-123"));
        auto answer = http.Post("/api/Sign-up/", body, "application/x-www-form-urlencoded");
        sign_ups += answer && answer->status == 200 ? 1 : 0;
        busy += answer && answer->status == 503 ? 1 : 0;
      }
    });
  RawConnection poster(port);
  // At least 400 posts, and on until the flood has filled the queue, so that posts meet a full queue.
  for (int i = 0; i < 400 || (busy == 0 && i < 100000); ++i) {
    std::string body =
        encodeForm(records::toForm(records::ProgressForm{static_cast<int>(family.kid_id), 11, i % 101}));
    std::string request =
        "POST /api/update-student-progress/ HTTP/1.1\r\nHost: probe\r\nAuthorization: Token " + family.token +
        "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body;
    poster.send(request);
    // No ASSERT while the flood threads run: it would leave them unjoined.
    EXPECT_EQ(statusOf(poster.answer(kBeforeTheRequestTimeout)), 200) << "post " << i;
  }
  flooding = false;
  for (auto& t : flood) t.join();
  EXPECT_GT(sign_ups, 0) << "the flood did reach the hashing";
  EXPECT_GT(busy, 0) << "the flood filled the hashing queue";
}

}  // namespace
}  // namespace lawh::server::testing
