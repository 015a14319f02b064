/*
 * Fills the loading screen with balloons once, at start, all from one template chosen by the
 * stored activity. The canvas size is set before the first balloon exists, so it is ready for
 * whatever reads it.
 */
#include "shell/stars_controller.h"

#include "engine/controls/rect_geometry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "engine/templates.h"
#include "engine/ui.h"
#include "shell/settings_keys.h"

namespace lawh {

void StarsController::start() {
  const Vec2 size = rectSize(object());
  CanvasWidth = size.x;
  CanvasHeight = size.y;
  const std::string& name = templateForActivity();
  for (int i = 0; i < kBalloonCount; ++i) {
    Object* balloon = engine().templates().instantiate(name, object().scene(), &object());
    // All balloons share one template name, so a failure ends the loop and balloons() holds fewer
    // than four.
    if (!balloon) return;
    balloon->setLocalScale(Vec3::one());
    if (RectTransform* rect = balloon->rect()) rect->anchoredPosition = {1, 1};
    balloons_.emplace_back(balloon);
  }
}

const std::string& StarsController::templateForActivity() const {
  const std::string activity = engine().settings().getString(keys::kLoadingAnimToPlay);
  if (activity == "Shapes") return ShapePrefab;
  if (activity == "Colors") return ColorPrefab;
  return StarPrefab;
}

}  // namespace lawh
