#include "server/http/multipart_body.h"

#include <gtest/gtest.h>

namespace lawh::server::testing {
namespace {

const std::string kType = "multipart/form-data; boundary=XyZ";

std::string part(const std::string& disposition, const std::string& content) {
  return "--XyZ\r\nContent-Disposition: " + disposition + "\r\n\r\n" + content + "\r\n";
}

TEST(MultipartBody, PartsComeBackWithTheirNamesContentsAndFileMarks) {
  std::string body = part("form-data; name=\"email\"", "a@b.cd") +
                     part("form-data; name=\"note\"", "two\r\nlines") +
                     part("form-data; name=\"photo\"; filename=\"x.png\"", "PNG") + "--XyZ--\r\n";
  auto parts = parseMultipart(body, kType);
  ASSERT_TRUE(parts.has_value());
  ASSERT_EQ(parts->size(), 3u);
  EXPECT_EQ((*parts)[0].name, "email");
  EXPECT_EQ((*parts)[0].content, "a@b.cd");
  EXPECT_EQ((*parts)[1].content, "two\r\nlines");
  EXPECT_FALSE((*parts)[1].is_file);
  EXPECT_EQ((*parts)[2].name, "photo");
  EXPECT_TRUE((*parts)[2].is_file);
  EXPECT_TRUE(parseMultipart(body, "multipart/form-data; boundary=\"XyZ\"").has_value()) << "quoted boundary";
}

TEST(MultipartBody, MalformedBodiesAreRefused) {
  const std::string good = part("form-data; name=\"email\"", "a@b.cd");
  const std::vector<std::pair<const char*, std::pair<std::string, std::string>>> cases = {
      {"no boundary in the type", {good + "--XyZ--\r\n", "multipart/form-data"}},
      {"no closing boundary", {good, kType}},
      {"a part without a name", {part("form-data", "x") + "--XyZ--\r\n", kType}},
      {"a part without a head end", {"--XyZ\r\nContent-Disposition: form-data; name=\"a\"", kType}},
      {"another boundary", {good + "--XyZ--\r\n", "multipart/form-data; boundary=Other"}},
  };
  for (const auto& [what, input] : cases) EXPECT_FALSE(parseMultipart(input.first, input.second)) << what;
}

}  // namespace
}  // namespace lawh::server::testing
