// Text placed into the console's HTML: every outside text goes through escapeHtml, in element content
// and in double-quoted attribute values alike.
#pragma once

#include <string>
#include <string_view>

namespace lawh::server {

// & < > " ' as character references; everything else (Arabic included) as it is.
std::string escapeHtml(std::string_view text);

}  // namespace lawh::server
