/*
 * Checks how text becomes a CSV field and how fields become a line.
 */
#include "server/console/csv_field.h"

#include <gtest/gtest.h>

namespace lawh::server {
namespace {

TEST(CsvField, QuotesWhatWouldSplitAFieldAndDefusesFormulas) {
  struct Case {
    const char* text;
    const char* field;
  };
  // Quoting and defusing are independent: a leading =, +, -, @, tab or carriage return gets an
  // apostrophe, while a comma, quote or line break brings quotes. "\r=1" needs both; "a=b" needs
  // neither.
  for (auto c :
       {Case{"سارة", "سارة"}, Case{"", ""}, Case{"a,b", "\"a,b\""}, Case{"say \"hi\"", "\"say \"\"hi\"\"\""},
        Case{"two\nlines", "\"two\nlines\""}, Case{"=1+2", "'=1+2"}, Case{"+1", "'+1"}, Case{"-1", "'-1"},
        Case{"@SUM(A1)", "'@SUM(A1)"}, Case{"\t=1", "'\t=1"}, Case{"\r=1", "\"'\r=1\""},
        Case{"=HYPERLINK(\"u\",\"x\")", "\"'=HYPERLINK(\"\"u\"\",\"\"x\"\")\""}, Case{"a=b", "a=b"}}) {
    EXPECT_EQ(csvField(c.text), c.field) << c.text;
  }
}

TEST(CsvLine, JoinsFieldsWithCommasAndEndsWithCrLf) {
  EXPECT_EQ(csvLine({"سارة", "KG1", "3.57"}), "سارة,KG1,3.57\r\n");
  // No fields still give a line ending.
  EXPECT_EQ(csvLine({}), "\r\n");
}

}  // namespace
}  // namespace lawh::server
