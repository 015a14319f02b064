/*
 * Builds the tracing activity's objects in code. Small tables of figures and effects are turned
 * into named builder functions kept in the engine's Templates, while celebrations and confetti are
 * built directly on request. registerTracingTemplates fills the store once per engine; a stored
 * builder later receives a scene and an optional parent and returns a fresh root object. The name
 * helpers near the end serve both the registration here and the theme lists that refer to
 * templates, so a changed prefix reaches both sides. The tables are function-local statics,
 * created on first use and only read afterwards.
 */
#include "tracing/tracing_templates.h"

#include <vector>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "tracing/destroy_after.h"
#include "tracing/theme_art.h"

namespace lawh {

namespace {

// One row yields two templates, a "Figure_" one and a "Mul_" one. The name is a view and owns no
// text, which holds because the rows are written with string literals.
struct FigureArt {
  std::string_view name;
  char32_t emoji;
  Color fallback;
};

// Every figure the themes name. Emoji look left; figures are turned to face the way they travel.
const std::vector<FigureArt>& figures() {
  // A new row is enough to register both templates and to add the picture to figureTemplateArt(),
  // as both loop over this table. Names must stay unique because they become template names.
  static const std::vector<FigureArt> all = {
      {"Ladybug", U'\U0001F41E', Color::rgb255(230, 60, 60)},
      {"Butterfly", U'\U0001F98B', Color::rgb255(90, 150, 240)},
      {"Rocket", U'\U0001F680', Color::rgb255(200, 200, 220)},
      {"Snail", U'\U0001F40C', Color::rgb255(240, 170, 90)},
      {"Bee", U'\U0001F41D', Color::rgb255(250, 210, 50)},
      {"Fish", U'\U0001F41F', Color::rgb255(80, 170, 240)},
      {"Car", U'\U0001F697', Color::rgb255(230, 70, 70)},
      {"Lion", U'\U0001F981', Color::rgb255(240, 180, 60)},
      {"Penguin", U'\U0001F427', Color::rgb255(60, 60, 80)},
      {"Apple", U'\U0001F34E', Color::rgb255(220, 40, 40)},
      {"Duck", U'\U0001F986', Color::rgb255(120, 180, 90)},
      {"Chick", U'\U0001F425', Color::rgb255(255, 220, 60)},
      {"Rabbit", U'\U0001F430', Color::rgb255(240, 240, 240)},
      {"Turtle", U'\U0001F422', Color::rgb255(90, 180, 90)},
      {"TropicalFish", U'\U0001F420', Color::rgb255(250, 160, 40)},
      {"Blowfish", U'\U0001F421', Color::rgb255(230, 200, 120)},
      {"Train", U'\U0001F682', Color::rgb255(200, 60, 60)},
      {"Wagon", U'\U0001F683', Color::rgb255(220, 180, 60)},
      {"Dog", U'\U0001F436', Color::rgb255(200, 150, 100)},
      {"Owl", U'\U0001F989', Color::rgb255(150, 110, 80)},
      {"Frog", U'\U0001F438', Color::rgb255(110, 200, 90)},
      {"Elephant", U'\U0001F418', Color::rgb255(160, 170, 190)},
      {"Caterpillar", U'\U0001F41B', Color::rgb255(120, 200, 80)},
      {"Pencil", U'\u270F', Color::rgb255(250, 200, 60)},
      {"Star", U'\u2B50', Color::rgb255(255, 210, 40)},
      {"Carrot", U'\U0001F955', Color::rgb255(250, 140, 40)},
  };
  return all;
}

struct EffectArt {
  std::string_view name;
  bool sparkle;  // sparkle sprite, else a soft puff
  std::vector<Color> colors;
};

const std::vector<EffectArt>& travelEffects() {
  static const std::vector<EffectArt> all = {
      {"Bubbles", false, {Color::rgb255(200, 240, 255), Color::rgb255(150, 220, 255)}},
      {"Stars", true, {Color::rgb255(255, 230, 90), Color::white()}},
      {"Hearts", false, {Color::rgb255(255, 150, 190), Color::rgb255(255, 200, 220)}},
      {"Leaves", false, {Color::rgb255(150, 220, 110), Color::rgb255(210, 240, 140)}},
  };
  return all;
}

const std::vector<EffectArt>& sparkles() {
  // The sparkle flag has no effect for this table: the builder of these templates uses
  // sparkleSprite() without reading it. Only the travel effects choose their sprite by the flag.
  static const std::vector<EffectArt> all = {
      {"Gold", true, {Color::rgb255(255, 220, 80), Color::white()}},
      {"Pink", true, {Color::rgb255(255, 140, 200), Color::white()}},
      {"Rainbow",
       true,
       {Color::rgb255(255, 90, 90), Color::rgb255(255, 200, 60), Color::rgb255(90, 200, 120),
        Color::rgb255(80, 160, 255), Color::rgb255(180, 110, 255)}},
      {"Blue", true, {Color::rgb255(120, 200, 255), Color::white()}},
  };
  return all;
}

// A null parent puts the new object at the top level of the scene; otherwise it becomes a child of
// the parent.
Object& makeRoot(Scene& scene, Object* parent, std::string_view name) {
  return parent ? parent->addChild(std::string(name)) : scene.create(std::string(name));
}

// Adds a particle system that throws out count particles at time 0 and whose duration equals one
// particle lifetime. Settings outside the parameters, such as sortingOrder or spinSpeed, are made
// by the caller on the returned reference.
ParticleSystem& burst(Object& o, std::shared_ptr<Sprite> sprite, std::vector<Color> colors, int count,
                      float speed, float life, float size) {
  auto& ps = o.add<ParticleSystem>();
  ps.sprite = std::move(sprite);
  ps.colors = std::move(colors);
  ps.bursts = {{0, count}};
  ps.startSpeed = speed;
  ps.startLifetime = life;
  ps.startSize = size;
  ps.duration = life;
  return ps;
}

Object& buildMarker(Scene& scene, Object* parent, std::string_view name, MarkerShape shape, Color fill) {
  Object& root = makeRoot(scene, parent, name);
  root.setLayer(kTickLayer);
  auto& sprite = root.add<SpriteRenderer>();
  sprite.sprite = markerSprite(shape, fill);
  root.add<CircleCollider2D>().radius = kTickRadius;
  Object& stars = root.addChild("Stars");
  // The layer is set on the child as well as on the root, so the stars do not depend on a layer
  // being passed down from the parent.
  stars.setLayer(kTickLayer);
  auto& ps = burst(stars, sparkleSprite(), {Color::rgb255(255, 230, 90), Color::white()}, 14, 3, 0.6f, 0.4f);
  ps.sortingOrder = 7;
  return root;
}

void registerMarkers(Templates& t) {
  // The builders run after this function has returned, so they capture these colours by value;
  // references to the locals would dangle.
  const Color circle = Color::rgb255(255, 150, 60), square = Color::rgb255(90, 170, 250),
              triangle = Color::rgb255(120, 200, 90);
  t.add(std::string(kTikBtnPrefabCirc), [=](Scene& s, Object* p) -> Object& {
    return buildMarker(s, p, kTikBtnPrefabCirc, MarkerShape::Circle, circle);
  });
  t.add(std::string(kTikBtnPrefabSquare), [=](Scene& s, Object* p) -> Object& {
    return buildMarker(s, p, kTikBtnPrefabSquare, MarkerShape::Square, square);
  });
  t.add(std::string(kTikBtnPrefabTria), [=](Scene& s, Object* p) -> Object& {
    return buildMarker(s, p, kTikBtnPrefabTria, MarkerShape::Triangle, triangle);
  });
}

void registerEffects(Templates& t) {
  t.add(std::string(kChalkDisapearParticle), [](Scene& s, Object* p) -> Object& {
    Object& root = makeRoot(s, p, kChalkDisapearParticle);
    auto& ps = burst(root, puffSprite(), {Color(0.97f, 0.97f, 0.94f, 0.8f)}, 5, 0.9f, 0.5f, 0.45f);
    ps.playOnAwake = true;
    ps.sortingOrder = 8;
    // The five particles leave at time 0 and live 0.5 seconds, so the puff has faded before the
    // object is removed after 1 second.
    root.add<DestroyAfter>().seconds = 1;
    return root;
  });
  t.add(std::string(kMulMovePrefab),
        [](Scene& s, Object* p) -> Object& { return makeRoot(s, p, kMulMovePrefab); });
  for (const EffectArt& e : travelEffects()) {
    std::string name = travelEffectTemplate(e.name);
    // The builder keeps its own copies of the name and the row, since name is a local of this loop
    // turn and is gone by the time a clone is built.
    t.add(name, [name, e](Scene& s, Object* p) -> Object& {
      Object& root = makeRoot(s, p, name);
      Object& system = root.addChild("system");
      auto& ps = system.add<ParticleSystem>();
      ps.sprite = e.sparkle ? sparkleSprite() : puffSprite();
      ps.colors = e.colors;
      ps.looping = true;
      // With a lifetime of 0.7 seconds, about 17 particles are alive at once (24 x 0.7 = 16.8).
      // Raising either value raises that number in proportion.
      ps.emissionRate = 24;
      ps.startLifetime = 0.7f;
      ps.startSpeed = 0.6f;
      ps.startSize = 0.35f;
      ps.sortingOrder = 2;
      return root;
    });
  }
  for (const EffectArt& e : sparkles()) {
    std::string name = sparkleTemplate(e.name);
    t.add(name, [name, e](Scene& s, Object* p) -> Object& {
      Object& root = makeRoot(s, p, name);
      burst(root, sparkleSprite(), e.colors, 6, 1.6f, 0.8f, 0.45f).spinSpeed = 180;
      return root;
    });
  }
}

void registerFigures(Templates& t) {
  for (const FigureArt& f : figures()) {
    std::string figure = figureTemplate(f.name), multi = multiObjectTemplate(f.name);
    t.add(figure, [figure, f](Scene& s, Object* p) -> Object& {
      Object& root = makeRoot(s, p, figure);
      Object& art = root.addChild("Art");
      // The turn sits on the child and not on the root, so code that rotates the clone itself adds
      // to this turn instead of overwriting it.
      art.setLocalEulerAngles({0, 0, -90});
      auto& sprite = art.add<SpriteRenderer>();
      sprite.sprite = figureSprite(s.engine(), f.emoji, true, f.fallback, 1.6f);
      sprite.sortingOrder = 4;
      return root;
    });
    t.add(multi, [multi, f](Scene& s, Object* p) -> Object& {
      Object& root = makeRoot(s, p, multi);
      Object& obj = root.addChild("Obj");
      obj.setLocalEulerAngles({0, 90, 0});
      // This picture is a little smaller than the "Figure_" one (1.4 against 1.6) and keeps the
      // renderer's default sorting order.
      obj.add<SpriteRenderer>().sprite = figureSprite(s.engine(), f.emoji, true, f.fallback, 1.4f);
      return root;
    });
  }
}

}  // namespace

// One recipe per figure covers both of its templates, because they use the same emoji, flag and
// fallback and differ only in size, which a recipe does not take. Keep these arguments equal to
// those in registerFigures().
std::vector<ArtRecipe> figureTemplateArt() {
  std::vector<ArtRecipe> recipes;
  for (const FigureArt& f : figures()) recipes.push_back(figureArt(f.emoji, true, f.fallback));
  return recipes;
}

std::string figureTemplate(std::string_view name) {
  return "Figure_" + std::string(name);
}
std::string multiObjectTemplate(std::string_view name) {
  return "Mul_" + std::string(name);
}
std::string travelEffectTemplate(std::string_view name) {
  return "Travel_" + std::string(name);
}
std::string sparkleTemplate(std::string_view name) {
  return "CFX_Sparkle_" + std::string(name);
}

void registerTracingTemplates(Engine& engine) {
  Templates& t = engine.templates();
  // One name stands for the whole set: if the circle marker is registered, all the others are
  // taken to be there too. A template added outside the three calls below would miss this guard.
  if (t.has(kTikBtnPrefabCirc)) return;
  registerMarkers(t);
  registerEffects(t);
  registerFigures(t);
}

Object& buildCelebration(Object& parent, int stage, int theme) {
  Object& root = parent.addChild("Celeb" + std::to_string(stage) + "_" + std::to_string(theme));
  const auto& palette = tracingPalette();
  auto& ps = root.add<ParticleSystem>();
  // Neighbouring themes alternate between the two sprites: stage 1 with theme 0 gives 1, odd, so
  // sparkles; stage 1 with theme 1 gives 2, even, so puffs.
  ps.sprite = (stage + theme) % 2 ? sparkleSprite() : puffSprite();
  // Four colours are fixed and the fifth comes from the palette. The remainder wraps a theme
  // number beyond the palette's end back to its start, which needs a palette with at least one
  // colour.
  ps.colors = {Color::rgb255(255, 120, 120), Color::rgb255(255, 210, 80), Color::rgb255(110, 200, 140),
               Color::rgb255(110, 170, 255), palette[std::size_t(theme) % palette.size()]};
  ps.looping = true;
  ps.emissionRate = 30;
  ps.startLifetime = 2.2f;
  ps.startSpeed = 4;
  ps.startSize = 0.6f;
  ps.gravity = 2;
  ps.coneAngle = 50;
  ps.spawnRadius = 6;
  ps.spinSpeed = 90;
  ps.sortingOrder = 20;
  root.setLocalPosition({0, -7, -1});
  // Switched off as the last step, so the caller decides when the looping emission is seen.
  root.setActive(false);
  return root;
}

// No position is set here, so placing the root is left to the caller. The tint is one of four
// colours, the other three being the same for any confetti. At 40 particles a second living 4
// seconds, about 160 are alive once the flow is steady.
Object& buildConfetti(Scene& scene, Object* parent, std::string name, Color tint) {
  Object& root = makeRoot(scene, parent, name);
  auto& ps = root.add<ParticleSystem>();
  ps.sprite = puffSprite();
  ps.colors = {tint, Color::rgb255(255, 210, 80), Color::rgb255(120, 200, 255), Color::rgb255(255, 140, 200)};
  ps.looping = true;
  ps.emissionRate = 40;
  ps.startLifetime = 4;
  ps.startSpeed = 0.5f;
  ps.startSize = 0.35f;
  ps.gravity = 1.5f;
  ps.spawnRadius = 12;
  ps.spinSpeed = 120;
  ps.sortingOrder = 21;
  root.setActive(false);
  return root;
}

}  // namespace lawh
