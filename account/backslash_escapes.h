#pragma once

// Turns the backslash escapes of a server's raw answer into their characters: \" \\ \/ \b \f \n \r \t
// and \uXXXX (UTF-16, surrogate pairs joined) written as UTF-8. Any other escaped character stands for
// itself; a lone surrogate or a malformed \u is kept as written, and so is a backslash at the very end.

#include <string>
#include <string_view>

namespace lawh {

std::string unescapeBackslashes(std::string_view text);

}  // namespace lawh
