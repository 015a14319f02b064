/*
 * Keeps the highest finished stage: with 2 stored, stage 2 writes nothing and stage 3 writes 3.
 */
#include "shell/stage_progress.h"

#include "engine/settings_store.h"

namespace lawh {

bool raiseCompletion(SettingsStore& store, std::string_view key, int stage) {
  if (store.getInt(key) >= stage) return false;
  store.setInt(key, stage);
  return true;
}

}  // namespace lawh
