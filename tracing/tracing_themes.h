#pragma once

// The stage themes of the tracing engine: one entry per theme in each list, indexed by the theme the
// stage drew (seven stage-one themes, twelve stage-two themes: the stage selection's colour tables have
// no more). The lists are the activity controller's editor data; makeTracingThemes fills them with the
// app's own generated art (tracing/theme_art.h) and clips (assets/sounds/clips.tsv).
//
// Templates (figures, travelling effects, sparkles, multi-object pictures) are named by their
// registered template names (registerTracingTemplates); an empty name means "none".

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"
#include "tracing/follower_templates.h"

namespace lawh {

class Engine;
struct ArtRecipe;

// How a stage's finishing animation plays (the activity controller's AnimationType).
enum class AnimationType { Normal = 0, MoveObjAfter = 1, SecondMask = 2, MoveObjAfterMul = 3 };
// How stage one's trail texture rolls (the activity controller's RollingType).
enum class RollingType { Ver = 0, Hor = 1, None = 2 };

struct TracingThemes {
  std::vector<std::shared_ptr<Texture>> Stage1Textures, Stage2Textures;
  std::vector<std::shared_ptr<Texture>> Stage1SecondTex, Stage2SecondTex;
  std::vector<std::shared_ptr<Texture>> Stage1_DotsTextures, Stage2_DotsTextures;
  std::vector<std::shared_ptr<Sprite>> Stage1MovableSprite_Head;
  std::vector<std::string> Stage_1_SpinePrefabs, Stage_2_SpinePrefabs;
  std::vector<AnimationType> AnimationType_S1, AnimationType_S2;
  std::vector<RollingType> Stage_1_RollingType;
  std::vector<bool> Stage_2_IsRollingTexture;
  std::vector<std::string> Stage_1_MovableObjParticle, Stage_2_MovableObjParticle;
  std::vector<std::shared_ptr<Sprite>> Stage_2_DragSprites;
  std::vector<bool> Stage_2_EaseTypeLinear;
  std::vector<FollowerTemplates> Stage2MulMovableObj;
  std::vector<std::string> Stage1Particles, Stage2Particles;
  std::vector<AudioClipPtr> SFX_MovableObj_1, SFX_MovableObj_1_After, SFX_MovableObjEnd_1;
  std::vector<AudioClipPtr> SFX_MovableObj_2, SFX_Drag_S2;

  int stageOneCount() const { return int(Stage1Textures.size()); }
  int stageTwoCount() const { return int(Stage2Textures.size()); }
};

// The entry of a per-theme list, or a default value when the theme has none (a short list, a theme
// index of -1 before any draw).
template <class T>
T themeEntry(const std::vector<T>& list, int index) {
  return index >= 0 && index < int(list.size()) ? list[std::size_t(index)] : T{};
}

inline constexpr int kStageOneThemes = 7;
inline constexpr int kStageTwoThemes = 12;

// The app's themes, with textures generated once per process and clips loaded from the engine's
// resources. Registers the templates the themes name (registerTracingTemplates) when needed.
TracingThemes makeTracingThemes(Engine& engine);
// The sound clips of every theme (resource paths of AudioClips), for prefetching.
std::vector<std::string> tracingThemeClips();
// Paints the line, dot, chalk and sparkle textures of every theme into their process-wide cache (see
// theme_art.h), on whichever thread calls it, so the first activity need not paint them in its frame.
void paintThemeTexturesAhead();
// The figures of every theme and follower, for the build to paint ahead (see shell/art_shelf.h).
std::vector<ArtRecipe> tracingFigureArt();

}  // namespace lawh
