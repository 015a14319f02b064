/*
 * Checks how a downloaded progress record becomes per-level completion keys in the settings.
 * markCompletedLevels writes 3 for a completed level and leaves the other keys alone, while
 * clearCompletedLevels overwrites the levels with 0. The tests use in-memory stores, so no key
 * carries over from one test to another.
 */
#include "account/progress_marks.h"

#include <gtest/gtest.h>

#include "account/records/progress_records.h"
#include "engine/settings_store.h"
#include "shell/settings_keys.h"

namespace lawh {
namespace {

TEST(ProgressMarks, ALetterContainingOneHundredIsCompletedAndANumberMustBeExactlyOneHundred) {
  // Letters complete when the value contains "100" anywhere, so "1000", "100%" and " 100" count.
  // Numbers need the whole string to equal "100", so those three fail.
  struct Case {
    const char* value;
    bool letterCompleted, numberCompleted;
  } cases[] = {
      {"100", true, true},  {"1000", true, false}, {"100%", true, false},
      {"99", false, false}, {"", false, false},    {" 100", true, false},
  };
  for (const Case& c : cases) {
    SettingsStore settings = SettingsStore::inMemory();
    records::PerformanceDetail progress;
    // The list index is one less than the level: index 4 is read back under level 5.
    progress.letters_content.values[4] = c.value;  // "ج", level 5
    progress.numbers_content.values[4] = c.value;  // "num5"
    markCompletedLevels(progress, settings);
    EXPECT_EQ(settings.getInt(keys::letterCompleted(5)), c.letterCompleted ? 3 : 0) << c.value;
    EXPECT_EQ(settings.getInt(keys::numberCompleted(5)), c.numberCompleted ? 3 : 0) << c.value;
  }
}

TEST(ProgressMarks, TheFirstEntryCountsForLevelZeroAndLevelOneAndTheLastForTheLastLevel) {
  SettingsStore settings = SettingsStore::inMemory();
  records::PerformanceDetail progress;
  progress.letters_content.values.front() = "100";
  progress.letters_content.values.back() = "100";  // "ي"
  progress.numbers_content.values.back() = "100";  // "num10"
  markCompletedLevels(progress, settings);
  EXPECT_EQ(settings.getInt(keys::letterCompleted(0)), 3);
  EXPECT_EQ(settings.getInt(keys::letterCompleted(1)), 3);
  EXPECT_EQ(settings.getInt(keys::letterCompleted(2)), 0);
  EXPECT_EQ(settings.getInt(keys::letterCompleted(28)), 3);
  EXPECT_EQ(settings.getInt(keys::numberCompleted(10)), 3);
  // hasKey is used because a missing key also reads as 0 through getInt. The empty first number
  // entry must write nothing at all.
  EXPECT_FALSE(settings.hasKey(keys::numberCompleted(1)));
}

TEST(ProgressMarks, TheDownloadNeverLowersAKeyButClearingResetsEveryLevel) {
  SettingsStore settings = SettingsStore::inMemory();
  settings.setInt(keys::letterCompleted(7), 2);
  // An empty record has no completed level, so the 2 already stored for level 7 survives.
  markCompletedLevels(records::PerformanceDetail{}, settings);
  EXPECT_EQ(settings.getInt(keys::letterCompleted(7)), 2);

  settings.setInt(keys::letterCompleted(28), 3);
  settings.setInt(keys::numberCompleted(10), 3);
  clearCompletedLevels(settings);
  for (int n = 1; n <= 28; ++n) EXPECT_EQ(settings.getInt(keys::letterCompleted(n)), 0) << n;
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(settings.getInt(keys::numberCompleted(n)), 0) << n;
  // Clearing writes keys instead of removing them, and for numbers it runs up to 28, past level 10
  // where the downloaded list ends.
  EXPECT_TRUE(settings.hasKey(keys::numberCompleted(28)));
}

}  // namespace
}  // namespace lawh
