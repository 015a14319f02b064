/*
 * Copies the four stored planet meters into the fill of their bars, and raises the stored meters
 * on request. The settings store is the only shared state: setlevel() writes just there, and the
 * bars follow when getscore() next reads it.
 */
#include "account/planet_bars.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/controls/image.h"
#include "engine/engine.h"
#include "engine/settings_store.h"
#include "shell/settings_keys.h"

namespace lawh {

namespace {

constexpr std::array<std::string_view, 4> kMeters = {keys::kPlanetLettersLevels, keys::kPlanetNumbersLevels,
                                                     keys::kPlanetColorsLevels, keys::kPlanetShapesLevels};
constexpr float kRaiseBelow = 0.9f;
constexpr float kStep = 0.01f;

// Clamping matters because setlevel() can push a stored meter past 1: 1.2 still draws as a full
// bar. An unset bar is skipped.
void fill(const Ref<UiImage>& bar, float value) {
  if (bar) bar->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void PlanetBars::getscore() {
  const SettingsStore& settings = engine().settings();
  SetHealthBarLetters(settings.getFloat(keys::kPlanetLettersLevels));
  SetHealthBarNumbers(settings.getFloat(keys::kPlanetNumbersLevels));
  SetHealthBarColors(settings.getFloat(keys::kPlanetColorsLevels));
  SetHealthBarShapes(settings.getFloat(keys::kPlanetShapesLevels));
}

void PlanetBars::setlevel() {
  SettingsStore& settings = engine().settings();
  // The lowest meter decides for all four: with letters at 0.95 and shapes at 0.5, both rise, to
  // 0.96 and 0.51. Once every meter is at least 0.9, nothing is written.
  const bool anyBelow = std::any_of(kMeters.begin(), kMeters.end(),
                                    [&](auto key) { return settings.getFloat(key) < kRaiseBelow; });
  if (!anyBelow) return;
  for (std::string_view key : kMeters) settings.setFloat(key, settings.getFloat(key) + kStep);
}

void PlanetBars::SetHealthBarLetters(float value) {
  fill(Planet_Letters, value);
}
void PlanetBars::SetHealthBarNumbers(float value) {
  fill(Planet_Numbers, value);
}
void PlanetBars::SetHealthBarColors(float value) {
  fill(Planet_Colors, value);
}
void PlanetBars::SetHealthBarShapes(float value) {
  fill(Planet_Shapes, value);
}

}  // namespace lawh
