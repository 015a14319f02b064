/*
 * Passes a page from the chooser to the colouring scene through the engine's ColoringKit, where
 * the canvas looks for it when it starts.
 */
#include "coloring/book/coloring_book_icon.h"

#include <string>

#include "coloring/book/coloring_kit.h"
#include "engine/controls/button.h"
#include "engine/controls/raw_image.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace lawh {

void ColoringBookIcon::start() {
  // Without a readable save the image keeps the texture it already has.
  if (RawImage* image = picture.get())
    if (auto saved = ColoringKit::savedImage(engine(), page)) image->texture = std::move(saved);
  if (Button* button = object().get<Button>()) button->onClick.add(*this, &ColoringBookIcon::open);
}

void ColoringBookIcon::open() {
  ColoringKit::of(engine()).selectedPage = page;
  invoke("open", openDelay, [this] { engine().loadScene(std::string(ColoringKit::kScene)); });
}

}  // namespace lawh
