#pragma once

// The loading screen every scene that leaves through the scene loader carries, on a canvas of its own
// ("LoadingCanvas", above the scene's UI): "FaderBG" (black, with the opening fade), "LoadingBG",
// "LoadingImg" (floating), "LoadingText", "Balloons" (the balloon spawner), "ProgressPanel" with its
// slider, and "Characters" holding the activity characters. All but the fader and the characters'
// holder start hidden. Also the templates the loading screen and the menu clone.

#include <string>
#include <string_view>
#include <vector>

namespace lawh {

class BackNavigation;
class Engine;
class Object;
class Scene;
class Slider;
struct ArtRecipe;

inline constexpr std::string_view kLetterBalloonTemplate = "StarBalloon";
inline constexpr std::string_view kShapeBalloonTemplate = "ShapeBalloon";
inline constexpr std::string_view kColorBalloonTemplate = "ColorBalloon";
inline constexpr std::string_view kSparkleTemplate = "MagicParticle";

// The three balloons and the tap sparkle, registered with the engine's templates.
void registerLoadingTemplates(Engine& engine);

struct CharacterArt {
  std::string name;      // object name
  std::u32string emoji;  // its picture
};

struct LoadingScreenOptions {
  // A shown fader takes the touches (the main menu); the level maps let touches through it, so a
  // second level can be touched while the first one's fade runs.
  bool faderTakesTouches = true;
  std::vector<CharacterArt> characters;  // children of "Characters", hidden
};

struct LoadingScreenObjects {
  Object* fader = nullptr;
  Object* balloons = nullptr;
  Object* progressPanel = nullptr;
  Slider* progressSlider = nullptr;
  Object* characters = nullptr;  // the holder
};

LoadingScreenObjects buildLoadingScreen(Scene& scene, const LoadingScreenOptions& options);

// The round back button "BackBtn" at the bottom right of `canvas` with its BackNavigation component, wired to
// the loading screen (the first character shows on the way back).
BackNavigation& buildBackButton(Object& canvas, const LoadingScreenObjects& loading);

// The pictures the loading screen and its balloons draw in code, for the build to paint ahead.
std::vector<ArtRecipe> loadingScreenArt();

}  // namespace lawh
