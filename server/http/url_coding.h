// Percent-encoding for URL-encoded forms and query strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lawh::server {

// Decodes one form component: "+" is a space, "%XY" a byte. nullopt for a malformed escape.
std::optional<std::string> formDecode(std::string_view text);

// Decodes a URL path: "%XY" is a byte, "+" stays itself. nullopt for a malformed escape.
std::optional<std::string> percentDecode(std::string_view text);

// Encodes every byte but unreserved characters (RFC 3986), for a query parameter value.
std::string percentEncode(std::string_view text);

}  // namespace lawh::server
