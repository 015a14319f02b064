#pragma once

// Screen-space UI: layout rectangles, canvases, hit-testing and pointer events.
//
// A screen-space object has a RectTransform: its rectangle is placed inside its parent's rectangle by
// anchors (fractions of the parent's size), a pivot (fraction of its own size), an anchored position
// (offset of the pivot from the anchor point) and a size delta (size beyond the anchors' span). A
// Canvas at the root of a UI tree covers the screen; with a reference resolution it scales its units
// so the layout keeps its proportions on any screen (match 0.5 between width and height).
//
// Hit-testing: the topmost UiGraphic with raycastTarget under the pointer (and inside its clip, see
// uiClipRect) receives the press; the event
// goes to the first PointerHandler on its object or its parents. A press on the UI never reaches scene
// colliders. Draw order (and so "topmost"): canvases by sortingOrder, then depth-first scene order.

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace lawh {

struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  void stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
  }
};

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Vec2 referenceResolution{1920, 1080};
  bool scaleWithScreen = true;
  float matchWidthOrHeight = 0.5f;
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  void awake() override;
};

// Something drawn in the UI that can receive the pointer (images, texts, ...).
class UiGraphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
};

struct PointerEvent {
  Vec2 position;       // screen pixels
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // movement this frame
};

// Mix into a Component to receive pointer events from the UI.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}  // released over the object it was pressed on
  virtual void onBeginDrag(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onEndDrag(const PointerEvent&) {}
};

// Screen rectangle of a screen-space object (pixels, origin bottom-left), scale of parents included,
// before any rotation (see uiTurn).
Rect screenRect(const Object& o);

// A turn in screen pixels: p -> (xx * p.x + xy * p.y, yx * p.x + yy * p.y) + offset.
struct ScreenTurn {
  float xx = 1, xy = 0, yx = 0, yy = 1;
  Vec2 offset;
  Vec2 apply(Vec2 p) const { return {xx * p.x + xy * p.y + offset.x, yx * p.x + yy * p.y + offset.y}; }
  bool identity() const { return xx == 1 && xy == 0 && yx == 0 && yy == 1 && offset.x == 0 && offset.y == 0; }
  ScreenTurn inverse() const;
  // This turn after `first`.
  ScreenTurn after(const ScreenTurn& first) const;
};
// Where the rotations about the screen's normal (z) of the object and of its parents below the canvas
// take the object's drawing: each turns about its own pivot, counter-clockwise for positive angles.
ScreenTurn uiTurn(const Object& o);
// Whether the screen point falls on the object's rectangle as it is drawn, turned.
bool uiContains(const Object& o, Vec2 screen);
// The canvas the object belongs to, or nullptr.
Canvas* canvasOf(const Object& o);
// Where the object's UI may draw and take touches: the overlap of the screen rectangles of the object
// and its parents that carry a RectMask; nullopt when none does. An empty overlap has no area.
std::optional<Rect> uiClipRect(const Object& o);

class UiSystem {
 public:
  static constexpr float kDragThreshold = 10;  // pixels before a press becomes a drag

  explicit UiSystem(Engine& engine) : engine_(engine) {}
  // The topmost raycast-target graphic under the screen point, or nullptr.
  UiGraphic* hitTest(Vec2 screen) const;
  // Every active UiGraphic in draw order (bottom first).
  std::vector<UiGraphic*> graphicsInDrawOrder() const;
  // Step 3: routes the pointer; returns true when the UI took the press (scene colliders are skipped).
  bool handlePointer();
  bool pointerCapturedByUi() const { return pressed_ != nullptr; }

 private:
  Engine& engine_;
  Component* pressed_ = nullptr;  // the handler that got the press
  Ref<Component> pressedRef_;
  Ref<UiGraphic> pressedGraphic_;
  Vec2 pressPosition_;
  bool dragging_ = false;
};

}  // namespace lawh
