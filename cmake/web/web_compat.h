// Included ahead of every C++ file of the web build (see cmake/WebDependencies.cmake): what C++20 code
// here uses and the C++ library of Debian's emscripten 3.1.6 (libc++ 13) does not have yet.
#pragma once

#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
// Both types must have the same size and be trivially copyable. The builtin enforces this with a
// compile error inside the body, not by dropping the overload.
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

// The range algorithms the code calls (libc++ 13 has the ranges concepts but none of these).
#if !defined(__cpp_lib_ranges)
#include <algorithm>
#include <functional>
#include <iterator>

namespace std::ranges {

// The default projection: it hands its argument back as a reference, so elements reach the
// predicate without a copy.
struct LawhIdentity {
  template <class T>
  constexpr T&& operator()(T&& t) const noexcept {
    return std::forward<T>(t);
  }
};

// True for an empty range. std::invoke lets callers pass member pointers as well as lambdas, for
// the predicate or the projection.
template <class Range, class Pred, class Proj = LawhIdentity>
constexpr bool all_of(Range&& r, Pred pred, Proj proj = {}) {
  for (auto&& x : r)
    if (!std::invoke(pred, std::invoke(proj, x))) return false;
  return true;
}
// False for an empty range; stops at the first match.
template <class Range, class Pred, class Proj = LawhIdentity>
constexpr bool any_of(Range&& r, Pred pred, Proj proj = {}) {
  for (auto&& x : r)
    if (std::invoke(pred, std::invoke(proj, x))) return true;
  return false;
}
template <class Range, class Pred, class Proj = LawhIdentity>
constexpr bool none_of(Range&& r, Pred pred, Proj proj = {}) {
  return !ranges::any_of(r, pred, proj);
}
// Gives a plain iterator, or the end when nothing matches. There is no guard for temporaries: an
// iterator into a container passed as an rvalue dangles once the call's full expression ends.
template <class Range, class Pred, class Proj = LawhIdentity>
constexpr auto find_if(Range&& r, Pred pred, Proj proj = {}) {
  auto it = std::begin(r);
  for (; it != std::end(r); ++it)
    if (std::invoke(pred, std::invoke(proj, *it))) break;
  return it;
}
// The lambda holds `value` by reference, which is enough because it is used only during this call.
template <class Range, class T, class Proj = LawhIdentity>
constexpr auto find(Range&& r, const T& value, Proj proj = {}) {
  return ranges::find_if(
      r, [&value](const auto& x) { return x == value; }, proj);
}
template <class Range, class Pred, class Proj = LawhIdentity>
constexpr auto count_if(Range&& r, Pred pred, Proj proj = {}) {
  std::ptrdiff_t n = 0;
  for (auto&& x : r)
    if (std::invoke(pred, std::invoke(proj, x))) ++n;
  return n;
}
template <class Range, class T, class Proj = LawhIdentity>
constexpr auto count(Range&& r, const T& value, Proj proj = {}) {
  return ranges::count_if(
      r, [&value](const auto& x) { return x == value; }, proj);
}
// Needs random-access iterators, takes no projection and returns nothing. Equal elements may
// change order.
template <class Range, class Compare = std::less<>>
constexpr void sort(Range&& r, Compare compare = {}) {
  std::sort(std::begin(r), std::end(r), compare);
}
template <class Range>
constexpr void reverse(Range&& r) {
  std::reverse(std::begin(r), std::end(r));
}
// Returns the advanced output iterator itself, not a result struct with `in` and `out`. The
// destination needs room already, or must be an inserter.
template <class Range, class Out>
constexpr auto copy(Range&& r, Out out) {
  return std::copy(std::begin(r), std::end(r), out);
}
template <class Range, class Compare = std::less<>>
constexpr auto min_element(Range&& r, Compare compare = {}) {
  return std::min_element(std::begin(r), std::end(r), compare);
}
// The first of equal maxima wins: {3, 7, 7} gives index 1. An empty range gives its end, which
// must not be dereferenced.
template <class Range, class Compare = std::less<>>
constexpr auto max_element(Range&& r, Compare compare = {}) {
  return std::max_element(std::begin(r), std::end(r), compare);
}
// Passing both ends makes a length difference count as unequal: {1, 2} against {1, 2, 3} is false,
// with no read past the shorter range.
template <class RangeA, class RangeB, class Pred = std::equal_to<>>
constexpr bool equal(RangeA&& a, RangeB&& b, Pred pred = {}) {
  return std::equal(std::begin(a), std::end(a), std::begin(b), std::end(b), pred);
}

}  // namespace std::ranges
#endif
