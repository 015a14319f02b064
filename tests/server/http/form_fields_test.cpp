#include "server/http/form_fields.h"

#include <gtest/gtest.h>

#include "server/http/request_error.h"

namespace lawh::server::testing {
namespace {

TEST(FormFields, UrlEncodedPairsDecodePlusAndPercentEscapes) {
  auto fields = parseUrlEncoded("name=Sara+Ali&email=a%40b.com&empty=&flag&msg=%D8%B3%D9%84%D8%A7%D9%85");
  EXPECT_EQ(fields.at("name"), "Sara Ali");
  EXPECT_EQ(fields.at("email"), "a@b.com");
  EXPECT_EQ(fields.at("empty"), "");
  EXPECT_EQ(fields.at("flag"), "");
  EXPECT_EQ(fields.at("msg"), "سلام");
}

TEST(FormFields, MalformedFormsAreRefused) {
  for (const char* body : {"a=%", "a=%4", "a=%zz", "a=1&a=2", "=value"})
    EXPECT_THROW(parseUrlEncoded(body), RequestError) << body;
}

TEST(FormFields, CheckAppliesTheRules) {
  std::initializer_list<FieldRule> rules = {
      {"name", FieldKind::line, 5}, {"note", FieldKind::multiline, 20, true}, {"id", FieldKind::integer}};
  auto ok = FormFields::check({{"name", "سارة"}, {"id", "-12"}}, rules);
  EXPECT_EQ(ok.text("name"), "سارة");  // four letters, eight bytes: within five characters
  EXPECT_EQ(ok.integer("id"), -12);
  EXPECT_FALSE(ok.has("note"));

  const std::vector<RawFields> refused = {
      {{"id", "1"}},                                 // missing name
      {{"name", "x"}, {"id", "1"}, {"other", "y"}},  // unexpected field
      {{"name", "abcdef"}, {"id", "1"}},             // too long
      {{"name", "a\tb"}, {"id", "1"}},               // control character on one line
      {{"name", "x"}, {"id", "2147483648"}},         // beyond 32 bits
      {{"name", "x"}, {"id", "1e3"}},                // not decimal
      {{"name", "\xff"}, {"id", "1"}},               // not UTF-8
  };
  for (const auto& raw : refused) EXPECT_THROW(FormFields::check(raw, rules), RequestError);
  EXPECT_NO_THROW(FormFields::check({{"name", "x"}, {"id", "1"}, {"note", "two\nlines"}}, rules));
}

}  // namespace
}  // namespace lawh::server::testing
