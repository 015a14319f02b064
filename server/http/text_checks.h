// Checks on texts that arrive from outside.
#pragma once

#include <cstddef>
#include <string_view>

namespace lawh::server {

// Well-formed UTF-8: no stray continuation bytes, over-long forms, surrogates or values above U+10FFFF.
bool isValidUtf8(std::string_view text);

// Unicode code points in valid UTF-8 text.
std::size_t codePointCount(std::string_view text);

// True when the text holds a C0 control character or DEL; tab, line feed and carriage return are
// allowed when multiline is set.
bool hasControlCharacters(std::string_view text, bool multiline);

}  // namespace lawh::server
