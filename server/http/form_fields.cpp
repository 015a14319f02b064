/*
 * Reads a request body into named text fields and holds them to the caller's rules. readRawFields
 * picks the format, and multipart, JSON and URL-encoded bodies all go through addField into the
 * same kind of map. FormFields::check then refuses unknown, missing or ill-formed fields before it
 * hands out an object, so text and integer read values that have passed their rules. Each refusal
 * is a RequestError with status 400.
 */
#include "server/http/form_fields.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "server/http/http_request.h"
#include "server/http/multipart_body.h"
#include "server/http/request_error.h"
#include "server/http/text_checks.h"
#include "server/http/url_coding.h"

namespace lawh::server {
namespace {

[[noreturn]] void refuse(const std::string& message) {
  throw RequestError(400, message);
}

// A field name as a refusal may quote it: names that would garble the message are not repeated.
std::string shownName(const std::string& name) {
  return hasControlCharacters(name, false) || name.size() > 40 ? "(unreadable)" : name;
}

void addField(RawFields& fields, std::string name, std::string value) {
  if (!isValidUtf8(name)) refuse("a field name is not valid UTF-8");
  // The emplace below would silently keep the first value, so a repeated name is refused
  // beforehand.
  if (fields.count(name)) refuse("field \"" + shownName(name) + "\" is given more than once");
  fields.emplace(std::move(name), std::move(value));
}

bool declares(const HttpRequest& request, std::string_view kind) {
  std::string type = request.headerValue("Content-Type");
  for (auto& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return type.find(kind) != std::string::npos;
}

RawFields parseJsonObject(const std::string& body) {
  auto json = nlohmann::json::parse(body, nullptr, false);
  if (!json.is_object()) refuse("the body is not a form or a JSON object");
  RawFields fields;
  for (const auto& [name, value] : json.items()) {
    // An integer becomes its decimal text, so 5 and "5" meet the later rules alike; fractions,
    // booleans, null and nested values are refused.
    if (value.is_string())
      addField(fields, name, value.get<std::string>());
    else if (value.is_number_integer())
      addField(fields, name, value.dump());
    else
      refuse("field \"" + name + "\" must be text or an integer");
  }
  return fields;
}

bool parseInt(const std::string& text, int& out) {
  // Eleven characters hold the longest int, "-2147483648", and always fit in a long long.
  // "2147483648" therefore parses and is turned away by the range check instead of overflowing.
  if (text.empty() || text.size() > 11) return false;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  long long value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || text[0] == '+') return false;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(value);
  return true;
}

void checkValue(const FieldRule& rule, const std::string& value) {
  std::string name(rule.name);
  if (!isValidUtf8(value)) refuse("field \"" + name + "\" is not valid UTF-8");
  // An integer returns early: max_chars is not applied to it, as parseInt limits the length
  // itself.
  if (rule.kind == FieldKind::integer) {
    int ignored = 0;
    if (!parseInt(value, ignored)) refuse("field \"" + name + "\" must be a decimal integer");
    return;
  }
  if (hasControlCharacters(value, rule.kind == FieldKind::multiline))
    refuse("field \"" + name + "\" holds control characters");
  if (codePointCount(value) > rule.max_chars)
    refuse("field \"" + name + "\" is longer than " + std::to_string(rule.max_chars) + " characters");
}

}  // namespace

RawFields parseUrlEncoded(std::string_view body) {
  RawFields fields;
  std::size_t start = 0;
  // For "a=1&&b", a is "1", the empty pair is skipped and b is empty text. After the last pair,
  // start lies one past the size, which ends the loop; an empty body gives no fields.
  while (start <= body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view pair = body.substr(start, end - start);
    if (!pair.empty()) {
      // Only the first '=' separates, so "a=b=c" gives a the value "b=c". Without one, eq is npos
      // and substr takes the whole pair as the name.
      std::size_t eq = pair.find('=');
      auto name = formDecode(pair.substr(0, eq));
      auto value = formDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
      if (!name || !value) refuse("the form holds a malformed %-escape");
      if (name->empty()) refuse("the form holds a field without a name");
      addField(fields, std::move(*name), std::move(*value));
    }
    start = end + 1;
  }
  return fields;
}

RawFields readRawFields(const HttpRequest& request) {
  if (declares(request, "multipart/form-data")) {
    auto parts = parseMultipart(request.body, request.headerValue("Content-Type"));
    if (!parts) refuse("the multipart body is malformed");
    RawFields fields;
    for (auto& part : *parts) {
      if (part.is_file) refuse("files are not accepted");
      addField(fields, std::move(part.name), std::move(part.content));
    }
    return fields;
  }
  const std::string& body = request.body;
  std::size_t first = body.find_first_not_of(" \t\r\n");
  // JSON needs both the declared type and an opening brace; a body declared as JSON without the
  // brace is read as URL-encoded.
  if (declares(request, "json") && first != std::string::npos && body[first] == '{')
    return parseJsonObject(body);
  return parseUrlEncoded(body);
}

FormFields FormFields::check(RawFields raw, std::initializer_list<FieldRule> rules) {
  for (const auto& [name, value] : raw) {
    bool known = false;
    for (const auto& rule : rules) known = known || rule.name == name;
    if (!known) refuse("field \"" + shownName(name) + "\" is not expected here");
  }
  for (const auto& rule : rules) {
    auto it = raw.find(std::string(rule.name));
    if (it == raw.end()) {
      if (!rule.optional) refuse("field \"" + std::string(rule.name) + "\" is missing");
      continue;
    }
    checkValue(rule, it->second);
  }
  FormFields f;
  // An optional field that was not sent gets no entry here; text and integer supply its default.
  f.fields_ = std::move(raw);
  return f;
}

const std::string& FormFields::text(std::string_view name) const {
  // Static, so the returned reference stays valid for a field that is not there.
  static const std::string kEmpty;
  auto it = fields_.find(std::string(name));
  return it == fields_.end() ? kEmpty : it->second;
}

int FormFields::integer(std::string_view name) const {
  int value = 0;
  // A failed parse leaves value at 0, so an absent optional field reads as 0, the same as a posted
  // "0".
  parseInt(text(name), value);
  return value;
}

}  // namespace lawh::server
