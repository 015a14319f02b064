/*
 * Derives a scale and camera size from the display size and applies them once in start(); a
 * missing camera or ScaleGame is skipped on its own.
 */
#include "stories/large_display_fit.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace lawh {

std::optional<LargeDisplayFit::Fit> LargeDisplayFit::fitFor(int width, int height) {
  if (width <= 1400) return std::nullopt;
  // Both limits are exclusive: 2000 x 1200 gives 0.95, 2000 x 1201 gives 0.8.
  const int tallAbove = width <= 2000 ? 1200 : 1500;
  return Fit{kOrthographicSize, {height > tallAbove ? 0.8f : 0.95f, 0.89f, 1}};
}

void LargeDisplayFit::start() {
  const auto fit = fitFor(engine().screenWidth(), engine().screenHeight());
  if (!fit) return;
  if (Cam) Cam->orthographicSize = fit->orthographicSize;
  if (ScaleGame) ScaleGame->setLocalScale(fit->scale);
}

}  // namespace lawh
