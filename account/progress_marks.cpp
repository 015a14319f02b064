/*
 * Translates between a child's progress lists and the completion keys in the settings store.
 * Marking writes a key just for finished levels and leaves the others alone, so marks of another
 * child stay unless clearCompletedLevels() runs first.
 */
#include "account/progress_marks.h"

#include <string>
#include <vector>

#include "account/records/progress_records.h"
#include "engine/settings_store.h"
#include "shell/settings_keys.h"

namespace lawh {

namespace {

constexpr int kLastClearedLevel = 28;
constexpr int kCompleted = 3;

// The list with its first entry twice, so position n holds level n.
template <class Values>
std::vector<std::string> fromLevelZero(const Values& values) {
  // front() needs at least one value. The values "100", "40" become "100", "100", "40", so keys 0
  // and 1 are marked and key 2 is not.
  std::vector<std::string> list{values.front()};
  list.insert(list.end(), values.begin(), values.end());
  return list;
}

}  // namespace

void markCompletedLevels(const records::PerformanceDetail& progress, SettingsStore& settings) {
  const auto letters = fromLevelZero(progress.letters_content.values);
  for (int n = 0; n < int(letters.size()); ++n)
    if (letters[n].find("100") != std::string::npos) settings.setInt(keys::letterCompleted(n), kCompleted);
  const auto numbers = fromLevelZero(progress.numbers_content.values);
  for (int n = 0; n < int(numbers.size()); ++n)
    if (numbers[n] == "100") settings.setInt(keys::numberCompleted(n), kCompleted);
}

void clearCompletedLevels(SettingsStore& settings) {
  // The bound is inclusive: 29 indices, with 0 as the mirror of level 1.
  for (int n = 0; n <= kLastClearedLevel; ++n) {
    settings.setInt(keys::letterCompleted(n), 0);
    settings.setInt(keys::numberCompleted(n), 0);
  }
}

}  // namespace lawh
