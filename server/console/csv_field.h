// Fields of the console's CSV export (RFC 4180), safe to open in a spreadsheet: a text that a
// spreadsheet would run as a formula (starting with = + - @, a tab or a carriage return) is led by an
// apostrophe, so it shows as the text it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lawh::server {

std::string csvField(std::string_view text);
// The fields joined by commas, ended by CRLF.
std::string csvLine(const std::vector<std::string>& fields);

}  // namespace lawh::server
