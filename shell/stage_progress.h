#pragma once

// The raise rule of the tracing completion keys (keys::letterCompleted, keys::numberCompleted):
// finishing stage s of a level raises its stored value to s and never lowers it, so finishing stage 1
// again after stage 2 keeps 2. The tracing engine calls it when a stage ends.

#include <string_view>

namespace lawh {

class SettingsStore;

// Raises the int at `key` to `stage` (1..3) when it is lower. Returns true when the stored value changed.
bool raiseCompletion(SettingsStore& store, std::string_view key, int stage);

}  // namespace lawh
