/*
 * Turns the rows of the two stage tables into the parallel lists of TracingThemes and derives from
 * the same rows what can be prepared in advance: clip paths, textures and figure recipes. A
 * theme's number is its row's position, and that number also selects its sound folder, so moving a
 * row pairs it with other clips. The functions that prepare things repeat the paths and arguments
 * used while filling the lists, and the two sides have to be changed together.
 */
#include "tracing/tracing_themes.h"

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/resources.h"
#include "tracing/theme_art.h"
#include "tracing/theme_rows.h"
#include "tracing/tracing_templates.h"

namespace lawh {

namespace {

std::string stageOneSounds(int theme) {
  return "Sounds/Tracing/Stage1/Theme" + std::to_string(theme);
}
std::string stageTwoSounds(int theme) {
  return "Sounds/Tracing/Stage2/Theme" + std::to_string(theme);
}

// Keeps "none" as an empty string instead of a bare prefix: "Gold" becomes "CFX_Sparkle_Gold",
// while an empty name stays empty.
std::string nameOr(std::string_view name, std::string (*templateName)(std::string_view)) {
  return name.empty() ? std::string() : templateName(name);
}

// Pushes exactly one entry to each stage-one list, even when the entry is empty. Skipping a push
// would shift that list, and later themes would read their neighbour's value.
void addStageOne(TracingThemes& t, Engine& engine, int index, const StageOneRow& r) {
  Resources& res = engine.resources();
  std::string sounds = stageOneSounds(index);
  t.Stage1Textures.push_back(lineTexture(r.trail.a, r.trail.b, r.trail.pattern));
  t.Stage1SecondTex.push_back(lineTexture(r.second.a, r.second.b, r.second.pattern));
  t.Stage1_DotsTextures.push_back(dotTexture(r.dot));
  t.Stage1MovableSprite_Head.push_back(figureSprite(engine, r.head, true, r.headFallback, 1.5f));
  // The figure has no "none" form, unlike the effect names below: an empty name would give
  // "Figure_", which is not a registered template.
  t.Stage_1_SpinePrefabs.push_back(figureTemplate(r.figure));
  t.AnimationType_S1.push_back(r.kind);
  t.Stage_1_RollingType.push_back(r.rolling);
  t.Stage_1_MovableObjParticle.push_back(nameOr(r.travelEffect, travelEffectTemplate));
  t.Stage1Particles.push_back(nameOr(r.sparkle, sparkleTemplate));
  t.SFX_MovableObj_1.push_back(res.load<AudioClip>(sounds + "/Move"));
  t.SFX_MovableObj_1_After.push_back(res.load<AudioClip>(sounds + "/MoveAfter"));
  t.SFX_MovableObjEnd_1.push_back(res.load<AudioClip>(sounds + "/End"));
}

void addStageTwo(TracingThemes& t, Engine& engine, int index, const StageTwoRow& r) {
  Resources& res = engine.resources();
  std::string sounds = stageTwoSounds(index);
  t.Stage2Textures.push_back(lineTexture(r.reveal.a, r.reveal.b, r.reveal.pattern));
  t.Stage2SecondTex.push_back(lineTexture(r.second.a, r.second.b, r.second.pattern));
  t.Stage2_DotsTextures.push_back(dotTexture(r.dot));
  t.Stage_2_SpinePrefabs.push_back(figureTemplate(r.figure));
  t.AnimationType_S2.push_back(r.kind);
  t.Stage_2_IsRollingTexture.push_back(r.rolling);
  t.Stage_2_MovableObjParticle.push_back(nameOr(r.travelEffect, travelEffectTemplate));
  t.Stage_2_DragSprites.push_back(figureSprite(engine, r.drag, true, r.dragFallback, 2.0f));
  t.Stage_2_EaseTypeLinear.push_back(r.linear);
  // A row without multi-object names still adds an empty entry, which keeps this list in step with
  // the others.
  FollowerTemplates multi;
  for (std::string_view m : r.multi) multi.templates.push_back(multiObjectTemplate(m));
  t.Stage2MulMovableObj.push_back(std::move(multi));
  t.Stage2Particles.push_back(nameOr(r.sparkle, sparkleTemplate));
  t.SFX_MovableObj_2.push_back(res.load<AudioClip>(sounds + "/Move"));
  t.SFX_Drag_S2.push_back(res.load<AudioClip>(sounds + "/DragLoop"));
}

}  // namespace

TracingThemes makeTracingThemes(Engine& engine) {
  registerTracingTemplates(engine);
  TracingThemes t;
  int i = 0;
  for (const StageOneRow& r : stageOneRows()) addStageOne(t, engine, i++, r);
  // Numbering starts again at 0, because stage-two themes have their own lists and sound folders.
  i = 0;
  for (const StageTwoRow& r : stageTwoRows()) addStageTwo(t, engine, i++, r);
  return t;
}

// Lists three clips per stage-one row and two per stage-two row. The suffixes must match those
// loaded in addStageOne() and addStageTwo(), or a clip is left out of the prefetch.
std::vector<std::string> tracingThemeClips() {
  std::vector<std::string> clips;
  for (std::size_t i = 0; i < stageOneRows().size(); ++i)
    for (const char* clip : {"/Move", "/MoveAfter", "/End"}) clips.push_back(stageOneSounds(int(i)) + clip);
  for (std::size_t i = 0; i < stageTwoRows().size(); ++i)
    for (const char* clip : {"/Move", "/DragLoop"}) clips.push_back(stageTwoSounds(int(i)) + clip);
  return clips;
}

// The returned textures are dropped on purpose, as the call is made for what it leaves in the
// cache. The arguments have to equal those used when the lists are filled.
void paintThemeTexturesAhead() {
  for (const StageOneRow& r : stageOneRows()) {
    lineTexture(r.trail.a, r.trail.b, r.trail.pattern);
    lineTexture(r.second.a, r.second.b, r.second.pattern);
    dotTexture(r.dot);
  }
  for (const StageTwoRow& r : stageTwoRows()) {
    lineTexture(r.reveal.a, r.reveal.b, r.reveal.pattern);
    lineTexture(r.second.a, r.second.b, r.second.pattern);
    dotTexture(r.dot);
  }
  chalkTexture();
  chalkDotTexture();
  arrowsTexture();
  sparkleSprite();
  puffSprite();
}

// Adds the stage-one heads and stage-two drag pictures to the template figures. Repeats are not
// filtered out, so a picture used in several places can appear more than once.
std::vector<ArtRecipe> tracingFigureArt() {
  std::vector<ArtRecipe> recipes = figureTemplateArt();
  for (const StageOneRow& r : stageOneRows()) recipes.push_back(figureArt(r.head, true, r.headFallback));
  for (const StageTwoRow& r : stageTwoRows()) recipes.push_back(figureArt(r.drag, true, r.dragFallback));
  return recipes;
}

}  // namespace lawh
