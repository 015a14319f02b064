/*
 * Finds the colour an object shows, from its UI graphic first and its text mesh otherwise, and
 * reads, sets or tweens its alpha alone.
 */
#include "shell/fade.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/text_mesh.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace lawh {

namespace {

Color* shownColor(const Object& o) {
  if (auto* graphic = o.get<UiGraphic>()) return &graphic->color;
  if (auto* mesh = o.get<TextMesh>()) return &mesh->color;
  return nullptr;
}

// Must test the components in the same order as shownColor(): fadeShown() pairs this component
// with that colour, and its lambdas keep a pointer into it.
Component* shownGraphic(const Object& o) {
  if (auto* graphic = o.get<UiGraphic>()) return graphic;
  return o.get<TextMesh>();
}

}  // namespace

float shownAlpha(const Object& o) {
  const Color* c = shownColor(o);
  return c ? c->a : 1.0f;
}

void setShownAlpha(Object& o, float alpha) {
  if (Color* c = shownColor(o)) c->a = alpha;
}

Tween* fadeShown(Object& o, float alpha, float seconds) {
  Component* graphic = shownGraphic(o);
  if (!graphic) return nullptr;
  Color* color = shownColor(o);
  return &o.engine().tweens().to(
      *graphic, [color] { return color->a; }, [color](float a) { color->a = a; }, alpha, seconds);
}

}  // namespace lawh
