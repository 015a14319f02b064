#pragma once

// The chosen child's gender and age as the profile shows them. The children list gives both as the
// texts the forms sent ("male" / "female", a birth date "01/MM/YYYY"); the profile reads two integers,
// "gender" (0 boy, 1 girl) and "age" (whole years), stored when the child is chosen.

#include <optional>
#include <string_view>

namespace lawh {

class SettingsStore;

// "male" -> 0, "female" -> 1; nullopt for any other text.
std::optional<int> genderNumber(std::string_view text);

// Stores "gender" and "age" of child `index` (from "gender" + index and "age" + index) as integers, on
// the day `today` (YYYYMMDD). A text that cannot be read leaves its key as it was.
void storeChosenChildDetails(SettingsStore& settings, int index, int today);

// The profile's gender: the integer the child choice stored, or the user-info text read the same way
// (the two answers may arrive in either order); nullopt when neither is known.
std::optional<int> profileGender(const SettingsStore& settings);

}  // namespace lawh
