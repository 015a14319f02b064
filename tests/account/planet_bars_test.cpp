/*
 * Checks that the bars follow the level meters in the settings on each frame, and that setlevel
 * raises the meters in small steps until they are full enough.
 */
#include "account/planet_bars.h"

#include <gtest/gtest.h>

#include "engine/controls/image.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "shell/settings_keys.h"

namespace lawh {
namespace {

TEST(PlanetBars, EachFrameTheBarsShowTheirMetersAndSetlevelRaisesAllWhileOneIsBelowNineTenths) {
  HeadlessRunner run;
  PlanetBars* bars = nullptr;
  run.engine().registerScene("S", [&](Scene& s) {
    bars = &s.create("Bars").add<PlanetBars>();
    // Two of the four meters get an image here; the other two still count when setlevel decides.
    bars->Planet_Letters = s.create("Planet_Letters").add<UiImage>();
    bars->Planet_Shapes = s.create("Planet_Shapes").add<UiImage>();
  });
  run.start("S");
  SettingsStore& s = run.engine().settings();
  s.setFloat(keys::kPlanetLettersLevels, 0.95f);
  s.setFloat(keys::kPlanetNumbersLevels, 0.95f);
  s.setFloat(keys::kPlanetColorsLevels, 0.95f);
  s.setFloat(keys::kPlanetShapesLevels, 0.3f);
  run.step();
  EXPECT_FLOAT_EQ(bars->Planet_Letters->fillAmount, 0.95f);
  EXPECT_FLOAT_EQ(bars->Planet_Shapes->fillAmount, 0.3f);

  // Shapes at 0.3 is below 0.9, so all meters go up by 0.01, even letters at 0.95.
  bars->setlevel();
  EXPECT_FLOAT_EQ(s.getFloat(keys::kPlanetLettersLevels), 0.96f);
  EXPECT_FLOAT_EQ(s.getFloat(keys::kPlanetShapesLevels), 0.31f);
  // Exactly 0.9 no longer counts as below, so nothing rises.
  s.setFloat(keys::kPlanetShapesLevels, 0.9f);
  bars->setlevel();
  EXPECT_FLOAT_EQ(s.getFloat(keys::kPlanetShapesLevels), 0.9f);
  // A meter may exceed 1, but the bar's fill stops there.
  s.setFloat(keys::kPlanetLettersLevels, 1.4f);
  run.step();
  EXPECT_FLOAT_EQ(bars->Planet_Letters->fillAmount, 1);
}

}  // namespace
}  // namespace lawh
