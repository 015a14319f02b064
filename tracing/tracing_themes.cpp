#include "tracing/tracing_themes.h"

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/resources.h"
#include "tracing/theme_art.h"
#include "tracing/tracing_templates.h"

namespace lawh {

namespace {

// Shader names the renderer may interpret; the strokes' own are the engine's (TracingEngine).
constexpr std::string_view kAlphaBlended = "Mobile/Particles/Alpha Blended";
constexpr std::string_view kAdditive = "Mobile/Particles/Additive";
constexpr std::string_view kUnlit = "Unlit/Transparent";

struct LineArt {
  Color a, b;
  LinePattern pattern;
};

// One stage-one theme: a head draws the stroke with its trail; after the last stroke the theme's
// finishing animation plays.
struct StageOneRow {
  char32_t head;
  Color headFallback;
  LineArt trail, second;
  Color dot;
  std::string_view figure;  // runs along the strokes in a MoveObjAfter finish
  std::string_view shader;
  AnimationType kind;
  RollingType rolling;
  std::string_view travelEffect;  // "" = none
  std::string_view sparkle;       // finish sparkles of a Normal theme; "" = none
};

// One stage-two theme: the child drags a picture and the reveal line follows it.
struct StageTwoRow {
  char32_t drag;
  Color dragFallback;
  LineArt reveal, second;
  Color dot;
  std::string_view figure;
  std::string_view shader;
  AnimationType kind;
  bool rolling;
  std::string_view travelEffect;
  bool linear;
  std::vector<std::string_view> multi;  // the objects of a MoveObjAfterMul finish
  std::string_view sparkle;
};

Color rgb(int r, int g, int b) {
  return Color::rgb255(r, g, b);
}

const std::vector<StageOneRow>& stageOneRows() {
  using A = AnimationType;
  using R = RollingType;
  using P = LinePattern;
  static const std::vector<StageOneRow> rows = {
      {U'\u270F',
       rgb(250, 200, 60),
       {rgb(70, 140, 240), rgb(120, 200, 255), P::Gradient},
       {rgb(255, 255, 255), rgb(190, 230, 255), P::Sparkles},
       rgb(70, 140, 240),
       "Ladybug",
       kAlphaBlended,
       A::Normal,
       R::Hor,
       "",
       "Gold"},
      {U'\U0001F41B',
       rgb(120, 200, 80),
       {rgb(110, 200, 80), rgb(230, 250, 150), P::Dots},
       {rgb(255, 250, 200), rgb(160, 230, 120), P::Sparkles},
       rgb(110, 200, 80),
       "Butterfly",
       kAlphaBlended,
       A::MoveObjAfter,
       R::Ver,
       "Leaves",
       ""},
      {U'\U0001F680',
       rgb(200, 200, 220),
       {rgb(255, 120, 120), rgb(120, 160, 255), P::Rainbow},
       {rgb(255, 250, 210), rgb(255, 210, 90), P::Sparkles},
       rgb(255, 150, 60),
       "Rocket",
       kAdditive,
       A::SecondMask,
       R::None,
       "Stars",
       ""},
      {U'\U0001F40C',
       rgb(240, 170, 90),
       {rgb(255, 140, 190), rgb(255, 210, 230), P::Waves},
       {rgb(255, 255, 255), rgb(255, 190, 220), P::Sparkles},
       rgb(255, 120, 180),
       "Snail",
       kAlphaBlended,
       A::Normal,
       R::Ver,
       "",
       "Pink"},
      {U'\U0001F41D',
       rgb(250, 210, 50),
       {rgb(255, 200, 40), rgb(120, 80, 40), P::Stripes},
       {rgb(255, 250, 220), rgb(255, 220, 90), P::Sparkles},
       rgb(255, 190, 40),
       "Bee",
       kAlphaBlended,
       A::MoveObjAfter,
       R::Hor,
       "Hearts",
       ""},
      {U'\U0001F41F',
       rgb(80, 170, 240),
       {rgb(60, 190, 220), rgb(170, 240, 250), P::Waves},
       {rgb(255, 255, 255), rgb(150, 230, 255), P::Dots},
       rgb(60, 180, 230),
       "Fish",
       kUnlit,
       A::SecondMask,
       R::None,
       "Bubbles",
       ""},
      {U'\U0001F697',
       rgb(230, 70, 70),
       {rgb(240, 80, 80), rgb(255, 200, 200), P::Stripes},
       {rgb(255, 255, 255), rgb(255, 200, 200), P::Sparkles},
       rgb(240, 80, 80),
       "Car",
       kAlphaBlended,
       A::Normal,
       R::None,
       "",
       "Rainbow"},
  };
  return rows;
}

const std::vector<StageTwoRow>& stageTwoRows() {
  using A = AnimationType;
  using P = LinePattern;
  static const std::vector<StageTwoRow> rows = {
      {U'\U0001F981',
       rgb(240, 180, 60),
       {rgb(255, 170, 50), rgb(255, 230, 140), P::Gradient},
       {rgb(255, 250, 220), rgb(255, 200, 90), P::Sparkles},
       rgb(255, 170, 50),
       "Lion",
       kAlphaBlended,
       A::Normal,
       true,
       "",
       false,
       {},
       "Gold"},
      {U'\U0001F427',
       rgb(60, 60, 80),
       {rgb(90, 150, 230), rgb(200, 230, 255), P::Stripes},
       {rgb(255, 255, 255), rgb(170, 210, 255), P::Sparkles},
       rgb(90, 150, 230),
       "Penguin",
       kAlphaBlended,
       A::MoveObjAfter,
       false,
       "Bubbles",
       false,
       {},
       ""},
      {U'\U0001F34E',
       rgb(220, 40, 40),
       {rgb(230, 60, 60), rgb(255, 170, 170), P::Dots},
       {rgb(150, 220, 90), rgb(230, 255, 180), P::Waves},
       rgb(230, 60, 60),
       "Apple",
       kAlphaBlended,
       A::SecondMask,
       true,
       "",
       false,
       {},
       ""},
      {U'\U0001F986',
       rgb(120, 180, 90),
       {rgb(110, 200, 220), rgb(200, 245, 250), P::Waves},
       {rgb(255, 255, 255), rgb(200, 245, 250), P::Sparkles},
       rgb(110, 200, 220),
       "Duck",
       kAlphaBlended,
       A::MoveObjAfterMul,
       false,
       "Bubbles",
       false,
       {"Duck", "Chick", "Chick"},
       ""},
      {U'\U0001F430',
       rgb(240, 240, 240),
       {rgb(250, 140, 40), rgb(255, 210, 150), P::Stripes},
       {rgb(255, 255, 255), rgb(255, 220, 170), P::Sparkles},
       rgb(250, 140, 40),
       "Carrot",
       kAlphaBlended,
       A::Normal,
       false,
       "",
       false,
       {},
       "Rainbow"},
      {U'\U0001F422',
       rgb(90, 180, 90),
       {rgb(90, 180, 90), rgb(190, 240, 160), P::Dots},
       {rgb(255, 255, 230), rgb(190, 240, 160), P::Sparkles},
       rgb(90, 180, 90),
       "Turtle",
       kUnlit,
       A::MoveObjAfter,
       true,
       "Leaves",
       true,
       {},
       ""},
      {U'\U0001F420',
       rgb(250, 160, 40),
       {rgb(60, 170, 240), rgb(160, 225, 255), P::Waves},
       {rgb(255, 255, 255), rgb(160, 225, 255), P::Sparkles},
       rgb(60, 170, 240),
       "TropicalFish",
       kAlphaBlended,
       A::MoveObjAfterMul,
       true,
       "Bubbles",
       true,
       {"TropicalFish", "Fish", "Blowfish"},
       ""},
      {U'\U0001F682',
       rgb(200, 60, 60),
       {rgb(160, 110, 80), rgb(230, 200, 160), P::Stripes},
       {rgb(255, 255, 255), rgb(230, 200, 160), P::Sparkles},
       rgb(160, 110, 80),
       "Train",
       kAlphaBlended,
       A::MoveObjAfterMul,
       false,
       "",
       false,
       {"Train", "Wagon"},
       ""},
      {U'\U0001F98B',
       rgb(90, 150, 240),
       {rgb(180, 110, 255), rgb(250, 180, 240), P::Rainbow},
       {rgb(255, 255, 255), rgb(250, 200, 250), P::Sparkles},
       rgb(180, 110, 255),
       "Butterfly",
       kAdditive,
       A::SecondMask,
       false,
       "Stars",
       false,
       {},
       ""},
      {U'\U0001F436',
       rgb(200, 150, 100),
       {rgb(200, 140, 90), rgb(250, 220, 180), P::Dots},
       {rgb(255, 255, 255), rgb(250, 220, 180), P::Sparkles},
       rgb(200, 140, 90),
       "Dog",
       kAlphaBlended,
       A::MoveObjAfter,
       false,
       "Hearts",
       false,
       {},
       ""},
      // The night theme: a dark violet background (BG_ColorS2[10]) and stars that keep falling.
      {U'\U0001F989',
       rgb(150, 110, 80),
       {rgb(255, 230, 110), rgb(255, 250, 200), P::Sparkles},
       {rgb(255, 255, 255), rgb(255, 240, 150), P::Sparkles},
       rgb(255, 220, 90),
       "Owl",
       kAdditive,
       A::Normal,
       true,
       "",
       false,
       {},
       "Blue"},
      {U'\U0001F438',
       rgb(110, 200, 90),
       {rgb(110, 200, 90), rgb(220, 250, 170), P::Waves},
       {rgb(255, 255, 255), rgb(220, 250, 170), P::Dots},
       rgb(110, 200, 90),
       "Frog",
       kAlphaBlended,
       A::MoveObjAfter,
       false,
       "",
       true,
       {},
       ""},
  };
  return rows;
}

std::string nameOr(std::string_view name, std::string (*templateName)(std::string_view)) {
  return name.empty() ? std::string() : templateName(name);
}

void addStageOne(TracingThemes& t, Resources& res, int index, const StageOneRow& r) {
  std::string sounds = "Sounds/Tracing/Stage1/Theme" + std::to_string(index);
  t.Stage1Textures.push_back(lineTexture(r.trail.a, r.trail.b, r.trail.pattern));
  t.Stage1SecondTex.push_back(lineTexture(r.second.a, r.second.b, r.second.pattern));
  t.Stage1_DotsTextures.push_back(dotTexture(r.dot));
  t.Stage1MovableSprite_Head.push_back(figureSprite(r.head, true, r.headFallback, 1.5f));
  t.Stage_1_SpinePrefabs.push_back(figureTemplate(r.figure));
  t.MaterialType_S1.emplace_back(r.shader);
  t.AnimationType_S1.push_back(r.kind);
  t.Stage_1_RollingType.push_back(r.rolling);
  t.Stage_1_MovableObjParticle.push_back(nameOr(r.travelEffect, travelEffectTemplate));
  t.Stage1Particles.push_back(nameOr(r.sparkle, sparkleTemplate));
  t.SFX_MovableObj_1.push_back(res.load<AudioClip>(sounds + "/Move"));
  t.SFX_MovableObj_1_After.push_back(res.load<AudioClip>(sounds + "/MoveAfter"));
  t.SFX_MovableObjEnd_1.push_back(res.load<AudioClip>(sounds + "/End"));
}

void addStageTwo(TracingThemes& t, Resources& res, int index, const StageTwoRow& r) {
  std::string sounds = "Sounds/Tracing/Stage2/Theme" + std::to_string(index);
  t.Stage2Textures.push_back(lineTexture(r.reveal.a, r.reveal.b, r.reveal.pattern));
  t.Stage2SecondTex.push_back(lineTexture(r.second.a, r.second.b, r.second.pattern));
  t.Stage2_DotsTextures.push_back(dotTexture(r.dot));
  t.Stage_2_SpinePrefabs.push_back(figureTemplate(r.figure));
  t.MaterialType_S2.emplace_back(r.shader);
  t.AnimationType_S2.push_back(r.kind);
  t.Stage_2_IsRollingTexture.push_back(r.rolling);
  t.Stage_2_MovableObjParticle.push_back(nameOr(r.travelEffect, travelEffectTemplate));
  t.Stage_2_DragSprites.push_back(figureSprite(r.drag, true, r.dragFallback, 2.0f));
  t.Stage_2_EaseTypeLinear.push_back(r.linear);
  PrefbsArray multi;
  for (std::string_view m : r.multi) multi.Array.push_back(multiObjectTemplate(m));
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
  for (const StageOneRow& r : stageOneRows()) addStageOne(t, engine.resources(), i++, r);
  i = 0;
  for (const StageTwoRow& r : stageTwoRows()) addStageTwo(t, engine.resources(), i++, r);
  return t;
}

}  // namespace lawh
