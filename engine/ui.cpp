/*
 * Works out where UI objects lie on screen and which of them gets the pointer. Layout recurses up
 * to the canvas and yields boxes that ignore rotation; rotation is kept apart in a ScreenTurn, and
 * a hit test turns the pointer back by it before testing the plain box. handlePointer() uses that
 * test to pick a target on press, then sends later events to that target through state kept
 * between calls, wherever the pointer moves, until release.
 */
#include "engine/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/controls/rect_mask.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"

namespace lawh {

namespace {

// Maps a frame's coordinates to screen pixels: screen = offset + local * scale.
struct Affine {
  Vec2 offset;
  Vec2 scale{1, 1};
  Vec2 apply(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
};

struct Layout {
  Rect rect;      // in the parent's frame
  Affine parent;  // the parent's frame to screen
};

// sizeDelta is added to the span between the anchors, so it is the whole size when they coincide.
// In a 100 x 100 parent with anchors and pivot at 0.5, sizeDelta 20 x 10 and no anchoredPosition,
// the pivot lands on (50, 50) and the result is {40, 45, 20, 10}.
Rect placeInParent(const RectTransform& r, const Rect& parent) {
  Vec2 aMin{parent.x + r.anchorMin.x * parent.width, parent.y + r.anchorMin.y * parent.height};
  Vec2 aMax{parent.x + r.anchorMax.x * parent.width, parent.y + r.anchorMax.y * parent.height};
  Vec2 size{aMax.x - aMin.x + r.sizeDelta.x, aMax.y - aMin.y + r.sizeDelta.y};
  Vec2 pivotPos{aMin.x + (aMax.x - aMin.x) * r.pivot.x + r.anchoredPosition.x,
                aMin.y + (aMax.y - aMin.y) * r.pivot.y + r.anchoredPosition.y};
  return {pivotPos.x - size.x * r.pivot.x, pivotPos.y - size.y * r.pivot.y, size.x, size.y};
}

// The recursion ends at a canvas, a scene root or an object whose parent has no rect. These are
// laid out against the whole screen in scaled units: 960 x 540 for a 1920 x 1080 screen at scale
// 2.
Layout layoutOf(const Object& o, const Engine& engine) {
  const Canvas* canvas = o.get<Canvas>();
  if (canvas || !o.parent() || !o.parent()->rect()) {
    float s = canvas ? canvas->scaleFactor() : 1.0f;
    Layout l;
    l.parent = Affine{{}, {s, s}};
    l.rect = {0, 0, engine.screenWidth() / s, engine.screenHeight() / s};
    if (!canvas && o.rect()) l.rect = placeInParent(*o.rect(), l.rect);
    return l;
  }
  Layout parent = layoutOf(*o.parent(), engine);
  // The parent's frame: its own parent's frame scaled by its local scale about its pivot.
  const RectTransform* pr = o.parent()->rect();
  Vec3 ps = o.parent()->localScale();
  Vec2 pivot{parent.rect.x + parent.rect.width * (pr && !o.parent()->get<Canvas>() ? pr->pivot.x : 0),
             parent.rect.y + parent.rect.height * (pr && !o.parent()->get<Canvas>() ? pr->pivot.y : 0)};
  Affine frame;
  frame.scale = {parent.parent.scale.x * ps.x, parent.parent.scale.y * ps.y};
  Vec2 pivotScreen = parent.parent.apply(pivot);
  // Chosen so that the pivot stays in place: with pivot 100, scale 2 and no earlier offset, the
  // offset is -100 and 100 still maps to 100.
  frame.offset = {pivotScreen.x - pivot.x * frame.scale.x, pivotScreen.y - pivot.y * frame.scale.y};
  if (o.parent()->get<Canvas>()) frame = parent.parent;
  Layout l;
  l.parent = frame;
  l.rect = o.rect() ? placeInParent(*o.rect(), parent.rect) : parent.rect;
  return l;
}

}  // namespace

// Mixing logarithms makes double and half cancel out: ratios of 2 and 0.5 with an even match give
// 1, where a plain average would give 1.25.
float Canvas::scaleFactor() const {
  if (!scaleWithScreen || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  float w = std::log2(engine().screenWidth() / referenceResolution.x);
  float h = std::log2(engine().screenHeight() / referenceResolution.y);
  return std::pow(2.0f, lerp(w, h, matchWidthOrHeight));
}

void Canvas::awake() {
  // Without a rect here, layoutOf() would treat the children as roots with scale 1.
  object().makeRect().stretchToParent();
}

Rect screenRect(const Object& o) {
  Layout l = layoutOf(o, o.engine());
  // The object's own scale applies about its pivot.
  const RectTransform* r = o.rect();
  Vec3 s = o.get<Canvas>() ? Vec3::one() : o.localScale();
  Vec2 pivot =
      r ? Vec2{l.rect.x + l.rect.width * r->pivot.x, l.rect.y + l.rect.height * r->pivot.y} : l.rect.center();
  Vec2 lo{pivot.x + (l.rect.x - pivot.x) * s.x, pivot.y + (l.rect.y - pivot.y) * s.y};
  Vec2 hi{pivot.x + (l.rect.x + l.rect.width - pivot.x) * s.x,
          pivot.y + (l.rect.y + l.rect.height - pivot.y) * s.y};
  Vec2 a = l.parent.apply(lo), b = l.parent.apply(hi);
  // A negative scale swaps the corners, so they are sorted to keep width and height from going
  // negative.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

ScreenTurn ScreenTurn::inverse() const {
  const float det = xx * yy - xy * yx;
  if (det == 0) return {};
  ScreenTurn inv{yy / det, -xy / det, -yx / det, xx / det, {}};
  const Vec2 o = inv.apply(offset);
  inv.offset = {-o.x, -o.y};
  return inv;
}

ScreenTurn ScreenTurn::after(const ScreenTurn& first) const {
  ScreenTurn out{xx * first.xx + xy * first.yx, xx * first.xy + xy * first.yy, yx * first.xx + yy * first.yx,
                 yx * first.xy + yy * first.yy, apply(first.offset)};
  return out;
}

// Goes from the object outwards, so inner turns apply before outer ones. screenRect() ignores
// rotation, so each pivot is an unturned position, which is what its turn expects in that order.
ScreenTurn uiTurn(const Object& o) {
  ScreenTurn turn;
  for (const Object* p = &o; p && p->rect() && !p->get<Canvas>(); p = p->parent()) {
    const float degrees = p->localEulerAngles().z;
    if (degrees == 0) continue;
    const Rect r = screenRect(*p);
    const Vec2 pivot{r.x + r.width * p->rect()->pivot.x, r.y + r.height * p->rect()->pivot.y};
    const float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    ScreenTurn about{c, -s, s, c, {}};
    const Vec2 moved = about.apply(pivot);
    about.offset = {pivot.x - moved.x, pivot.y - moved.y};
    turn = about.after(turn);
  }
  return turn;
}

bool uiContains(const Object& o, Vec2 screen) {
  const ScreenTurn turn = uiTurn(o);
  return screenRect(o).contains(turn.identity() ? screen : turn.inverse().apply(screen));
}

Canvas* canvasOf(const Object& o) {
  return o.getInParent<Canvas>();
}

// Intersects the masks on the object and its ancestors; no value means that no mask was found.
// Masks spanning 0 to 100 and 50 to 150 leave 50 to 100, and disjoint ones a rectangle with no
// area.
std::optional<Rect> uiClipRect(const Object& o) {
  std::optional<Rect> clip;
  for (const Object* p = &o; p && p->rect(); p = p->parent()) {
    if (!p->get<RectMask>()) continue;
    const Rect r = screenRect(*p);
    if (!clip) {
      clip = r;
      continue;
    }
    const float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
    const float x1 = std::min(clip->x + clip->width, r.x + r.width);
    const float y1 = std::min(clip->y + clip->height, r.y + r.height);
    clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  return clip;
}

std::vector<UiGraphic*> UiSystem::graphicsInDrawOrder() const {
  std::vector<std::pair<int, UiGraphic*>> ordered;
  int sequence = 0;
  engine_.forEachComponent([&](Component& c) {
    if (auto* g = dynamic_cast<UiGraphic*>(&c); g && g->isActiveAndEnabled()) {
      Canvas* canvas = canvasOf(g->object());
      if (canvas) ordered.push_back({canvas->sortingOrder, g});
    }
    ++sequence;
  });
  // Stable, so graphics with the same sortingOrder keep the order in which forEachComponent()
  // visits them.
  std::stable_sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<UiGraphic*> out;
  for (auto& [order, g] : ordered) out.push_back(g);
  return out;
}

// Walks from front to back. A graphic clipped at this point lets the search go on to the ones
// behind it.
UiGraphic* UiSystem::hitTest(Vec2 screen) const {
  auto graphics = graphicsInDrawOrder();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
    if ((*it)->raycastTarget && uiContains((*it)->object(), screen)) {
      const std::optional<Rect> clip = uiClipRect((*it)->object());
      if (!clip || clip->contains(screen)) return *it;
    }
  return nullptr;
}

// The nearest handler wins, so pressing a label inside a button reaches the button.
static Component* handlerFor(Object& o) {
  for (Object* p = &o; p; p = p->parent())
    for (auto& c : p->components())
      if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
  return nullptr;
}

// Returns true from a press on a graphic up to and including the release, as long as the pressed
// target lives, even if the pointer has left it.
bool UiSystem::handlePointer() {
  Input& in = engine_.input();
  PointerEvent e{in.pointerPosition(), pressPosition_, in.pointerDelta()};
  bool took = false;
  if (in.pointerDown()) {
    pressed_ = nullptr;
    dragging_ = false;
    if (UiGraphic* hit = hitTest(in.pointerPosition())) {
      took = true;
      pressPosition_ = e.pressPosition = in.pointerPosition();
      pressedGraphic_ = Ref<UiGraphic>(hit);
      if (Component* h = handlerFor(hit->object())) {
        pressed_ = h;
        pressedRef_ = Ref<Component>(h);
        dynamic_cast<PointerHandler*>(h)->onPointerDown(e);
      } else {
        pressed_ = hit;  // a graphic without a handler still blocks the scene below it
        pressedRef_ = Ref<Component>(hit);
      }
    }
  }
  // A callback may destroy the target, so the reference is read again after onPointerDown and
  // tested before later calls.
  Component* target = pressedRef_.get();
  if (!target) {
    pressed_ = nullptr;
    return took;
  }
  auto* handler = dynamic_cast<PointerHandler*>(target);
  if (in.pointerHeld() && !in.pointerDown() && handler) {
    if (!dragging_ && Vec2::distance(in.pointerPosition(), pressPosition_) >= kDragThreshold) {
      dragging_ = true;
      handler->onBeginDrag(e);
    }
    if (dragging_ && (e.delta.x != 0 || e.delta.y != 0) && pressedRef_) handler->onDrag(e);
  }
  if (in.pointerUp()) {
    if (handler && pressedRef_) handler->onPointerUp(e);
    if (handler && dragging_ && pressedRef_) handler->onEndDrag(e);
    // Compared by handler, not by graphic, so releasing on another part of the same button still
    // clicks.
    UiGraphic* over = hitTest(in.pointerPosition());
    // A small wobble of a child's finger still counts as a tap: dragging does not cancel the click.
    if (handler && pressedRef_ && over && handlerFor(over->object()) == target) handler->onPointerClick(e);
    pressed_ = nullptr;
    pressedRef_ = nullptr;
    dragging_ = false;
  }
  return true;
}

}  // namespace lawh
