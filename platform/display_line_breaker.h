#pragma once

// Word wrap for a text that is already in display order (set without its typed form): a line that
// holds Arabic reads from right to left, so its words are taken from the right, and each wrapped line
// keeps them in right-to-left order; other lines break as they stand. (Text set with its typed form
// wraps through LineBreaker, which also gets mixed right-to-left and left-to-right runs right.)

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lawh {

// The lines of `display`, each at most `maxWidth` pixels wide by `widthOf` (see LineBreaker::lines).
std::vector<std::string> wrapDisplayText(std::string_view display, float maxWidth,
                                         const std::function<float(std::string_view)>& widthOf);

}  // namespace lawh
