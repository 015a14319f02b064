/*
 * Hands the page set in the editor to the canvas on a click; without a canvas the click does
 * nothing.
 */
#include "coloring/book/set_page_button.h"

#include "coloring/book/coloring_canvas.h"
#include "engine/controls/button.h"
#include "engine/object.h"

namespace lawh {

void SetPageButton::start() {
  if (Button* button = object().get<Button>()) button->onClick.add(*this, &SetPageButton::setPage);
}

void SetPageButton::setPage() {
  if (ColoringCanvas* c = canvas.get()) c->setPage(page);
}

}  // namespace lawh
