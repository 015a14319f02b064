#pragma once

// The school's side of the account screens on the main menu, for the parent of a student: in the
// profile panel the messages button (its picture lights while a school message is unseen) and the
// notifications and events buttons, shown by the student check; the chat screen with the conversation
// as speech bubbles and the box to write in; the notifications panel; the events list. The "الوالدان"
// button turns its warning colour while a school message is unseen.

#include <vector>

#include "shell/art_recipe.h"

namespace lawh {

class Object;
class ProfilePanel;

// `canvas` is the account canvas holding "ProfileButton" and the profile panel "profile"; the school's
// components go on a new root object "School" of the same scene.
void buildSchoolScreens(Object& canvas, ProfilePanel& profile);
// The pictures the school screens draw.
std::vector<ArtRecipe> schoolScreensArt();

}  // namespace lawh
