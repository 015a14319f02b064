#pragma once

// The shell's scenes: the splash that plays the intro and opens "MainMenu", and a plain "MainMenu"
// that shows the title until the planet menu takes its place; plus the sound manager object that every
// scene carries (the first one made survives every scene load, later copies destroy themselves).

#include <string_view>
#include <vector>

namespace lawh {

class Engine;
class Object;
class Scene;
struct ArtRecipe;

inline constexpr std::string_view kSplashScene = "Splash";
inline constexpr std::string_view kMainMenuScene = "MainMenu";
// The intro clip, as a resource the splash loads (a VideoClip).
inline constexpr std::string_view kIntroClipResource = "Videos/Intro";

// Provides the intro clip under kIntroClipResource and registers kSplashScene and kMainMenuScene.
void registerShellScenes(Engine& engine);

// The splash: a camera, the sound manager, the video player with the clip at `clipResource` (none when
// it is missing) and the SplashDelay that waits for it.
void buildSplash(Scene& scene, std::string_view clipResource = kIntroClipResource);
void buildPlainMainMenu(Scene& scene);

// The object "SoundManager" (tag SoundManager::kTag) with KeepInAllScenes and SoundManager, and its mute
// button "Canvas/MuteBtn" (hidden) with the looks "MuteImg" and "UnMuteImg".
Object& buildSoundManager(Scene& scene);
// The pictures these scenes draw in code, for the build to paint ahead (see scenes/art_catalog.h).
std::vector<ArtRecipe> shellScenesArt();

}  // namespace lawh
