// The key table: composed keys are spelled exactly as stored, and a fresh install reads as empty.
#include "shell/settings_keys.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/settings_store.h"

namespace lawh {
namespace {

// Pins down the stored spelling of the settings keys and the values a store gives for keys never
// written. The second part repeats the same reads on the engine's default store and on a newly
// opened file, picked by the test parameter.
TEST(SettingsKeys, ComposedKeysJoinPrefixNumberAndSuffixLetterForLetter) {
  struct Case {
    std::string built, expected;
  };
  // The separators differ by family: underscores, a space, or none before the number. A changed
  // spelling would miss the saved value and read as a fresh install.
  const std::vector<Case> cases = {
      {keys::letterCompleted(5), "Letter_5_Completed"},
      {keys::letterCompleted(28), "Letter_28_Completed"},
      {keys::numberCompleted(10), "NumLetter_10_Completed"},
      {keys::lettersList(0), "lettersList 0"},
      {keys::numbersList(12), "NumbersList 12"},
      {keys::paintsList(3), "PaintsList 3"},
      {keys::shapesList(7), "ShapesList 7"},
      {keys::childUserId(2), "user_id2"},
      {keys::childFirstName(0), "first_name0"},
      {keys::childGender(1), "gender1"},
      {keys::childAge(2), "age2"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

// A store as the app opens it on a fresh install (a new file), and the engine's default one.
class FreshStore : public ::testing::TestWithParam<bool> {
 protected:
  // The file is opened on first use and kept, so repeated calls read the same store.
  SettingsStore& store() {
    if (!GetParam()) return run_.engine().settings();
    if (!file_)
      file_ = std::make_unique<SettingsStore>(SettingsStore::open(run_.dataFolder() / "settings.db"));
    return *file_;
  }

  HeadlessRunner run_;
  // Declared after run_, so it is destroyed first, before the runner whose data folder holds the
  // file.
  std::unique_ptr<SettingsStore> file_;
};

TEST_P(FreshStore, ReadsNoProgressNoLoginAndNoLastScene) {
  // The constants are converted because the list needs one element type and the composed keys are
  // strings.
  for (const std::string& key :
       {keys::letterCompleted(5), keys::numberCompleted(1), std::string(keys::kUserLogin),
        std::string(keys::kSplashLogin), std::string(keys::kSelectedLevel)})
    EXPECT_EQ(store().getInt(key), 0) << key;
  for (std::string_view key : {keys::kPlanetLettersLevels, keys::kPlanetShapesLevels, keys::kIsStudent})
    EXPECT_EQ(store().getFloat(key), 0.0f) << key;
  for (std::string_view key : {keys::kLastSceneOpened, keys::kLoadingAnimToPlay, keys::kEmailUser})
    EXPECT_EQ(store().getString(key), "") << key;
}

INSTANTIATE_TEST_SUITE_P(InMemoryAndOnDisk, FreshStore, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnDisk" : "InMemory"; });

}  // namespace
}  // namespace lawh
