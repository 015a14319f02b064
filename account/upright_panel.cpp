/*
 * Switches a panel and turns the screen to match; without a panel the screen still turns.
 */
#include "account/upright_panel.h"

#include "engine/app_services.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace lawh {

void showUprightPanel(Engine& engine, const Ref<Object>& panel, bool shown) {
  if (panel) panel->setActive(shown);
  engine.app().setOrientation(shown ? Orientation::Portrait : Orientation::LandscapeLeft);
}

}  // namespace lawh
