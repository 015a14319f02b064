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
      {.head = U'\u270F',
       .headFallback = rgb(250, 200, 60),
       .trail = {.a = rgb(70, 140, 240), .b = rgb(120, 200, 255), .pattern = P::Gradient},
       .second = {.a = rgb(255, 255, 255), .b = rgb(190, 230, 255), .pattern = P::Sparkles},
       .dot = rgb(70, 140, 240),
       .figure = "Ladybug",
       .shader = kAlphaBlended,
       .kind = A::Normal,
       .rolling = R::Hor,
       .travelEffect = "",
       .sparkle = "Gold"},
      {.head = U'\U0001F41B',
       .headFallback = rgb(120, 200, 80),
       .trail = {.a = rgb(110, 200, 80), .b = rgb(230, 250, 150), .pattern = P::Dots},
       .second = {.a = rgb(255, 250, 200), .b = rgb(160, 230, 120), .pattern = P::Sparkles},
       .dot = rgb(110, 200, 80),
       .figure = "Butterfly",
       .shader = kAlphaBlended,
       .kind = A::MoveObjAfter,
       .rolling = R::Ver,
       .travelEffect = "Leaves",
       .sparkle = ""},
      {.head = U'\U0001F680',
       .headFallback = rgb(200, 200, 220),
       .trail = {.a = rgb(255, 120, 120), .b = rgb(120, 160, 255), .pattern = P::Rainbow},
       .second = {.a = rgb(255, 250, 210), .b = rgb(255, 210, 90), .pattern = P::Sparkles},
       .dot = rgb(255, 150, 60),
       .figure = "Rocket",
       .shader = kAdditive,
       .kind = A::SecondMask,
       .rolling = R::None,
       .travelEffect = "Stars",
       .sparkle = ""},
      {.head = U'\U0001F40C',
       .headFallback = rgb(240, 170, 90),
       .trail = {.a = rgb(255, 140, 190), .b = rgb(255, 210, 230), .pattern = P::Waves},
       .second = {.a = rgb(255, 255, 255), .b = rgb(255, 190, 220), .pattern = P::Sparkles},
       .dot = rgb(255, 120, 180),
       .figure = "Snail",
       .shader = kAlphaBlended,
       .kind = A::Normal,
       .rolling = R::Ver,
       .travelEffect = "",
       .sparkle = "Pink"},
      {.head = U'\U0001F41D',
       .headFallback = rgb(250, 210, 50),
       .trail = {.a = rgb(255, 200, 40), .b = rgb(120, 80, 40), .pattern = P::Stripes},
       .second = {.a = rgb(255, 250, 220), .b = rgb(255, 220, 90), .pattern = P::Sparkles},
       .dot = rgb(255, 190, 40),
       .figure = "Bee",
       .shader = kAlphaBlended,
       .kind = A::MoveObjAfter,
       .rolling = R::Hor,
       .travelEffect = "Hearts",
       .sparkle = ""},
      {.head = U'\U0001F41F',
       .headFallback = rgb(80, 170, 240),
       .trail = {.a = rgb(60, 190, 220), .b = rgb(170, 240, 250), .pattern = P::Waves},
       .second = {.a = rgb(255, 255, 255), .b = rgb(150, 230, 255), .pattern = P::Dots},
       .dot = rgb(60, 180, 230),
       .figure = "Fish",
       .shader = kUnlit,
       .kind = A::SecondMask,
       .rolling = R::None,
       .travelEffect = "Bubbles",
       .sparkle = ""},
      {.head = U'\U0001F697',
       .headFallback = rgb(230, 70, 70),
       .trail = {.a = rgb(240, 80, 80), .b = rgb(255, 200, 200), .pattern = P::Stripes},
       .second = {.a = rgb(255, 255, 255), .b = rgb(255, 200, 200), .pattern = P::Sparkles},
       .dot = rgb(240, 80, 80),
       .figure = "Car",
       .shader = kAlphaBlended,
       .kind = A::Normal,
       .rolling = R::None,
       .travelEffect = "",
       .sparkle = "Rainbow"},
  };
  return rows;
}

const std::vector<StageTwoRow>& stageTwoRows() {
  using A = AnimationType;
  using P = LinePattern;
  static const std::vector<StageTwoRow> rows = {
      {.drag = U'\U0001F981',
       .dragFallback = rgb(240, 180, 60),
       .reveal = {.a = rgb(255, 170, 50), .b = rgb(255, 230, 140), .pattern = P::Gradient},
       .second = {.a = rgb(255, 250, 220), .b = rgb(255, 200, 90), .pattern = P::Sparkles},
       .dot = rgb(255, 170, 50),
       .figure = "Lion",
       .shader = kAlphaBlended,
       .kind = A::Normal,
       .rolling = true,
       .travelEffect = "",
       .linear = false,
       .multi = {},
       .sparkle = "Gold"},
      {.drag = U'\U0001F427',
       .dragFallback = rgb(60, 60, 80),
       .reveal = {.a = rgb(90, 150, 230), .b = rgb(200, 230, 255), .pattern = P::Stripes},
       .second = {.a = rgb(255, 255, 255), .b = rgb(170, 210, 255), .pattern = P::Sparkles},
       .dot = rgb(90, 150, 230),
       .figure = "Penguin",
       .shader = kAlphaBlended,
       .kind = A::MoveObjAfter,
       .rolling = false,
       .travelEffect = "Bubbles",
       .linear = false,
       .multi = {},
       .sparkle = ""},
      {.drag = U'\U0001F34E',
       .dragFallback = rgb(220, 40, 40),
       .reveal = {.a = rgb(230, 60, 60), .b = rgb(255, 170, 170), .pattern = P::Dots},
       .second = {.a = rgb(150, 220, 90), .b = rgb(230, 255, 180), .pattern = P::Waves},
       .dot = rgb(230, 60, 60),
       .figure = "Apple",
       .shader = kAlphaBlended,
       .kind = A::SecondMask,
       .rolling = true,
       .travelEffect = "",
       .linear = false,
       .multi = {},
       .sparkle = ""},
      {.drag = U'\U0001F986',
       .dragFallback = rgb(120, 180, 90),
       .reveal = {.a = rgb(110, 200, 220), .b = rgb(200, 245, 250), .pattern = P::Waves},
       .second = {.a = rgb(255, 255, 255), .b = rgb(200, 245, 250), .pattern = P::Sparkles},
       .dot = rgb(110, 200, 220),
       .figure = "Duck",
       .shader = kAlphaBlended,
       .kind = A::MoveObjAfterMul,
       .rolling = false,
       .travelEffect = "Bubbles",
       .linear = false,
       .multi = {"Duck", "Chick", "Chick"},
       .sparkle = ""},
      {.drag = U'\U0001F430',
       .dragFallback = rgb(240, 240, 240),
       .reveal = {.a = rgb(250, 140, 40), .b = rgb(255, 210, 150), .pattern = P::Stripes},
       .second = {.a = rgb(255, 255, 255), .b = rgb(255, 220, 170), .pattern = P::Sparkles},
       .dot = rgb(250, 140, 40),
       .figure = "Carrot",
       .shader = kAlphaBlended,
       .kind = A::Normal,
       .rolling = false,
       .travelEffect = "",
       .linear = false,
       .multi = {},
       .sparkle = "Rainbow"},
      {.drag = U'\U0001F422',
       .dragFallback = rgb(90, 180, 90),
       .reveal = {.a = rgb(90, 180, 90), .b = rgb(190, 240, 160), .pattern = P::Dots},
       .second = {.a = rgb(255, 255, 230), .b = rgb(190, 240, 160), .pattern = P::Sparkles},
       .dot = rgb(90, 180, 90),
       .figure = "Turtle",
       .shader = kUnlit,
       .kind = A::MoveObjAfter,
       .rolling = true,
       .travelEffect = "Leaves",
       .linear = true,
       .multi = {},
       .sparkle = ""},
      {.drag = U'\U0001F420',
       .dragFallback = rgb(250, 160, 40),
       .reveal = {.a = rgb(60, 170, 240), .b = rgb(160, 225, 255), .pattern = P::Waves},
       .second = {.a = rgb(255, 255, 255), .b = rgb(160, 225, 255), .pattern = P::Sparkles},
       .dot = rgb(60, 170, 240),
       .figure = "TropicalFish",
       .shader = kAlphaBlended,
       .kind = A::MoveObjAfterMul,
       .rolling = true,
       .travelEffect = "Bubbles",
       .linear = true,
       .multi = {"TropicalFish", "Fish", "Blowfish"},
       .sparkle = ""},
      {.drag = U'\U0001F682',
       .dragFallback = rgb(200, 60, 60),
       .reveal = {.a = rgb(160, 110, 80), .b = rgb(230, 200, 160), .pattern = P::Stripes},
       .second = {.a = rgb(255, 255, 255), .b = rgb(230, 200, 160), .pattern = P::Sparkles},
       .dot = rgb(160, 110, 80),
       .figure = "Train",
       .shader = kAlphaBlended,
       .kind = A::MoveObjAfterMul,
       .rolling = false,
       .travelEffect = "",
       .linear = false,
       .multi = {"Train", "Wagon"},
       .sparkle = ""},
      {.drag = U'\U0001F98B',
       .dragFallback = rgb(90, 150, 240),
       .reveal = {.a = rgb(180, 110, 255), .b = rgb(250, 180, 240), .pattern = P::Rainbow},
       .second = {.a = rgb(255, 255, 255), .b = rgb(250, 200, 250), .pattern = P::Sparkles},
       .dot = rgb(180, 110, 255),
       .figure = "Butterfly",
       .shader = kAdditive,
       .kind = A::SecondMask,
       .rolling = false,
       .travelEffect = "Stars",
       .linear = false,
       .multi = {},
       .sparkle = ""},
      {.drag = U'\U0001F436',
       .dragFallback = rgb(200, 150, 100),
       .reveal = {.a = rgb(200, 140, 90), .b = rgb(250, 220, 180), .pattern = P::Dots},
       .second = {.a = rgb(255, 255, 255), .b = rgb(250, 220, 180), .pattern = P::Sparkles},
       .dot = rgb(200, 140, 90),
       .figure = "Dog",
       .shader = kAlphaBlended,
       .kind = A::MoveObjAfter,
       .rolling = false,
       .travelEffect = "Hearts",
       .linear = false,
       .multi = {},
       .sparkle = ""},
      // The night theme: a dark violet background (BG_ColorS2[10]) and stars that keep falling.
      {.drag = U'\U0001F989',
       .dragFallback = rgb(150, 110, 80),
       .reveal = {.a = rgb(255, 230, 110), .b = rgb(255, 250, 200), .pattern = P::Sparkles},
       .second = {.a = rgb(255, 255, 255), .b = rgb(255, 240, 150), .pattern = P::Sparkles},
       .dot = rgb(255, 220, 90),
       .figure = "Owl",
       .shader = kAdditive,
       .kind = A::Normal,
       .rolling = true,
       .travelEffect = "",
       .linear = false,
       .multi = {},
       .sparkle = "Blue"},
      {.drag = U'\U0001F438',
       .dragFallback = rgb(110, 200, 90),
       .reveal = {.a = rgb(110, 200, 90), .b = rgb(220, 250, 170), .pattern = P::Waves},
       .second = {.a = rgb(255, 255, 255), .b = rgb(220, 250, 170), .pattern = P::Dots},
       .dot = rgb(110, 200, 90),
       .figure = "Frog",
       .shader = kAlphaBlended,
       .kind = A::MoveObjAfter,
       .rolling = false,
       .travelEffect = "",
       .linear = true,
       .multi = {},
       .sparkle = ""},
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
  for (const StageOneRow& r : stageOneRows()) addStageOne(t, engine.resources(), i++, r);
  i = 0;
  for (const StageTwoRow& r : stageTwoRows()) addStageTwo(t, engine.resources(), i++, r);
  return t;
}

}  // namespace lawh
