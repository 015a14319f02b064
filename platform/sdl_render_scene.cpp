/*
 * Turns world-space renderers into pixel quads and strips on a FrameCanvas. Each frame's list
 * comes from collectSceneItems, sorted once and usable for several cameras; clearView paints a
 * camera's viewport and drawScene then walks the list, sending each item to the draw function for
 * its kind. Those functions build corners or points in the object's or the world's space, project
 * them through one Projector per camera and hand the result to the canvas. The canvas's clip,
 * additive flag and scratch points and mesh are shared, so whoever sets a flag puts it back and
 * whoever uses the scratch buffers clears them first.
 */
#include "platform/sdl_render_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"

namespace lawh::raster {

namespace {

// The camera's viewport in target pixels (origin top-left).
RectF viewportOf(const Camera& camera, const Target& target) {
  // The camera's viewport is in fractions of the target measured from the bottom-left, hence the
  // turned y: the upper half (y 0.5, height 0.5) of a 1080-row target starts at row 0 and is 540
  // high.
  const Rect& v = camera.viewport;
  const float W = float(target.width), H = float(target.height);
  return {v.x * W, (1 - v.y - v.height) * H, v.width * W, v.height * H};
}

// A viewport that reaches past the target's edges counts as whole too, since clipping to it would
// cut nothing.
bool wholeTarget(const RectF& r, const Target& target) {
  return r.x <= 0 && r.y <= 0 && r.x + r.width >= float(target.width) &&
         r.y + r.height >= float(target.height);
}

// World points to target pixels through a camera.
struct Projector {
  // Copies the matrix and axes once, so a projector describes the camera as it stood at
  // construction; build another after the camera moves.
  Projector(const Camera& camera, const Target& target)
      : viewProjection(camera.viewProjection()),
        view(viewportOf(camera, target)),
        right(camera.object().right()),
        up(camera.object().up()) {}

  // False for a point behind the camera.
  bool toPixels(Vec3 p, Vec2& out) const {
    // Depth is not computed, so points are tested against w alone and not against the near and far
    // planes.
    const Mat4& m = viewProjection;
    float x = m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3);
    float y = m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3);
    float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
    // Written as a negation so that a NaN fails as well; it also keeps the divisions below away
    // from zero. `out` is untouched on failure.
    if (!(w > 1e-6f)) return false;
    // Maps -1..1 onto the viewport, with y turned over: x/w = 0.5 in a view 800 wide starting at 0
    // lands on 600, and y/w = 0.5 in one 600 high lands 150 below its top.
    out = {view.x + (x / w + 1) * 0.5f * view.width, view.y + (1 - y / w) * 0.5f * view.height};
    return true;
  }
  // Pixels covered on screen by `length` world units across the view at `p`.
  float pixelsAcross(Vec3 p, Vec2 atPixels, float length) const {
    // Projects a second point `length` along the camera's right axis and measures the gap, so
    // widths shrink with distance under perspective. `atPixels` must be the projection of `p`; the
    // result is 0 when the second point falls behind the camera.
    Vec2 side;
    return toPixels(p + right * length, side) ? Vec2::distance(side, atPixels) : 0.0f;
  }

  const Mat4 viewProjection;
  const RectF view;
  const Vec3 right, up;  // the camera's axes in the world
};

// Corners top-left, top-right, bottom-right, bottom-left given in the object's space.
bool project(const Projector& pr, const Mat4& toWorld, const std::array<Vec3, 4>& local,
             std::array<Vec2, 4>& out) {
  // All or nothing: one corner behind the camera drops the whole quad, because quads are not cut
  // at the camera plane. `out` may then be partly written.
  for (int i = 0; i < 4; ++i)
    if (!pr.toPixels(toWorld.transformPoint(local[i]), out[i])) return false;
  return true;
}

std::array<Vec3, 4> box(float left, float right, float bottom, float top) {
  return {Vec3{left, top, 0}, Vec3{right, top, 0}, Vec3{right, bottom, 0}, Vec3{left, bottom, 0}};
}

void drawSprite(FrameCanvas& c, const Projector& pr, const SpriteRenderer& r) {
  if (!r.sprite || !r.sprite->texture) return;
  const Sprite& sprite = *r.sprite;
  const Vec2 size = sprite.worldSize();
  // The pivot is a fraction of the size and sits at the object's origin: a 2 x 1 sprite with pivot
  // (0.5, 0) spans x -1..1 and y 0..1.
  const float left = -sprite.pivot.x * size.x, bottom = -sprite.pivot.y * size.y;
  std::array<Vec3, 4> corners = box(left, left + size.x, bottom, bottom + size.y);
  // Flipping mirrors the picture about the object's origin, as it would mirror the sprite's mesh.
  for (Vec3& p : corners) {
    // Only positions change, not the corner order, so each corner keeps its texture coordinates
    // and the picture mirrors. With pivot x 0 and width 2, the span 0..2 becomes -2..0.
    if (r.flipX) p.x = -p.x;
    if (r.flipY) p.y = -p.y;
  }
  std::array<Vec2, 4> screen;
  if (!project(pr, r.object().localToWorld(), corners, screen)) return;
  std::shared_ptr<Texture> texture = sprite.texture;
  UvBox uv = spriteUv(sprite);
  Color color = r.color;
  if (r.material) {
    // A different texture from the material replaces the sprite's, and the sprite's box is dropped
    // because it was cut for its own texture. This has to come before materialUv, which works on
    // whichever box was chosen.
    if (r.material->mainTexture && r.material->mainTexture != texture) {
      texture = r.material->mainTexture;
      uv = {};
    }
    uv = materialUv(uv, *r.material);
    color = times(color, r.material->color);
  }
  c.setAdditive(r.material && r.material->blend == BlendMode::Additive);
  c.quad(c.textures.get(texture), wrapOf(*texture), screen, uv, toColor8(color));
  c.setAdditive(false);
}

void drawTextMesh(FrameCanvas& c, const Projector& pr, const TextMesh& t) {
  if (t.text.empty()) return;
  // The size is clamped to 1..512 before the text cache sees it, which bounds the picture it is
  // asked for.
  const Pixmap& pixmap = c.texts.get(t.text, t.font, std::clamp(t.fontSize, 1, 512), alignOf(t.anchor));
  if (pixmap.empty()) return;
  // At characterSize 1 a picture pixel is 0.1 world units, so a text 50 pixels wide spans 5 units.
  const float unitsPerPixel = t.characterSize / 10;
  const float w = float(pixmap.width) * unitsPerPixel, h = float(pixmap.height) * unitsPerPixel;
  const Vec2 at = anchorFraction(t.anchor);
  // The anchor fraction counts from the top-left, while world y points up. A centred 4 x 2 text
  // gets left -2 and top 1, which puts its middle on the object's origin.
  const float left = -at.x * w, top = at.y * h;
  std::array<Vec2, 4> screen;
  if (!project(pr, t.object().localToWorld(), box(left, left + w, top - h, top), screen)) return;
  c.quad(pixmap, Wrap::Clamp, screen, {}, toColor8(t.color));
}

void drawParticles(FrameCanvas& c, const Projector& pr, const ParticleSystem& ps) {
  if (ps.particles().empty()) return;
  const Pixmap* pixmap = &softDot();
  UvBox uv;
  Wrap wrap = Wrap::Clamp;
  if (ps.sprite && ps.sprite->texture) {
    pixmap = &c.textures.get(ps.sprite->texture);
    uv = spriteUv(*ps.sprite);
    wrap = wrapOf(*ps.sprite->texture);
  }
  const Mat4 toWorld = ps.object().localToWorld();
  for (const ParticleSystem::Particle& p : ps.particles()) {
    // Runs from 0 at birth to 1 at the end. A particle without a lifetime counts as finished,
    // which avoids dividing by zero and makes it vanish when shrink or fade is on.
    const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    // Half the side, as the corners are offsets from the centre: size 2 at a quarter of its life
    // gives 0.75 with shrink, 1 without. The object's scale moves local positions but does not
    // enter here.
    const float half = p.size * (ps.shrink ? 1 - life : 1.0f) / 2;
    if (half <= 0) continue;
    Color color = p.color;
    if (ps.fade) color.a *= 1 - life;
    // Particles face the camera, turned by their own rotation.
    const float a = p.rotation * kDegToRad;
    // Rotates the camera's right and up axes within the view plane; at 90 degrees `across` is the
    // camera's up and `upward` its left.
    const Vec3 across = (pr.right * std::cos(a) + pr.up * std::sin(a)) * half;
    const Vec3 upward = (pr.up * std::cos(a) - pr.right * std::sin(a)) * half;
    const Vec3 centre = ps.worldSpace ? p.position : toWorld.transformPoint(p.position);
    std::array<Vec2, 4> screen;
    const Vec3 world[4] = {centre - across + upward, centre + across + upward, centre + across - upward,
                           centre - across - upward};
    bool visible = true;
    // Stops at the first corner behind the camera; `screen` is complete only when `visible` stays
    // true.
    for (int i = 0; i < 4 && visible; ++i) visible = pr.toPixels(world[i], screen[i]);
    if (visible) c.quad(*pixmap, wrap, screen, uv, toColor8(color));
  }
}

// What drawStrip needs besides the points. Trails leave `tile` off, so their texture stretches
// once over the whole length.
struct LineLook {
  std::shared_ptr<Material> material;
  bool tile = false;
  float tileLength = 1;  // world units per repeat of the texture
  StripOptions options;
};

// Points in world space with their width (world units) and colour at fractions of the length.
template <class WidthAt, class ColorAt>
void drawStrip(FrameCanvas& c, const Projector& pr, const std::vector<Vec3>& points, const LineLook& look,
               WidthAt widthAt, ColorAt colorAt) {
  if (points.size() < 2) return;
  // Distance travelled up to each point, in world units: points at 0, 1 and 4 on an axis give 0,
  // 1, 4 and so the fractions 0, 0.25, 1. Width and colour thus follow length, not point count.
  std::vector<float> along(points.size(), 0.0f);
  for (std::size_t i = 1; i < points.size(); ++i)
    along[i] = along[i - 1] + Vec3::distance(points[i - 1], points[i]);
  const float total = along.back();
  const Material* m = look.material.get();
  const Vec2 scale = m ? m->textureScale : Vec2{1, 1}, offset = m ? m->textureOffset : Vec2{};
  const Color tint = m ? m->color : Color::white();
  c.points.clear();
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The length is zero when all points coincide; fraction 0 then avoids a division by zero.
    const float f = total > 0 ? along[i] / total : 0.0f;
    Vec2 px;
    if (!pr.toPixels(points[i], px)) return;  // a line reaching behind the camera is not drawn
    const float u = look.tile ? along[i] / look.tileLength : f;
    c.points.push_back({px, pr.pixelsAcross(points[i], px, widthAt(f) / 2), u * scale.x + offset.x,
                        toColor8(times(colorAt(f), tint))});
  }
  c.mesh.clear();
  appendStrip(c.points, look.options, c.mesh);
  // Material scale and offset count v from the bottom but vertices count it from the top, so v is
  // turned over, transformed and turned back. With scale 2 and offset 0, v = 1 stays 1 and v = 0
  // becomes -1.
  if (scale.y != 1 || offset.y != 0)
    for (Vertex& v : c.mesh.vertices) v.v = 1 - ((1 - v.v) * scale.y + offset.y);
  const std::shared_ptr<Texture> texture = m ? m->mainTexture : nullptr;
  const Pixmap& pixmap = texture ? c.textures.get(texture, true) : softLine();
  // Tiling forces Repeat whatever the texture's own setting, since u runs past 1 and clamping
  // would smear the edge texel.
  const Wrap wrap = look.tile ? Wrap::Repeat : (texture ? wrapOf(*texture) : Wrap::Clamp);
  c.setAdditive(m && m->blend == BlendMode::Additive);
  c.triangles(pixmap, wrap, c.mesh);
  c.setAdditive(false);
}

void drawLine(FrameCanvas& c, const Projector& pr, const LineRenderer& r) {
  LineLook look;
  look.material = r.material;
  look.tile = r.textureMode == LineTextureMode::Tile;
  // One repeat is as long as the line's mean width: widths 0.2 and 0.4 give 0.3 units. The floor
  // keeps drawStrip from dividing by zero on a line without width.
  look.tileLength = std::max(0.5f * (r.startWidth + r.endWidth) * r.widthMultiplier, 1e-4f);
  look.options = {r.numCornerVertices, r.numCapVertices, r.loop};
  drawStrip(
      c, pr, r.worldPositions(), look,
      [&](float f) { return lerp(r.startWidth, r.endWidth, f) * r.widthMultiplier; },
      [&](float f) { return Color::lerp(r.startColor, r.endColor, f); });
}

void drawTrail(FrameCanvas& c, const Projector& pr, const TrailRenderer& t) {
  // The trail starts at the object (start width and colour) and runs back to its oldest point.
  std::vector<Vec3> points{t.object().position()};
  // Walked in reverse because the newest points are at the back. With none recorded only the
  // object's position remains, and drawStrip draws nothing.
  for (auto it = t.points().rbegin(); it != t.points().rend(); ++it) points.push_back(it->position);
  LineLook look;
  look.material = t.material;
  look.options = {t.numCornerVertices, t.numCapVertices, false};
  drawStrip(
      c, pr, points, look, [&](float f) { return lerp(t.startWidth, t.endWidth, f) * t.widthMultiplier; },
      [&](float f) { return Color::lerp(t.startColor, t.endColor, f); });
}

template <class T>
bool visibleRenderer(const T& r) {
  return r.visible && r.isActiveAndEnabled();
}

}  // namespace

std::vector<SceneItem> collectSceneItems(Engine& engine) {
  std::vector<SceneItem> items;
  // The kind recorded here is what lets drawScene use static_cast, so the two must agree. Items
  // hold plain pointers and are good only while their components live.
  engine.forEachComponent([&](Component& c) {
    using K = SceneItem::Kind;
    const int layer = c.object().layer();
    if (auto* s = dynamic_cast<SpriteRenderer*>(&c)) {
      if (visibleRenderer(*s)) items.push_back({K::Sprite, &c, s->sortingOrder, layer});
    } else if (auto* l = dynamic_cast<LineRenderer*>(&c)) {
      if (visibleRenderer(*l)) items.push_back({K::Line, &c, l->sortingOrder, layer});
    } else if (auto* t = dynamic_cast<TrailRenderer*>(&c)) {
      if (visibleRenderer(*t)) items.push_back({K::Trail, &c, t->sortingOrder, layer});
    } else if (auto* p = dynamic_cast<ParticleSystem*>(&c)) {
      if (p->isActiveAndEnabled()) items.push_back({K::Particles, &c, p->sortingOrder, layer});
    } else if (auto* m = dynamic_cast<TextMesh*>(&c)) {
      if (visibleRenderer(*m)) items.push_back({K::Text, &c, m->sortingOrder, layer});
    }
  });
  // The stable sort keeps the visiting order among equal sorting orders; a plain sort could swap
  // overlapping items between frames.
  std::stable_sort(items.begin(), items.end(),
                   [](const SceneItem& a, const SceneItem& b) { return a.sortingOrder < b.sortingOrder; });
  return items;
}

void clearView(FrameCanvas& canvas, const Camera& camera) {
  const RectF view = viewportOf(camera, canvas.target);
  if (wholeTarget(view, canvas.target)) return canvas.fill(camera.background);
  // Alpha is forced to 1 so that the blended rectangle replaces what was there.
  canvas.rect(whiteTexel(), Wrap::Clamp, view, {}, toColor8(camera.background.withAlpha(1)));
}

void drawScene(FrameCanvas& canvas, const Camera& camera, const std::vector<SceneItem>& items) {
  const Projector pr(camera, canvas.target);
  // A camera on part of the screen draws nothing outside it.
  if (!wholeTarget(pr.view, canvas.target)) canvas.setClip(pr.view);
  for (const SceneItem& item : items) {
    // The range test comes first because shifting a 32-bit value by a negative count or by more
    // than 31 is undefined. Layer 3 is drawn when bit 3 of the mask is set.
    if (item.layer < 0 || item.layer > 31 || !((camera.cullingMask >> item.layer) & 1u)) continue;
    switch (item.kind) {
      case SceneItem::Kind::Sprite:
        drawSprite(canvas, pr, static_cast<SpriteRenderer&>(*item.component));
        break;
      case SceneItem::Kind::Line:
        drawLine(canvas, pr, static_cast<LineRenderer&>(*item.component));
        break;
      case SceneItem::Kind::Trail:
        drawTrail(canvas, pr, static_cast<TrailRenderer&>(*item.component));
        break;
      case SceneItem::Kind::Particles:
        drawParticles(canvas, pr, static_cast<ParticleSystem&>(*item.component));
        break;
      case SceneItem::Kind::Text:
        drawTextMesh(canvas, pr, static_cast<TextMesh&>(*item.component));
        break;
    }
  }
  // Lifts the clip so that later drawing on this canvas, such as another camera's, is not confined
  // to this viewport.
  canvas.setClip(std::nullopt);
}

}  // namespace lawh::raster
