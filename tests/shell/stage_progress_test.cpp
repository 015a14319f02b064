// The raise rule: finishing a stage raises a level's completion value to it and never lowers it.
#include "shell/stage_progress.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/settings_store.h"
#include "shell/settings_keys.h"

namespace lawh {
namespace {

TEST(RaiseCompletion, RaisesToTheFinishedStageAndNeverLowers) {
  struct Case {
    std::optional<int> stored;  // nothing stored yet when empty
    int finishedStage;
    int expected;
    bool changed;
  };
  const std::vector<Case> cases = {
      {std::nullopt, 1, 1, true}, {1, 2, 2, true}, {2, 1, 2, false},
      {2, 2, 2, false},           {2, 3, 3, true}, {3, 1, 3, false},
  };
  for (const Case& c : cases) {
    SettingsStore store = SettingsStore::inMemory();
    const std::string key = keys::letterCompleted(5);
    if (c.stored) store.setInt(key, *c.stored);
    EXPECT_EQ(raiseCompletion(store, key, c.finishedStage), c.changed);
    EXPECT_EQ(store.getInt(key), c.expected)
        << "stored " << c.stored.value_or(-1) << ", stage " << c.finishedStage;
  }
}

TEST(RaiseCompletion, TouchesOnlyTheLevelItIsGiven) {
  SettingsStore store = SettingsStore::inMemory();
  raiseCompletion(store, keys::letterCompleted(5), 2);
  EXPECT_EQ(store.getInt(keys::numberCompleted(5)), 0);
  EXPECT_EQ(store.getInt(keys::letterCompleted(6)), 0);
}

}  // namespace
}  // namespace lawh
