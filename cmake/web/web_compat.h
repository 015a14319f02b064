// Included ahead of every C++ file of the web build (see cmake/WebDependencies.cmake): what C++20 code
// here uses and the C++ library of Debian's emscripten 3.1.6 (libc++ 13) does not have yet.
#pragma once

#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
