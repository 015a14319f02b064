#include "engine/controls/scroll_rect.h"

#include "engine/controls/rect_geometry.h"
#include "engine/object.h"

namespace lawh {

namespace {

float top(const Rect& r) {
  return r.y + r.height;
}

}  // namespace

Rect ScrollRect::viewRect() const {
  const Object* view = viewport.get();
  return screenRect(view ? *view : object());
}

float ScrollRect::verticalNormalizedPosition() const {
  const Object* c = content.get();
  if (!c || !c->rect()) return 0;
  Rect view = viewRect(), r = screenRect(*c);
  float hidden = r.height - view.height;
  if (hidden <= 0) return 1;
  return clamp01((view.y - r.y) / hidden);
}

void ScrollRect::setVerticalNormalizedPosition(float position) {
  const Object* c = content.get();
  if (!c || !c->rect()) return;
  Rect view = viewRect(), r = screenRect(*c);
  float hidden = r.height - view.height;
  if (hidden <= 0) {
    moveContent(top(view) - top(r));
    return;
  }
  float bottom = view.y - clamp01(position) * hidden;
  moveContent(bottom - r.y);
}

void ScrollRect::moveContent(float pixels) {
  Object* c = content.get();
  if (!c || !c->rect() || pixels == 0) return;
  float perUnit = pixelsPerUnit(*c).y;
  if (perUnit != 0) c->rect()->anchoredPosition.y += pixels / perUnit;
}

void ScrollRect::clamp() {
  const Object* c = content.get();
  if (!c || !c->rect()) return;
  Rect view = viewRect(), r = screenRect(*c);
  if (r.height <= view.height)
    moveContent(top(view) - top(r));
  else if (r.y > view.y)
    moveContent(view.y - r.y);
  else if (top(r) < top(view))
    moveContent(top(view) - top(r));
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
  Object* c = content.get();
  if (!vertical || !c || !c->rect()) return;
  dragging_ = true;
  dragStartY_ = c->rect()->anchoredPosition.y;
  // From where the finger went down, so the content stays under it.
  dragStartPointerY_ = e.pressPosition.y;
  onDrag(e);
}

void ScrollRect::onDrag(const PointerEvent& e) {
  Object* c = content.get();
  if (!dragging_ || !c || !c->rect()) return;
  float perUnit = pixelsPerUnit(*c).y;
  if (perUnit == 0) return;
  c->rect()->anchoredPosition.y = dragStartY_ + (e.position.y - dragStartPointerY_) / perUnit;
  clamp();
}

}  // namespace lawh
