/*
 * Subscribes to the button on its own object at start and looks the menu up by name at every tap,
 * so a menu created later is still found.
 */
#include "shell/close_menu_on_click.h"

#include "engine/controls/button.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "shell/burger_menu.h"

namespace lawh {

void CloseMenuOnClick::start() {
  if (Button* button = object().get<Button>()) button->onClick.add(*this, &CloseMenuOnClick::closeMenu);
}

void CloseMenuOnClick::closeMenu() {
  if (Object* list = engine().find(kMenuObject))
    if (BurgerMenu* menu = list->get<BurgerMenu>()) menu->CloseMenu();
}

}  // namespace lawh
