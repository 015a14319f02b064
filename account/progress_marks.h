#pragma once

// Turns a child's downloaded progress into the completion keys the level maps read. Index 0 mirrors
// level 1 (the first letter and "num1" are counted twice), so letter level n is the n-th letter.
// A letter counts as finished when its value contains "100" ("100", "100%", "1000"); a number only when
// its value is exactly "100". Keys are only ever raised to 3 here; choosing a child clears them.

namespace lawh {

class SettingsStore;
namespace records {
struct PerformanceDetail;
}

void markCompletedLevels(const records::PerformanceDetail& progress, SettingsStore& settings);

// Sets "Letter_" + n + "_Completed" and "NumLetter_" + n + "_Completed" to 0 for n from 0 to 28.
void clearCompletedLevels(SettingsStore& settings);

}  // namespace lawh
