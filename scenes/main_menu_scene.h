#pragma once

// The main menu ("MainMenu"): four planets on a carousel seen through a perspective camera, turned by
// swiping (SlidePlanet), with the front volume that shows a planet's title (ColliderChecker), the sound
// manager with its mute button, and the loading screen with the four activity characters.
//
// Layout (world units): the carousel "Planets" turns about the vertical axis through the origin; planet
// k (Letters, Numbers, Shapes, Colors) stands kCarouselRadius from it and faces the camera when the
// carousel's angle is 90 + 90 k degrees (Letters at the start). Each planet's parent "<Word>Planet"
// holds the planet "Plane_<Word>" (a sphere collider of kPlanetRadius), its title "Canvas/Text" and its
// light "PointLight".

#include <array>
#include <string_view>
#include <vector>

namespace lawh {

class Engine;
class Scene;
struct ArtRecipe;

inline constexpr std::string_view kMainMenuSceneName = "MainMenu";
inline constexpr float kCarouselRadius = 10;
inline constexpr float kPlanetRadius = 3.9f;
// In carousel order.
inline constexpr std::array<std::string_view, 4> kPlanetWords{"Letters", "Numbers", "Shapes", "Colors"};

void buildMainMenu(Scene& scene);
// Registers "MainMenu" with this recipe (in place of any earlier one) and the loading screen templates.
void registerMainMenuScene(Engine& engine);
// The pictures the main menu draws in code, for the build to paint ahead.
std::vector<ArtRecipe> mainMenuArt();

}  // namespace lawh
