#pragma once

// The object templates of the tracing activity, registered with the engine by these names:
//
//  - the tick markers "TikBtnPrefabCirc" (stage one), "TikBtnPrefabSquare" (two), "TikBtnPrefabTria"
//    (three): a sprite, a circle collider of radius kTickRadius on layer kTickLayer, a child "Stars"
//    (a sparkle burst);
//  - "ChalkDisapearParticle": a puff of chalk dust that removes itself;
//  - "MulMovePrefab": the empty holder of one object of a multi-object run;
//  - the theme figures (figureTemplate): a holder whose child "Art" carries the picture turned -90
//    degrees about z, so that the engine's 90-degree turn of a figure leaves it facing the way it
//    travels (+x);
//  - the multi-object pictures (multiObjectTemplate): a holder whose child "Obj" carries the picture
//    turned +90 degrees about y, undoing the engine's -90-degree turn about y of such a clone;
//  - the travelling effects (travelEffectTemplate): a holder with a looping child "system";
//  - the finish sparkles (sparkleTemplate): a particle burst, named with "CFX" so a stage reset
//    removes its clones.
//
// Colours are the tracing palette's; every template builds its own pictures (tracing/theme_art.h).

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace lawh {

class Engine;
struct ArtRecipe;
class Object;
class Scene;

inline constexpr std::string_view kTikBtnPrefabCirc = "TikBtnPrefabCirc";
inline constexpr std::string_view kTikBtnPrefabSquare = "TikBtnPrefabSquare";
inline constexpr std::string_view kTikBtnPrefabTria = "TikBtnPrefabTria";
inline constexpr std::string_view kChalkDisapearParticle = "ChalkDisapearParticle";
inline constexpr std::string_view kMulMovePrefab = "MulMovePrefab";

// Tick and dot markers live on this layer; the drawing ray casts ignore it (kDrawingRayMask), so a
// finger drawing over a marker still draws.
inline constexpr int kTickLayer = 8;
inline constexpr unsigned kDrawingRayMask = ~(1u << kTickLayer);
inline constexpr float kTickRadius = 0.6f;  // world units: the marker picture is 1.2 across

// Template names built from a short name: "Figure_Bee", "Mul_Duck", "Travel_Bubbles", "CFX_Sparkle_Gold".
// The pictures of the figure templates, for the build to paint ahead.
std::vector<ArtRecipe> figureTemplateArt();
std::string figureTemplate(std::string_view name);
std::string multiObjectTemplate(std::string_view name);
std::string travelEffectTemplate(std::string_view name);
std::string sparkleTemplate(std::string_view name);

// Registers every template above (idempotent).
void registerTracingTemplates(Engine& engine);

// A celebration of a theme, "Celeb" + stage + "_" + theme under `parent` (the activity controller's
// CelebrationObj): a burst of balloons, stars and confetti in the theme's colours, switched off.
Object& buildCelebration(Object& parent, int stage, int theme);
// Confetti that falls from above the screen (the activity controller's HappyParticle2 and 3),
// switched off.
Object& buildConfetti(Scene& scene, Object* parent, std::string name, Color tint);

}  // namespace lawh
