#pragma once

// The main menu's side menu: the burger button at the top left (under the mute button) and the panel
// "DropDownList" that slides in from the left with the galleries My Letters, My Numbers, My Shapes and My
// Paints (those with nothing saved greyed out). The web links object carries the configured page addresses.

#include <vector>

#include "shell/art_recipe.h"

namespace lawh {

class Scene;

std::vector<ArtRecipe> sideMenuArt();
void buildSideMenu(Scene& scene);

}  // namespace lawh
