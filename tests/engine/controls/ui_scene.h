#pragma once

// A running engine with an empty scene and one screen canvas, for tests of the UI controls. At the
// default screen size (the canvas's reference resolution) a canvas unit is one screen pixel.

#include <string>

#include "engine/controls/image.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace lawh {

class UiScene {
 public:
  explicit UiScene(HeadlessOptions options = {}) : run(options) {
    run.engine().registerScene("Controls", [](Scene&) {});
    run.start("Controls");
    canvas = &run.engine().activeScene().create("Canvas");
    canvas->add<Canvas>();
  }

  // A rectangle with a hit-testable image, `r` in its parent's units from the parent's bottom-left.
  Object& box(const std::string& name, Rect r, Object* parent = nullptr) {
    Object& o = (parent ? *parent : *canvas).addChild(name);
    RectTransform& rt = o.makeRect();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    o.add<UiImage>();
    return o;
  }

  void type(const std::string& utf8) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = utf8;
    run.engine().input().pushEvent(e);
    run.step();
  }

  HeadlessRunner run;
  Object* canvas = nullptr;
};

}  // namespace lawh
