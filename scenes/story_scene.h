#pragma once

// The story screen "StoriesTest": the shapes story, an intro page and a book of nine pages.
//
//   Main Camera                 orthographic, 10.8 world units high
//   SoundManager                (buildSoundManager)
//   ScriptAni                   AnimationManager: the scripts, clips and decor scans
//   Book                        NavigateWithFlip; its children are the pages and the two it keeps
//     Intro                     the cover: the shapes waving, the title, a touch starts (ClickOnStart)
//     TheEnd                    TheEndAnimations (switched off until scene 9 ends)
//     Page1, Page2, ...         clones of the page templates "Page1".."Page9"
//   StoryCanvas (UI)            BtnBack (next page, left), BtnNext (previous page, right), BtnStart,
//                               BackToIntro, Btn_Replay, the narration caption, the back button
//   FlippingCanvas (UI, on top) the page-curl parts (NavigateWithFlip)
//
// A page template builds "PageN" with a "Background" (tag "Static"), its decor skeletons (trees, some
// with a "Bird", clouds, houses) and "Characters": the scene's skeleton (assets/Skeletons/Scene_N.json)
// with its character component. Skeletons are the data files of assets/Skeletons.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lawh {

class Engine;
class Scene;
struct SkeletonData;
struct ArtRecipe;

inline constexpr std::string_view kStoryScene = "StoriesTest";

// Registers the nine page templates "Page1".."Page9"; idempotent.
void registerStoryPages(Engine& engine);
// The skeleton file assets/Skeletons/<name>.json (null, with one log line, when missing or broken).
std::shared_ptr<const SkeletonData> storySkeleton(Engine& engine, const std::string& name);
void buildStoryScene(Scene& scene);
void registerStoryScene(Engine& engine);
// The pictures the story screen draws in code, for the build to paint ahead.
std::vector<ArtRecipe> storySceneArt();

}  // namespace lawh
