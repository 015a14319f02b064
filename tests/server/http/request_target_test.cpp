#include "server/http/request_target.h"

#include <gtest/gtest.h>

namespace lawh::server::testing {
namespace {

TEST(RequestTarget, PathAndQueryAreDecodedEachInItsOwnWay) {
  auto target = parseTarget("/reset-password/?code=ab%20c&x=1+2&flag&&=v");
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(target->path, "/reset-password/");
  const HttpFields expected = {{"code", "ab c"}, {"x", "1 2"}, {"flag", ""}, {"", "v"}};
  EXPECT_EQ(target->query, expected);
  EXPECT_EQ(parseTarget("/a%2Fb+c")->path, "/a/b+c") << "a plus in the path stays a plus";
}

TEST(RequestTarget, TargetsThatAreNotPathsOrHoldBadEscapesAreRefused) {
  for (const char* bad : {"", "api/x", "http://host/api/x", "/a%G1", "/a%4", "/a?b=%zz"})
    EXPECT_FALSE(parseTarget(bad).has_value()) << bad;
}

}  // namespace
}  // namespace lawh::server::testing
