#pragma once

// A row of world-space pictures (OpenLevel sprites) paged sideways, right to left as the app reads:
// at start its children are placed `spacing` world units apart, the first on the right at
// x = (perPage - 1) * spacing / 2, so a page of `perPage` pictures stands around the middle. Left()
// moves the row right to bring the next page in, Right() brings the previous one back, each over
// 0.2 s; the row stops at its first and its last page. Page p starts at picture p * perPage, except
// the last, which ends at the last picture (so it is always full).

#include "engine/component.h"

namespace lawh {

class PictureStrip : public Component {
 public:
  static constexpr float kPageSeconds = 0.2f;

  // --- editor fields ---
  float spacing = 2;  // world units from one picture to the next
  int perPage = 5;

  void start() override;
  void Left() { show(page_ + 1); }
  void Right() { show(page_ - 1); }
  // The picture (child index) at the right end of the page shown, or being moved to.
  int firstShown() const;

 private:
  int count() const;
  void show(int page);
  int page_ = 0;
};

}  // namespace lawh
