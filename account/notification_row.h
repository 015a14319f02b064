#pragma once

// One row of the notifications panel (a clone of its row template): the notification's text, right to
// left, wrapped at maxTextWidth; show() sets it and makes the row as tall as the wrapped text plus
// padding at once, so the list places it in the same frame. Canvas units.

#include <string_view>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Text;

class NotificationRow : public Component {
 public:
  Ref<lawh::Text> Text;
  float maxTextWidth = 800;
  float padding = 16;  // above and below the text

  void show(std::string_view content);
};

}  // namespace lawh
