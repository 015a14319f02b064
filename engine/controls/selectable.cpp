/*
 * Turns pointer events into a pressed state, a look and a tap. The look is rewritten repeatedly
 * from a remembered base, and comparing the current value with the last one written shows whether
 * something else changed it. A drag passed to a parent sets a flag that makes the following click
 * do nothing.
 */
#include "engine/controls/selectable.h"

#include "engine/object.h"

namespace lawh {

namespace {

Color multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The nearest enabled pointer handler above `o`.
Component* parentHandler(const Object& o) {
  // Starts at the parent, so the control cannot find itself and pass the drag back.
  for (Object* p = o.parent(); p; p = p->parent())
    for (auto& c : p->components())
      if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
  return nullptr;
}

PointerHandler* asHandler(const Ref<Component>& c) {
  return dynamic_cast<PointerHandler*>(c.get());
}

}  // namespace

void Selectable::onDisable() {
  pressed_ = false;
  dragHandedOver_ = false;
  dragTarget_ = nullptr;
  // Comes after pressed_ is cleared and puts back the base look, as a disabled control should not
  // stay tinted or shrunk.
  restoreLook();
}

void Selectable::onPointerDown(const PointerEvent&) {
  dragHandedOver_ = false;
  pressed_ = interactable;
  applyLook();
}

void Selectable::onPointerUp(const PointerEvent&) {
  pressed_ = false;
  applyLook();
}

void Selectable::onPointerClick(const PointerEvent&) {
  // Read before it is cleared, so the flag cancels just this click.
  bool handedOver = dragHandedOver_;
  dragHandedOver_ = false;
  if (interactable && !handedOver && isActiveAndEnabled()) clicked();
}

void Selectable::onBeginDrag(const PointerEvent& e) {
  dragTarget_ = parentHandler(object());
  if (PointerHandler* h = asHandler(dragTarget_)) {
    dragHandedOver_ = true;
    pressed_ = false;
    applyLook();
    h->onBeginDrag(e);
  }
}

void Selectable::onDrag(const PointerEvent& e) {
  if (PointerHandler* h = asHandler(dragTarget_)) h->onDrag(e);
}

void Selectable::onEndDrag(const PointerEvent& e) {
  if (PointerHandler* h = asHandler(dragTarget_)) h->onEndDrag(e);
  dragTarget_ = nullptr;
}

Selectable::State Selectable::state() const {
  if (!interactable) return State::Disabled;
  return pressed_ ? State::Pressed : State::Normal;
}

UiGraphic* Selectable::graphic() const {
  if (UiGraphic* g = targetGraphic.get()) return g;
  return object().get<UiGraphic>();
}

void Selectable::applyLook() {
  if (transition == Transition::ColorTint) {
    UiGraphic* g = graphic();
    if (!g) return;
    // Taking our own tinted colour as the base would darken it on each call: 0.78, then 0.61 for
    // the default pressed tint.
    if (!tinted_ || !(g->color == writtenColor_)) baseColor_ = g->color;
    State s = state();
    Color tint = s == State::Pressed    ? colors.pressed
                 : s == State::Disabled ? colors.disabled
                                        : colors.normal;
    writtenColor_ = g->color = multiply(baseColor_, tint);
    tinted_ = true;
  } else if (transition == Transition::Scale) {
    Vec3 current = object().localScale();
    // The same check keeps a held press at 0.9 instead of shrinking to 0.81 and on.
    if (!scaled_ || !(current == writtenScale_)) baseScale_ = current;
    writtenScale_ = state() == State::Pressed ? baseScale_ * pressedScale : baseScale_;
    object().setLocalScale(writtenScale_);
    scaled_ = true;
  }
}

void Selectable::restoreLook() {
  UiGraphic* g = tinted_ ? graphic() : nullptr;
  // A colour set by another component since the last write is kept.
  if (g && g->color == writtenColor_) g->color = baseColor_;
  if (scaled_ && object().localScale() == writtenScale_) object().setLocalScale(baseScale_);
  tinted_ = scaled_ = false;
}

}  // namespace lawh
