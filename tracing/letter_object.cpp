/*
 * Builds the object tree of a traceable letter or number from its glyph data, on demand. A
 * template registered here fetches the glyph through glyphOf() and passes it to
 * buildLetterObject(), which lays out strokes, tick places, dots and guide picture, and then adds
 * the components and their assets. Glyphs and guide pictures sit in two process-wide caches, each
 * behind its own mutex, so later builds of a level reuse them. A GlyphDataError is caught and
 * logged: without a guide picture the object lacks that child, without a glyph it is built empty.
 */
#include "tracing/letter_object.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "tracing/path_authoring.h"
#include "tracing/stroke_collider.h"
#include "tracing/stroke_path.h"
#include "tracing/theme_art.h"
#include "tracing/tracing_engine.h"
#include "tracing/tracing_templates.h"

namespace lawh {

namespace {

constexpr float kMarkerZ = -1;         // tick places and dots, in front of the strokes
// Stroke numbers start at 1, so stroke 1's groups stand at z -0.01 and stroke 3's at -0.03, still
// well behind the markers at -1.
constexpr float kGroupStepZ = -0.01f;  // each later stroke's colliders a little nearer
const Color kStrokeColor = Color::rgb255(120, 130, 165);
const Color kGuideColor = Color::rgb255(226, 230, 242);

Vec3 toVec3(GlyphPoint p, float z = 0) {
  return {p.x, p.y, z};
}

std::vector<Vec3> strokePoints(const GlyphStroke& s) {
  std::vector<Vec3> points;
  for (GlyphPoint p : s.points) points.push_back(toVec3(p));
  return points;
}

// The guide picture of a glyph, drawn once per process; null when the font cannot draw it.
std::shared_ptr<Sprite> guidePicture(const Glyph& glyph, Log& log) {
  static std::mutex mutex;
  static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> cache;
  // Held while the picture is drawn as well, so two threads asking for the same glyph do not both
  // render it.
  std::lock_guard lock(mutex);
  auto key = std::pair{int(glyph.kind), glyph.level};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<Sprite> sprite;
  try {
    sprite =
        Sprite::of(std::make_shared<Texture>(renderGlyphPicture(glyph), "New Sprite"), kGlyphPixelsPerUnit);
  } catch (const GlyphDataError& e) {
    log.write(std::string("letter object: no guide picture: ") + e.what());
  }
  // A null result is stored too, so a glyph the font cannot draw is tried and logged once rather
  // than at every build.
  return cache[key] = sprite;
}

LineRenderer& addLine(Object& o, float width, int sortingOrder, std::shared_ptr<Texture> texture = nullptr) {
  auto& line = o.add<LineRenderer>();
  // Points are taken in the object's own space, so a line follows the letter when it is moved or
  // scaled.
  line.useWorldSpace = false;
  line.startWidth = line.endWidth = width;
  line.sortingOrder = sortingOrder;
  line.textureMode = LineTextureMode::Tile;
  line.material = std::make_shared<Material>();
  line.material->mainTexture = std::move(texture);
  return line;
}

TrailRenderer& addTrail(Object& o, int sortingOrder) {
  auto& trail = o.add<TrailRenderer>();
  trail.startWidth = trail.endWidth = 1;
  trail.startColor = trail.endColor = Color::white();
  trail.minVertexDistance = 0.1f;
  trail.time = 0;
  // Round, as chalk drawn by a fingertip.
  trail.numCornerVertices = trail.numCapVertices = 6;
  trail.sortingOrder = sortingOrder;
  trail.material = std::make_shared<Material>();
  return trail;
}

// The tag goes on the side, the object that carries the collider, not on its group. "Before" and
// "After" of one stroke share the tag and are told apart by name alone.
void addColliderSide(Object& group, const char* name, const std::string& tag, std::vector<Vec2> centers) {
  Object& side = group.addChild(name);
  side.setTag(tag);
  auto& collider = side.add<StrokeCollider>();
  collider.centers = std::move(centers);
  collider.radius = kFingerRadius;
}

// "cols" or "S3cols": the touch colliders of one stroke, split at the checkpoint.
void addColliderGroup(Object& part, const char* name, const std::string& tag, const std::vector<Vec3>& dense,
                      int checkPoint, int strokeIndex) {
  Object& group = part.addChild(name);
  group.setLocalPosition({0, 0, kGroupStepZ * float(strokeIndex)});
  auto centers = [&](int first, int last) {
    std::vector<Vec2> out;
    for (int i = first; i <= last; ++i) out.push_back(dense[std::size_t(i)].xy());
    return out;
  };
  const int last = int(dense.size()) - 1;
  // With 10 points and checkPoint 4, "Before" takes points 0 to 3 and "After" 3 to 9. The shared
  // point leaves no gap for a finger that slides across the split.
  if (checkPoint > 0) {
    addColliderSide(group, "Before", tag, centers(0, checkPoint - 1));
    addColliderSide(group, "After", tag, centers(checkPoint - 1, last));
  } else {
    addColliderSide(group, "Before", tag, centers(0, last));
  }
  // Both groups of a stroke start switched off; whoever runs a stage has to activate the one it
  // needs.
  group.setActive(false);
}

void buildStroke(Object& parts, const GlyphStroke& stroke, int k) {
  Object& part = parts.addChild("Part_" + std::to_string(k));
  auto& line =
      addLine(part, 1, 1, lineTexture(Color::white(), Color::rgb255(220, 225, 240), LinePattern::Gradient));
  line.startColor = line.endColor = kStrokeColor;
  line.textureMode = LineTextureMode::Stretch;
  std::vector<Vec3> points = strokePoints(stroke);
  line.setPositions(points);
  const Vec3 first = points.front();

  Object& move1 = part.addChild("ObjToMove1");
  move1.setLocalPosition(first);
  addTrail(move1, 2);
  move1.addChild("Movable").add<SpriteRenderer>();
  move1.setActive(false);

  Object& move2 = part.addChild("ObjToMove2");
  move2.setLocalPosition(first);
  move2.addChild("Movable").add<SpriteRenderer>();
  move2.setActive(false);

  Object& mask = part.addChild("SecondMask");
  mask.setLocalPosition(first);
  addTrail(mask, 3);
  mask.setActive(false);

  addLine(part.addChild("MovingLineRenderer"), 1, 2);
  auto& chalk = addLine(part.addChild("MovingLineRenderer2"), 1, 4);
  chalk.startColor = chalk.endColor = Color::white();

  // Only this copy is densified, for the colliders and the checkpoint index; the line above keeps
  // the glyph's own points.
  std::vector<Vec3> dense = points;
  densifyPoints(dense, kStrokeSegment);
  // Zero also stands for "no split": a stroke without a checkpoint, or with one nearest to its
  // first point, gets a single "Before" side.
  int checkPoint = 0;
  if (stroke.checkpoint) {
    // The index counts points of the dense list, the one the colliders are cut from, so it has to
    // be taken after densifyPoints().
    checkPoint =
        nearestPointIndex(dense, {stroke.checkpoint->x, stroke.checkpoint->y}, {0, int(dense.size()) - 1});
    part.addChild("CheckPoint").setLocalPosition(toVec3(*stroke.checkpoint));
  }
  addColliderGroup(part, "cols", "Part_" + std::to_string(k), dense, checkPoint, k);
  addColliderGroup(part, "S3cols", "S3_Part" + std::to_string(k), dense, checkPoint, k);

  Object& drag = part.addChild("DragImg");
  drag.addChild("Img").add<SpriteRenderer>().sortingOrder = 5;
  drag.setActive(false);
}

void buildDots(Object& letter, const Glyph& glyph) {
  Object& dots = letter.addChild("Dots");
  int j = 0;
  for (GlyphPoint d : glyph.dots) {
    Object& dot = dots.addChild("Dot_" + std::to_string(++j));
    dot.setLocalPosition(toVec3(d, kMarkerZ));
    addLine(dot, 1, 2).startColor = Color::white();
    Object& mask = dot.addChild("Mask");
    mask.add<SpriteRenderer>().sprite = puffSprite();
    mask.setActive(false);
  }
}

void setEngineAssets(TracingEngine& tracing, Resources& res, GlyphKind kind) {
  tracing.assets.dotDefaultTex = dotTexture(Color::rgb255(200, 205, 225));
  tracing.assets.dotChalkTex = chalkDotTexture();
  tracing.assets.chalkTexture = chalkTexture();
  tracing.assets.arrowsTexture = arrowsTexture();
  tracing.assets.audClick = res.load<AudioClip>("Sounds/Tracing/Click");
  tracing.assets.correctClick = res.load<AudioClip>("Sounds/Tracing/CorrectClick");
  tracing.assets.wrongClick = res.load<AudioClip>("Sounds/Tracing/WrongClick");
  tracing.assets.tickLanding = res.load<AudioClip>("Sounds/Tracing/TickLanding");
  tracing.assets.chalkAudio = res.load<AudioClip>("Sounds/Tracing/ChalkLoop");
  tracing.assets.tryAgainAud = res.load<AudioClip>("Voices/Tracing/TryAgain");
  // The tips are the only assets that depend on the kind; the other sounds and the textures are
  // the same for letters and numbers.
  std::string tips = kind == GlyphKind::Letter ? "Voices/Tracing/Letters/" : "Voices/Tracing/Numbers/";
  tracing.assets.audStage1Tip = res.load<AudioClip>(tips + "Stage1Tip");
  tracing.assets.audStage2Tip = res.load<AudioClip>(tips + "Stage2Tip");
  tracing.assets.audStage3Tip = res.load<AudioClip>(tips + "Stage3Tip");
}

// Returns the cached glyph of a level, loading it on first use, or null when its file is missing
// or malformed. The map owns the glyph and its entries are not erased, so the pointer stays valid
// for the rest of the process.
const Glyph* glyphOf(Engine& engine, GlyphKind kind, int level) {
  static std::mutex mutex;
  static std::map<std::pair<int, int>, std::unique_ptr<Glyph>> cache;
  std::lock_guard lock(mutex);
  // A failed load leaves this slot empty, so the next request looks for the file again, unlike a
  // failed guide picture.
  auto& slot = cache[{int(kind), level}];
  if (slot) return slot.get();
  char stem[32];
  // File names pad the level to two digits while template names do not: level 5 reads
  // "glyphs/letter_05" but builds "Letter_5".
  std::snprintf(stem, sizeof stem, "glyphs/%s_%02d", kind == GlyphKind::Letter ? "letter" : "number", level);
  auto file = engine.resources().findFile(stem, {".json"});
  if (!file) {
    engine.log().write(std::string("letter object: no glyph file ") + stem + ".json");
    return nullptr;
  }
  try {
    slot = std::make_unique<Glyph>(loadGlyph(*file));
  } catch (const GlyphDataError& e) {
    engine.log().write(std::string("letter object: ") + e.what());
  }
  return slot.get();
}

}  // namespace

std::string letterObjectTemplate(GlyphKind kind, int level) {
  return (kind == GlyphKind::Letter ? "Letter_" : "Number_") + std::to_string(level);
}

Object& buildLetterObject(Scene& scene, Object* parent, const Glyph& glyph) {
  std::string name = letterObjectTemplate(glyph.kind, glyph.level);
  Object& letter = parent ? parent->addChild(name) : scene.create(name);
  Object& parts = letter.addChild("Parts");
  int k = 0;
  // The number advances only for strokes that have points, so the parts run Part_1, Part_2 and so
  // on without gaps even if the data holds an empty stroke.
  for (const GlyphStroke& stroke : glyph.strokes)
    if (!stroke.points.empty()) buildStroke(parts, stroke, ++k);
  // Added after the strokes, which makes it the last child of Parts; code that walks the children
  // by index meets the strokes first.
  Object& places = parts.addChild("TiksPlaces");
  int i = 0;
  for (GlyphPoint t : glyph.ticks)
    places.addChild("Tik_" + std::to_string(++i)).setLocalPosition(toVec3(t, kMarkerZ));
  buildDots(letter, glyph);
  if (auto picture = guidePicture(glyph, scene.engine().log())) {
    Object& guide = letter.addChild("New Sprite");
    auto& sprite = guide.add<SpriteRenderer>();
    sprite.sprite = picture;
    sprite.color = kGuideColor;
    sprite.sortingOrder = -1;
    guide.setActive(false);
  }
  letter.add<PathAuthoring>();
  setEngineAssets(letter.add<TracingEngine>(), scene.engine().resources(), glyph.kind);
  return letter;
}

void registerLetterObjects(Engine& engine) {
  registerTracingTemplates(engine);
  Templates& templates = engine.templates();
  for (auto [glyph_kind, levels] : {std::pair{GlyphKind::Letter, 28}, std::pair{GlyphKind::Number, 10}})
    for (int level = 1; level <= levels; ++level) {
      GlyphKind kind = glyph_kind;  // a plain variable: clang 14 cannot capture a structured binding
      std::string name = letterObjectTemplate(kind, level);
      // Keeps a template already registered under this name and makes a second call harmless.
      if (templates.has(name)) continue;
      // The engine is captured by reference and used at build time, so it must outlive the
      // template. The glyph file is not touched until then.
      templates.add(name, [kind = kind, level, &engine](Scene& scene, Object* parent) -> Object& {
        if (const Glyph* glyph = glyphOf(engine, kind, level))
          return buildLetterObject(scene, parent, *glyph);
        engine.log().write("letter object: level without a glyph, built empty");
        return parent ? parent->addChild(letterObjectTemplate(kind, level))
                      : scene.create(letterObjectTemplate(kind, level));
      });
    }
}

}  // namespace lawh
