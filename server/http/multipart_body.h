// Reads a multipart/form-data body into its parts (name, content, whether it is a file).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lawh::server {

struct MultipartPart {
  std::string name;
  std::string content;
  bool is_file = false;  // the part names a filename
};

// The parts of body, cut at the boundary the content type names; nothing when the body is malformed.
std::optional<std::vector<MultipartPart>> parseMultipart(std::string_view body,
                                                         std::string_view content_type);

}  // namespace lawh::server
