#pragma once

// The font the right-to-left text components give their renderers (their text goes through
// platform/arabic_display.h).

#include <string>
#include <string_view>

namespace lawh {

// The font resource a component's FontType names: the app's Arabic font when it is empty.
std::string arabicFont(std::string_view fontType);

}  // namespace lawh
