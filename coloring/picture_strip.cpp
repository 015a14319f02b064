/*
 * Lays the children out in a row and slides the whole row to the page asked for.
 */
#include "coloring/picture_strip.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace lawh {

void PictureStrip::start() {
  const float right = float(perPage - 1) * spacing / 2;
  int i = 0;
  for (const auto& picture : object().children()) {
    Vec3 at = picture->localPosition();
    at.x = right - float(i++) * spacing;
    picture->setLocalPosition(at);
  }
}

int PictureStrip::count() const {
  return int(object().children().size());
}

int PictureStrip::firstShown() const {
  // With 12 pictures, 5 a page, page 2 starts at min(10, 7) = 7; with 3 pictures the outer max
  // gives 0.
  return std::max(0, std::min(page_ * perPage, count() - perPage));
}

void PictureStrip::show(int page) {
  const int lastPage = std::max(0, count() - 1) / std::max(1, perPage);
  page = std::clamp(page, 0, lastPage);
  if (page == page_) return;
  page_ = page;
  Tweens& tweens = engine().tweens();
  // The old slide is stopped first, or two would move the row at once.
  tweens.killTarget(object());
  tweens.moveLocalX(object(), float(firstShown()) * spacing, kPageSeconds);
}

}  // namespace lawh
