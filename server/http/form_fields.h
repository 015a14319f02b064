// The fields of a posted form, checked against a table of rules before any handler reads them.
//
// Bodies are read as URL-encoded forms whatever their declared type, since clients label some form
// posts "Application/json"; a multipart form, or a JSON object of texts and integers sent as JSON, is
// read too. A field given twice, a field outside the table, a missing required field, text that is
// not UTF-8, holds control characters or is longer than its rule allows, and an integer that is not
// plain decimal in the 32-bit range are refused with RequestError 400.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace lawh::server {

struct HttpRequest;

enum class FieldKind {
  line,       // one line of text
  multiline,  // text that may hold tabs and line breaks
  integer,    // decimal, optional leading "-", fits 32 bits
};

struct FieldRule {
  std::string_view name;
  FieldKind kind = FieldKind::line;
  std::size_t max_chars = 100;  // Unicode code points
  bool optional = false;
};

using RawFields = std::map<std::string, std::string>;

// The raw name/value pairs of a request body (throws RequestError 400 for a malformed body).
RawFields readRawFields(const HttpRequest& request);

// Parses "a=1&b=x+y" (exposed for tests).
RawFields parseUrlEncoded(std::string_view body);

class FormFields {
 public:
  static FormFields check(RawFields raw, std::initializer_list<FieldRule> rules);

  bool has(std::string_view name) const { return fields_.count(std::string(name)) > 0; }
  // The field's text; empty for an absent optional field.
  const std::string& text(std::string_view name) const;
  int integer(std::string_view name) const;

 private:
  RawFields fields_;
};

}  // namespace lawh::server
