#include "server/http/framing_check.h"

#include <gtest/gtest.h>

namespace lawh::server::testing {
namespace {

struct Head {
  const char* what;
  HttpFields headers;
  int status;  // 0: accepted
  std::string version = "HTTP/1.1";
  std::size_t target_bytes = 20;
};

TEST(FramingCheck, AmbiguousOrOversizedHeadsAreRefusedWithTheirStatus) {
  HttpLimits limits;
  limits.max_url_bytes = 100;
  limits.max_header_count = 4;
  limits.max_header_bytes = 200;
  limits.max_body_bytes = 1000;
  const std::vector<Head> cases = {
      {"a plain GET", {{"Host", "x"}}, 0},
      {"a POST within the body limit", {{"Host", "x"}, {"Content-Length", "1000"}}, 0},
      {"HTTP/1.0 without Host", {}, 0, "HTTP/1.0"},
      {"a tab inside a value", {{"Host", "x"}, {"User-Agent", "a\tb"}}, 0},
      {"HTTP/1.1 without Host", {}, 400},
      {"two Hosts", {{"Host", "x"}, {"host", "y"}}, 400},
      {"two Content-Lengths", {{"Host", "x"}, {"Content-Length", "5"}, {"content-length", "6"}}, 400},
      {"a negative Content-Length", {{"Host", "x"}, {"Content-Length", "-5"}}, 400},
      {"a Content-Length that is not a number", {{"Host", "x"}, {"Content-Length", "5x"}}, 400},
      {"a length and chunks",
       {{"Host", "x"}, {"Content-Length", "5"}, {"Transfer-Encoding", "chunked"}},
       400},
      {"a body over the limit", {{"Host", "x"}, {"Content-Length", "1001"}}, 400},
      {"a NUL inside a value", {{"Host", "x"}, {"Authorization", std::string("Token a\0b", 9)}}, 400},
      {"a line break inside a value", {{"Host", "x"}, {"X-Note", "a\rb"}}, 400},
      {"DEL inside a name", {{"Host", "x"}, {"X\x7f", "a"}}, 400},
      {"too many headers", {{"Host", "x"}, {"A", "1"}, {"B", "1"}, {"C", "1"}, {"D", "1"}}, 431},
      {"headers too long", {{"Host", "x"}, {"A", std::string(200, 'a')}}, 431},
      {"a target too long", {{"Host", "x"}}, 414, "HTTP/1.1", 101},
  };
  for (const auto& c : cases) {
    auto refused = checkFraming({c.version, c.target_bytes, c.headers}, limits);
    EXPECT_EQ(refused ? refused->status : 0, c.status) << c.what;
    if (refused) {
      EXPECT_FALSE(refused->reason.empty()) << c.what;
    }
  }
}

}  // namespace
}  // namespace lawh::server::testing
