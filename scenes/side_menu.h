#pragma once

// The main menu's side menu: the burger button at the top left (under the mute button) and the panel
// "DropDownList" that slides in from the left with the galleries My Letters, My Numbers, My Shapes and My
// Paints (those with nothing saved greyed out), and under them the buttons of the web pages (the configured
// addresses). The caller puts the grown-up gate in front of the pages.

#include <vector>

#include "shell/art_recipe.h"

namespace lawh {

class Scene;
class WebLinks;

std::vector<ArtRecipe> sideMenuArt();
WebLinks& buildSideMenu(Scene& scene);

}  // namespace lawh
