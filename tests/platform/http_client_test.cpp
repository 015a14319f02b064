/*
 * Drives HttpClient over real sockets against a small HTTP server running on a second thread of
 * the same process. A test gives TestServer a handler, starts a request and calls runUntilDone(),
 * which alternates waiting and polling because the test's own thread has to drive the client. It
 * then checks the request, the log lines gathered by the fixture and what the server received. The
 * mutex in TestServer guards the received requests and the stop flag, which both threads touch.
 * Tests that use both declare the server before the client, so the client is destroyed first.
 */
#include "platform/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_port.h"

namespace lawh {
namespace {

using namespace std::chrono_literals;

// What the test server read from one connection.
struct ReceivedRequest {
  std::string method;
  std::string target;
  std::vector<std::pair<std::string, std::string>> headers;  // as sent, in order
  std::string body;

  // Returns every value in the order sent, so comparing with a one-element vector also proves that
  // the header was not sent twice.
  std::vector<std::string> headerValues(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [n, v] : headers) {
      // Header names are case-insensitive in HTTP. The four-iterator form of std::equal also
      // compares lengths, so a name that is a mere prefix does not match.
      if (std::equal(n.begin(), n.end(), name.begin(), name.end(),
                     [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); })) {
        values.push_back(v);
      }
    }
    return values;
  }
};

// Sized sends a Content-Length, Chunked sends the body in pieces without announcing its total, and
// Never keeps the connection open in silence until the server is destroyed.
struct Reply {
  enum class Kind { Sized, Chunked, Never };
  int status = 200;
  std::string body;
  Kind kind = Kind::Sized;
  std::string extraHeaders;  // full lines, each ending in \r\n
};

Reply answer(int status, std::string body = {}) {
  return Reply{status, std::move(body), Reply::Kind::Sized, {}};
}
Reply chunked(std::string body) {
  return Reply{200, std::move(body), Reply::Kind::Chunked, {}};
}
Reply sized(std::string body) {
  return answer(200, std::move(body));
}
Reply neverAnswer() {
  // The status is not used: TestServer::answer() returns before writing anything for this kind.
  return Reply{0, {}, Reply::Kind::Never, {}};
}
Reply redirect(std::string location) {
  return Reply{302, {}, Reply::Kind::Sized, "Location: " + location + "\r\n"};
}

// A one-connection-at-a-time HTTP/1.1 server on 127.0.0.1 and a free port, answering every request
// with handler(request). It runs on its own thread so that the client under test stays on the test's.
class TestServer {
 public:
  // Sets up the listening socket before the thread starts, so a client can connect as soon as the
  // constructor returns; connections queue in the backlog until accept() takes them.
  explicit TestServer(std::function<Reply(const ReceivedRequest&)> handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays 0 from the value initialisation, which asks the system for a free one;
    // getsockname() then reads back which one it chose.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ADD_FAILURE() << "the test server could not listen";
    }
    port_ = ntohs(address.sin_port);
    // Started last: serve() uses the socket, handler, mutex and flag at once. port_ does not
    // change after this point, so url() and port() read it without the lock.
    thread_ = std::thread([this] { serve(); });
  }

  // Ends the thread from whichever place it may be blocked in: the condition variable for a Never
  // reply, or accept(). The socket is closed after the join, so its descriptor number cannot be
  // reused while serve() still holds it.
  ~TestServer() {
    {
      std::lock_guard lock(mutex_);
      // Set under the lock, since otherwise the waiting thread could test the flag, miss the
      // notification and then sleep for good.
      stopping_ = true;
    }
    wake_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);  // wakes the blocked accept()
    thread_.join();
    ::close(listener_);
  }

  std::string url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }
  int port() const { return port_; }

  // Returns a copy, as the server thread may append to the vector while the test reads the result.
  std::vector<ReceivedRequest> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  // Handles one connection to its end before accepting the next. A Never reply therefore holds up
  // later connections too.
  void serve() {
    for (;;) {
      const int connection = ::accept(listener_, nullptr, nullptr);
      // Leaves the loop once the destructor has shut the listener down.
      if (connection < 0) return;
      std::optional<ReceivedRequest> request = readRequest(connection);
      // A client that hangs up before its request is complete leaves no record and does not reach
      // the handler.
      if (request) {
        {
          std::lock_guard lock(mutex_);
          // Recorded before the answer goes out, so a test that has seen the answer also finds the
          // request in received().
          received_.push_back(*request);
        }
        answer(connection, handler_(*request));
      }
      ::close(connection);
    }
  }

  // Reads one request, or nothing if the connection ends early. The header part is read up to the
  // blank line, then the body up to the announced length.
  static std::optional<ReceivedRequest> readRequest(int connection) {
    std::string data;
    char buffer[4096];
    std::size_t headerEnd;
    // The request may arrive in any number of pieces, so the search runs over everything gathered
    // so far. The last piece can already contain part of the body.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) return std::nullopt;
      data.append(buffer, static_cast<std::size_t>(n));
    }
    ReceivedRequest request;
    // The blank line was found, so a first line end exists. Without headers lineStart lands beyond
    // headerEnd and the header loop does not run.
    std::size_t lineStart = data.find("\r\n") + 2;
    const std::string requestLine = data.substr(0, lineStart - 2);
    request.method = requestLine.substr(0, requestLine.find(' '));
    // The target lies between the first and the last space. In "GET /api/x/ HTTP/1.1" the method
    // has 3 characters and the last space is at 11, so 7 characters are taken from position 4:
    // "/api/x/".
    request.target =
        requestLine.substr(request.method.size() + 1, requestLine.rfind(' ') - request.method.size() - 1);
    while (lineStart < headerEnd) {
      const std::size_t lineEnd = data.find("\r\n", lineStart);
      const std::string line = data.substr(lineStart, lineEnd - lineStart);
      const std::size_t colon = line.find(':');
      // For a header with an empty value, such as "X:", the search returns npos; the minimum turns
      // that into the line's length, 2, and substr() gives an empty string where npos would make
      // it throw.
      const std::size_t valueStart = std::min(line.size(), line.find_first_not_of(' ', colon + 1));
      request.headers.emplace_back(line.substr(0, colon), line.substr(valueStart));
      lineStart = lineEnd + 2;
    }
    // Without a Content-Length the body is taken to be empty and no further read takes place, so a
    // GET does not block here.
    const std::vector<std::string> lengths = request.headerValues("Content-Length");
    const std::size_t contentLength = lengths.empty() ? 0 : std::stoul(lengths[0]);
    // Keeps the body bytes that came along with the headers; the loop below fetches the rest.
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < contentLength) {
      const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) return std::nullopt;
      request.body.append(buffer, static_cast<std::size_t>(n));
    }
    return request;
  }

  // Writes the reply in the form its kind asks for. serve() closes the connection afterwards in
  // every case.
  void answer(int connection, const Reply& reply) {
    if (reply.kind == Reply::Kind::Never) {
      std::unique_lock lock(mutex_);
      // Holds the connection open without a byte sent. The predicate ignores spurious wake-ups and
      // returns at once if the server is already stopping.
      wake_.wait(lock, [this] { return stopping_; });
      return;
    }
    // "Connection: close" tells the client not to reuse a connection that serve() is about to
    // close.
    std::string head =
        "HTTP/1.1 " + std::to_string(reply.status) + " Test\r\nConnection: close\r\n" + reply.extraHeaders;
    if (reply.kind == Reply::Kind::Sized) {
      send(connection,
           head + "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n" + reply.body);
      return;
    }
    if (!send(connection, head + "Transfer-Encoding: chunked\r\n\r\n")) return;
    // A chunk is its size in hexadecimal, a line end, the data and another line end. A body of
    // 100,001 bytes goes out as chunks of 65,536 and 34,465 bytes, with the sizes written "10000"
    // and "86a1".
    constexpr std::size_t kChunk = 64 * 1024;
    for (std::size_t at = 0; at < reply.body.size(); at += kChunk) {
      const std::string chunk = reply.body.substr(at, kChunk);
      std::ostringstream size;
      size << std::hex << chunk.size();
      if (!send(connection, size.str() + "\r\n" + chunk + "\r\n")) return;
    }
    // A chunk of size zero marks the end of the body. An empty body skips the loop and sends just
    // this.
    send(connection, "0\r\n\r\n");
  }

  // False once the client has gone (a refused over-long body ends this way).
  static bool send(int connection, const std::string& data) {
    for (std::size_t sent = 0; sent < data.size();) {
      // ::send() may accept part of the data, so the loop continues from where it stopped. Without
      // MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE and by
      // default end the whole test program.
      const ssize_t n = ::send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  std::function<Reply(const ReceivedRequest&)> handler_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  // Mutable so that the const received() can lock it.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::vector<ReceivedRequest> received_;
};

class HttpClientTest : public ::testing::Test {
 protected:
  HttpClient::Options options() {
    HttpClient::Options o;
    // The callback refers to the fixture, which outlives the clients made inside the tests. It
    // stores a copy of the line, as the view need not stay valid after the call.
    o.log = [this](std::string_view line) { log_.emplace_back(line); };
    return o;
  }

  // Waits on the client's sockets, a bounded number of times, until the request ends.
  static bool runUntilDone(HttpClient& client, const HttpRequest& request) {
    // With waits of 50 ms, 400 rounds come to about 20 seconds, so a stuck request fails the test
    // instead of hanging it.
    for (int i = 0; i < 400 && !request.isDone(); ++i) {
      client.waitForActivity(50ms);
      client.poll();
    }
    return request.isDone();
  }

  std::vector<std::string> log_;
};

Reply okReply(const ReceivedRequest&) {
  return answer(200, R"({"status": 1})");
}

TEST_F(HttpClientTest, GetSendsThePathAndTheGivenHeadersAndReturnsTheBody) {
  TestServer server(okReply);
  HttpClient client(options());

  auto request = client.get(server.url("/api/userinfo/"),
                            {{"Authorization", "Token abc123"}, {"Content-Type", "application/json"}});
  ASSERT_TRUE(runUntilDone(client, *request));

  EXPECT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(request->status(), 200);
  EXPECT_EQ(request->body(), R"({"status": 1})");
  EXPECT_EQ(request->progress(), 1.0f);
  // Must hold before element 0 is read, and shows that the request was sent exactly once.
  ASSERT_EQ(server.received().size(), 1u);
  const ReceivedRequest received = server.received()[0];
  EXPECT_EQ(received.method, "GET");
  EXPECT_EQ(received.target, "/api/userinfo/");
  EXPECT_EQ(received.headerValues("Authorization"), std::vector<std::string>{"Token abc123"});
  EXPECT_EQ(received.headerValues("Content-Type"), std::vector<std::string>{"application/json"});
  EXPECT_TRUE(log_.empty());
}

TEST_F(HttpClientTest, PostFormSendsTheFieldsUrlEncodedInTheGivenOrder) {
  TestServer server(okReply);
  HttpClient client(options());

  auto request = client.postForm(server.url("/api/update-student-progress/"), {{"Authorization", "Token t"}},
                                 {{"student-id", "12"},
                                  {"content-id", "0"},
                                  {"progress", "100"},
                                  {"email", "a+b@x.com"},
                                  {"name", "p&s=w d"},
                                  {"child", "لوح"}});
  ASSERT_TRUE(runUntilDone(client, *request));

  EXPECT_TRUE(request->ok()) << request->error();
  ASSERT_EQ(server.received().size(), 1u);
  const ReceivedRequest received = server.received()[0];
  EXPECT_EQ(received.method, "POST");
  EXPECT_EQ(received.target, "/api/update-student-progress/");
  // A literal plus becomes %2B, since form decoding reads a bare plus as a space; the space itself
  // becomes %20. Escaping & and = keeps "p&s=w d" from splitting into two fields. Each Arabic
  // letter gives two escapes, one for each of its UTF-8 bytes.
  EXPECT_EQ(received.body,
            "student-id=12&content-id=0&progress=100&email=a%2Bb%40x.com&name=p%26s%3Dw%20d"
            "&child=%D9%84%D9%88%D8%AD");
  EXPECT_EQ(received.headerValues("Content-Type"),
            std::vector<std::string>{"application/x-www-form-urlencoded"});
  EXPECT_EQ(received.headerValues("Authorization"), std::vector<std::string>{"Token t"});
}

TEST_F(HttpClientTest, PostFormKeepsTheCallersOwnContentTypeLetterForLetter) {
  TestServer server(okReply);
  HttpClient client(options());

  auto request = client.postForm(server.url("/api/set_read_message/"), {{"Content-Type", "Application/json"}},
                                 {{"id", "7"}});
  ASSERT_TRUE(runUntilDone(client, *request));

  ASSERT_EQ(server.received().size(), 1u);
  // One value, with its capital A intact: the caller's header replaces the default form type and
  // is not sent beside it.
  EXPECT_EQ(server.received()[0].headerValues("Content-Type"), std::vector<std::string>{"Application/json"});
  EXPECT_EQ(server.received()[0].body, "id=7");
}

TEST_F(HttpClientTest, AnEmptyFormIsPostedWithAnEmptyBody) {
  TestServer server(okReply);
  HttpClient client(options());

  auto request = client.postForm(server.url("/api/get_letters/"), {}, {});
  ASSERT_TRUE(runUntilDone(client, *request));

  EXPECT_TRUE(request->ok()) << request->error();
  ASSERT_EQ(server.received().size(), 1u);
  EXPECT_EQ(server.received()[0].method, "POST");
  EXPECT_EQ(server.received()[0].body, "");
}

struct FailureCase {
  const char* name;
  Reply reply;
  long status;        // expected status of the failed request
  const char* error;  // expected part of the error text
};

// Runs one body over different ways to fail, all of which must end in a single log line naming the
// method and URL.
class HttpClientFailureTest : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpClientFailureTest, FailsAndLogsOneLine) {
  const FailureCase& c = GetParam();
  TestServer server([&](const ReceivedRequest&) { return c.reply; });
  HttpClient client(options());

  auto request = client.get(server.url("/api/get_letters/"));
  ASSERT_TRUE(runUntilDone(client, *request));

  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->status(), c.status);
  EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("GET " + server.url("/api/get_letters/") + " failed: "), std::string::npos)
      << log_[0];
}

// 10,485,760 bytes, well beyond the 4,194,304 in the expected error. These cases leave
// maxBodyBytes at its default.
const std::string kTenMegabytes(10 * 1024 * 1024, 'x');

// The oversized cases expect status 200 because the status line arrives before the body is
// refused. With a Content-Length the excess can be known from the headers; with chunks it shows
// only as the data comes in. The redirect keeps its own 302.
INSTANTIATE_TEST_SUITE_P(
    Answers, HttpClientFailureTest,
    ::testing::Values(
        FailureCase{"Http500", answer(500, "oops"), 500, "HTTP 500"},
        FailureCase{"Http404", answer(404), 404, "HTTP 404"},
        FailureCase{"TenMegabytesWithLength", sized(kTenMegabytes), 200, "larger than 4194304 bytes"},
        FailureCase{"TenMegabytesChunked", chunked(kTenMegabytes), 200, "larger than 4194304 bytes"},
        FailureCase{"RedirectToPlainHttp", redirect("http://127.0.0.1:1/elsewhere"), 302, "http"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, AnErrorStatusKeepsItsBodyForTheCaller) {
  TestServer server([](const ReceivedRequest&) { return answer(500, "server trouble"); });
  HttpClient client(options());

  auto request = client.get(server.url("/x/"));
  ASSERT_TRUE(runUntilDone(client, *request));

  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->body(), "server trouble");
}

TEST_F(HttpClientTest, AClosedPortFailsAndIsLogged) {
  HttpClient client(options());
  const std::string url = "http://127.0.0.1:" + std::to_string(unusedLoopbackPort()) + "/api/get_letters/";

  auto request = client.get(url);
  ASSERT_TRUE(runUntilDone(client, *request));

  EXPECT_FALSE(request->ok());
  // No HTTP answer arrived, so there is no status to report; 0 tells this apart from an error the
  // server sent.
  EXPECT_EQ(request->status(), 0);
  ASSERT_EQ(log_.size(), 1u);
  // rfind() with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(log_[0].rfind("GET " + url + " failed: ", 0), 0u) << log_[0];
}

struct BodyLimitCase {
  std::size_t bodyBytes;
  Reply::Kind kind;
  bool ok;
};

class HttpClientBodyLimitTest : public HttpClientTest, public ::testing::WithParamInterface<BodyLimitCase> {};

TEST_P(HttpClientBodyLimitTest, ABodyUpToTheLimitArrivesAndOneByteMoreFails) {
  const BodyLimitCase& c = GetParam();
  TestServer server([&](const ReceivedRequest&) {
    return Reply{200, std::string(c.bodyBytes, 'b'), c.kind, {}};
  });
  HttpClient::Options o = options();
  // A small limit of 100,000 lets both sides of the boundary be tested exactly: 100,000 bytes must
  // pass and 100,001 must fail, with or without an announced length.
  o.maxBodyBytes = 100'000;
  HttpClient client(o);

  auto request = client.get(server.url("/big/"));
  ASSERT_TRUE(runUntilDone(client, *request));

  EXPECT_EQ(request->ok(), c.ok) << request->error();
  // A refused body must come back empty, so a caller cannot mistake its beginning for the whole.
  EXPECT_EQ(request->body().size(), c.ok ? c.bodyBytes : 0u) << "a cut-off body is dropped";
}

INSTANTIATE_TEST_SUITE_P(Bodies, HttpClientBodyLimitTest,
                         ::testing::Values(BodyLimitCase{100'000, Reply::Kind::Sized, true},
                                           BodyLimitCase{100'001, Reply::Kind::Sized, false},
                                           BodyLimitCase{100'000, Reply::Kind::Chunked, true},
                                           BodyLimitCase{100'001, Reply::Kind::Chunked, false}));

TEST_F(HttpClientTest, AServerThatNeverAnswersNeverHoldsUpPoll) {
  TestServer server([](const ReceivedRequest&) { return neverAnswer(); });
  // Held by pointer so that the test can destroy the client while the request is still running.
  auto client = std::make_unique<HttpClient>(options());

  auto request = client->postForm(server.url("/api/Sign-in/"), {}, {{"email", "a@b.c"}});
  // Waits for the server to record the request, since the request itself will not finish. Without
  // this the polling below might run before anything was sent.
  for (int i = 0; i < 400 && server.received().empty(); ++i) {
    client->waitForActivity(50ms);
    client->poll();
  }
  ASSERT_EQ(server.received().size(), 1u) << "the request never reached the server";

  for (int frame = 0; frame < 100; ++frame) client->poll();  // would hang here if poll() waited
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(client->runningCount(), 1u);

  // Destroying the client must finish its open requests as "cancelled", so a caller still holding
  // one does not wait for ever.
  client.reset();
  EXPECT_TRUE(request->isDone());
  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->error(), "cancelled");
}

TEST_F(HttpClientTest, AServerThatAcceptsAndNeverAnswersFailsTheRequestAtItsTimeOut) {
  TestServer server([](const ReceivedRequest&) { return neverAnswer(); });
  HttpClient::Options o = options();
  // Much shorter than the time runUntilDone() allows, so the client's own limit ends the request
  // and not the loop's.
  o.totalTimeout = 200ms;
  HttpClient client(o);

  auto request = client.postForm(server.url("/api/update-student-progress/"), {}, {{"progress", "100"}});

  ASSERT_TRUE(runUntilDone(client, *request));
  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->status(), 0);  // as a network error: callers that retry those retry this
  EXPECT_EQ(server.received().size(), 1u);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("timed out"), std::string::npos) << log_[0];
  EXPECT_EQ(client.runningCount(), 0u);
}

TEST_F(HttpClientTest, SeveralRequestsRunSideBySide) {
  // Echoes the path, so answers delivered to the wrong request would show in the bodies.
  TestServer server([](const ReceivedRequest& r) { return sized(r.target); });
  HttpClient client(options());

  auto letters = client.get(server.url("/api/get_letters/"));
  auto numbers = client.get(server.url("/api/get_numbers/"));
  // Both count as running straight after get(), before any poll().
  EXPECT_EQ(client.runningCount(), 2u);
  ASSERT_TRUE(runUntilDone(client, *letters));
  // The first loop may already have finished this one too; runUntilDone() then returns without
  // waiting.
  ASSERT_TRUE(runUntilDone(client, *numbers));

  EXPECT_EQ(letters->body(), "/api/get_letters/");
  EXPECT_EQ(numbers->body(), "/api/get_numbers/");
  EXPECT_EQ(client.runningCount(), 0u);
}

struct UrlCase {
  const char* url;
  bool allowed;
};

class HttpClientUrlTest : public HttpClientTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(HttpClientUrlTest, PlainHttpIsAllowedOnlyToLoopbackHosts) {
  HttpClient client(options());

  // No poll() follows, so the test reads just the immediate decision and needs no answer from the
  // hosts listed.
  auto request = client.get(GetParam().url);

  // A refused URL is done before any poll(); an allowed one waits for the network.
  EXPECT_EQ(request->isDone(), !GetParam().allowed);
  EXPECT_EQ(log_.size(), GetParam().allowed ? 0u : 1u);
  if (!GetParam().allowed) {
    EXPECT_FALSE(request->ok());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Urls, HttpClientUrlTest,
    ::testing::Values(UrlCase{"http://127.0.0.1:1/api/", true}, UrlCase{"http://127.8.9.10:1/", true},
                      UrlCase{"http://localhost:1/", true}, UrlCase{"http://LocalHost:1/", true},
                      UrlCase{"http://[::1]:1/", true}, UrlCase{"https://example.invalid/", true},
                      UrlCase{"http://example.com/api/", false},
                      UrlCase{"http://127.0.0.1.example.com/", false},
                      UrlCase{"http://localhost.example.com/", false}, UrlCase{"http://[::2]/", false},
                      UrlCase{"http://10.0.0.1/", false}, UrlCase{"http://128.0.0.1/", false},
                      UrlCase{"ftp://127.0.0.1/", false}, UrlCase{"file:///etc/passwd", false},
                      UrlCase{"127.0.0.1/api/", false}, UrlCase{"not a url", false}));

TEST_F(HttpClientTest, ARefusedUrlIsLoggedWithoutItsQueryOrUserInfo) {
  HttpClient client(options());

  // The returned request is dropped, because the log line is written during get() itself.
  client.get("http://user:pw@example.com/api/x/?token=abc");

  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "GET http://example.com/api/x/ failed: plain http:// is allowed only to loopback hosts");
}

TEST_F(HttpClientTest, FailureLinesNeverHoldTheTokenOrThePassword) {
  // The server repeats the token in its answer, so a log line or error text that quoted the body
  // would be caught as well.
  TestServer server([](const ReceivedRequest&) { return answer(401, "token s3cr3t-token"); });
  HttpClient client(options());
  const HttpHeaders auth = {{"Authorization", "Token s3cr3t-token"}};
  const HttpFormFields form = {{"email", "a@b.c"}, {"password", "hunter2-password"}};

  // Covers three separate failure paths: refused before sending, answered with 401, and no
  // connection at all.
  auto refused = client.postForm("http://example.com/api/Sign-in/", auth, form);
  auto answered = client.postForm(server.url("/api/Sign-in/"), auth, form);
  auto unreachable = client.postForm(
      "http://127.0.0.1:" + std::to_string(unusedLoopbackPort()) + "/api/Sign-in/", auth, form);
  ASSERT_TRUE(runUntilDone(client, *answered));
  ASSERT_TRUE(runUntilDone(client, *unreachable));

  // Guards the loop below, which would pass without checking anything if no line had been logged.
  ASSERT_EQ(log_.size(), 3u);
  for (const std::string& line : log_) {
    EXPECT_EQ(line.find("s3cr3t-token"), std::string::npos) << line;
    EXPECT_EQ(line.find("hunter2-password"), std::string::npos) << line;
  }
  for (const auto& request : {refused, answered, unreachable}) {
    EXPECT_EQ(request->error().find("s3cr3t-token"), std::string::npos) << request->error();
  }
}

TEST_F(HttpClientTest, AHeaderThatCouldSplitTheRequestFailsAtOnce) {
  TestServer server(okReply);
  HttpClient client(options());

  // A line end inside a value would finish this header and turn the rest into a header of its own.
  auto request = client.get(server.url("/api/userinfo/"), {{"Authorization", "Token x\r\nX-Evil: 1"}});

  // Done without a poll(), so the request was turned down before any sending.
  EXPECT_TRUE(request->isDone());
  EXPECT_FALSE(request->ok());
  EXPECT_EQ(client.runningCount(), 0u);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].find("X-Evil"), std::string::npos);
}

TEST_F(HttpClientTest, ARequestKeptPastItsClientStaysReadable) {
  // Declared outside the block so that it outlives both server and client, which are destroyed at
  // its end.
  std::shared_ptr<HttpRequest> request;
  {
    TestServer server(okReply);
    HttpClient client(options());
    request = client.get(server.url("/api/get_paints/"));
    ASSERT_TRUE(runUntilDone(client, *request));
  }
  EXPECT_TRUE(request->ok());
  EXPECT_EQ(request->body(), R"({"status": 1})");
}

}  // namespace
}  // namespace lawh
