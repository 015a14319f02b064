/*
 * Turns the chosen child's stored texts into the integers the profile reads, and reads the gender
 * back from a key that may hold either form.
 */
#include "account/child_details.h"

#include "account/birthday.h"
#include "engine/settings_store.h"
#include "shell/settings_keys.h"

namespace lawh {

std::optional<int> genderNumber(std::string_view text) {
  if (text == "male") return 0;
  if (text == "female") return 1;
  return std::nullopt;
}

void storeChosenChildDetails(SettingsStore& settings, int index, int today) {
  if (auto gender = genderNumber(settings.getString(keys::childGender(index))))
    settings.setInt(keys::kGender, *gender);
  if (auto birthday = birthdayFromFormDate(settings.getString(keys::childAge(index))))
    settings.setInt(keys::kAge, ageInYears(*birthday, today));
}

std::optional<int> profileGender(const SettingsStore& settings) {
  if (!settings.hasKey(keys::kGender)) return std::nullopt;
  const std::string text = settings.getString(keys::kGender);
  // A non-empty text decides alone: if it is neither "male" nor "female" the result is nullopt,
  // and the integer is not tried.
  if (!text.empty()) return genderNumber(text);
  return settings.getInt(keys::kGender);
}

}  // namespace lawh
