/*
 * Checks how a chosen child's gender and age texts become the profile's numbers, and how the
 * gender is read back from a key that may hold a number or a text. Settings live in memory, so no
 * engine is needed.
 */
#include "account/child_details.h"

#include <gtest/gtest.h>

#include "engine/settings_store.h"
#include "shell/settings_keys.h"

namespace lawh {
namespace {

TEST(ChildDetails, TheChosenChildsTextsBecomeTheProfilesGenderAndAge) {
  struct Case {
    const char* gender;
    const char* age;
    int storedGender, storedAge;
  } cases[] = {
      {"male", "01/12/2015", 0, 11},
      {"female", "01/01/2016", 1, 10},
      {"unknown", "soon", -1, -1},  // unreadable texts keep the keys as they were
  };
  for (const Case& c : cases) {
    SettingsStore settings = SettingsStore::inMemory();
    // -1 marks both keys beforehand: "soon" can't be read as a date, so the age must still be -1
    // afterwards.
    settings.setInt(keys::kGender, -1);
    settings.setInt(keys::kAge, -1);
    settings.setString(keys::childGender(1), c.gender);
    settings.setString(keys::childAge(1), c.age);
    // Today is passed in as 20261217, which keeps the ages fixed: 01/12/2015 gives 11 and
    // 01/01/2016 gives 10.
    storeChosenChildDetails(settings, 1, 20261217);
    EXPECT_EQ(settings.getInt(keys::kGender), c.storedGender) << c.gender;
    EXPECT_EQ(settings.getInt(keys::kAge), c.storedAge) << c.age;
  }
}

TEST(ChildDetails, TheProfileReadsTheGenderStoredAsANumberOrAsTheUserInfoText) {
  SettingsStore settings = SettingsStore::inMemory();
  EXPECT_EQ(profileGender(settings), std::nullopt);
  settings.setInt(keys::kGender, 1);
  EXPECT_EQ(profileGender(settings), 1);
  settings.setInt(keys::kGender, 0);
  EXPECT_EQ(profileGender(settings), 0);
  settings.setString(keys::kGender, "female");
  EXPECT_EQ(profileGender(settings), 1);
  settings.setString(keys::kGender, "other");
  EXPECT_EQ(profileGender(settings), std::nullopt);
}

}  // namespace
}  // namespace lawh
