/*
 * Cuts a form body into parts by plain text searches. parseMultipart takes the boundary from the
 * content type and walks from delimiter to delimiter; for each part, partFromHead finds the
 * Content-Disposition line and parameter reads the field name from it. A part that cannot be read
 * drops the whole result, so a caller gets a complete list or nothing.
 */
#include "server/http/multipart_body.h"

#include <algorithm>
#include <cctype>

namespace lawh::server {
namespace {

std::string lowercase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The value of `key=value` or `key="value"` among the parameters of a header, if present.
std::optional<std::string> parameter(std::string_view header, std::string_view key) {
  // The search runs on a lower-cased copy, so key must be given in lower case. The value is cut
  // from the original, at the same offsets, and keeps its case.
  std::string lower = lowercase(header);
  std::size_t at = 0;
  while ((at = lower.find(key, at)) != std::string::npos) {
    // A key counts only at the start or after ';' or a space: in `filename="a"` the search for
    // `name` hits at offset 4, behind an 'e', and moves on.
    bool starts = at == 0 || lower[at - 1] == ';' || lower[at - 1] == ' ';
    std::size_t value = at + key.size();
    at = value;
    if (!starts || value >= header.size() || header[value] != '=') continue;
    ++value;
    if (value < header.size() && header[value] == '"') {
      std::size_t close = header.find('"', value + 1);
      if (close == std::string_view::npos) return std::nullopt;
      return std::string(header.substr(value + 1, close - value - 1));
    }
    std::size_t end = header.find(';', value);
    return std::string(header.substr(value, end == std::string_view::npos ? end : end - value));
  }
  return std::nullopt;
}

// One part's head: its Content-Disposition names the field.
std::optional<MultipartPart> partFromHead(std::string_view head) {
  std::size_t start = 0;
  while (start < head.size()) {
    std::size_t end = head.find("\r\n", start);
    std::string_view line = head.substr(start, end == std::string_view::npos ? end : end - start);
    start = end == std::string_view::npos ? head.size() : end + 2;
    // `content-disposition:` is 20 characters long; comparing in lower case accepts any spelling
    // of the header's name.
    if (lowercase(line.substr(0, 20)) != "content-disposition:") continue;
    auto name = parameter(line, "name");
    if (!name) return std::nullopt;
    return MultipartPart{*name, {}, parameter(line, "filename").has_value()};
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<MultipartPart>> parseMultipart(std::string_view body,
                                                         std::string_view content_type) {
  auto boundary = parameter(content_type, "boundary");
  if (!boundary || boundary->empty()) return std::nullopt;
  const std::string delimiter = "--" + *boundary;
  // The line break before a later delimiter belongs to the separator, so it is not counted as part
  // of the content.
  const std::string separator = "\r\n" + delimiter;
  std::size_t at = body.find(delimiter);
  if (at == std::string_view::npos) return std::nullopt;
  at += delimiter.size();
  std::vector<MultipartPart> parts;
  // After a delimiter, a line break announces another part and "--" closes the body; anything else
  // ends the loop and fails the check after it.
  while (body.substr(at, 2) == "\r\n") {
    std::size_t head_end = body.find("\r\n\r\n", at + 2);
    if (head_end == std::string_view::npos) return std::nullopt;
    auto part = partFromHead(body.substr(at + 2, head_end - at - 2));
    std::size_t content_end = body.find(separator, head_end + 4);
    if (!part || content_end == std::string_view::npos) return std::nullopt;
    part->content = std::string(body.substr(head_end + 4, content_end - head_end - 4));
    parts.push_back(std::move(*part));
    at = content_end + separator.size();
  }
  if (body.substr(at, 2) != "--") return std::nullopt;
  return parts;
}

}  // namespace lawh::server
