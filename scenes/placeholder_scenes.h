#pragma once

// Screens whose activities are not built yet: "MyLetters", "MyNumbers" and "MyPaints" each say so
// plainly, in Arabic, and offer only the way back to the main menu (the back
// button and the device back key, through the loading screen). Each registration is replaced by the
// real screen's once that exists.

#include <array>
#include <string_view>

namespace lawh {

class Engine;
class Scene;

struct PlaceholderScreen {
  std::string_view scene;
  std::string_view title;  // Arabic, as typed
  std::u32string_view emoji;
};

inline constexpr std::array<PlaceholderScreen, 3> kPlaceholderScreens{{
    {"MyLetters", "حروفي", U"\U0001F5BC\uFE0F"},
    {"MyNumbers", "أرقامي", U"\U0001F5BC\uFE0F"},
    {"MyPaints", "رسوماتي", U"\U0001F5BC\uFE0F"},
}};
// What every placeholder says.
inline constexpr std::string_view kNotReadyText = "هذا النشاط لم يجهز بعد";

void buildPlaceholderScreen(Scene& scene, const PlaceholderScreen& screen);
void registerPlaceholderScenes(Engine& engine);

}  // namespace lawh
