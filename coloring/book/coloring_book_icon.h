#pragma once

// The colouring book's icon button, on a picture button (with a Button): a tap makes its page the
// book's selected page and opens "ColoringBook", openDelay seconds later (so the chooser's fade can
// finish first). At start it shows the page's saved colouring, when there is one, in `picture`.

#include "coloring/book/coloring_page.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class RawImage;

class ColoringBookIcon : public Component {
 public:
  // --- editor fields ---
  ColoringPage page;
  Ref<RawImage> picture;
  float openDelay = 0;

  void start() override;
  // What a tap does.
  void open();
};

}  // namespace lawh
