/*
 * Builds the numbered settings keys, all through compose(). The results are the names values are
 * stored under, so changing a literal loses touch with what was saved before.
 */
#include "shell/settings_keys.h"

namespace lawh::keys {

namespace {
// Prefix "Letter_", number 5 and suffix "_Completed" give "Letter_5_Completed".
std::string compose(std::string_view prefix, int number, std::string_view suffix = {}) {
  std::string key(prefix);
  key += std::to_string(number);
  key += suffix;
  return key;
}
}  // namespace

std::string letterCompleted(int level) {
  return compose("Letter_", level, "_Completed");
}
std::string numberCompleted(int level) {
  return compose("NumLetter_", level, "_Completed");
}

std::string lettersList(int i) {
  return compose("lettersList ", i);
}
std::string numbersList(int i) {
  return compose("NumbersList ", i);
}
std::string paintsList(int i) {
  return compose("PaintsList ", i);
}
std::string shapesList(int i) {
  return compose("ShapesList ", i);
}

// Child 0 gives "user_id0", which stays distinct from the parent's own "user_id".
std::string childUserId(int i) {
  return compose("user_id", i);
}
std::string childFirstName(int i) {
  return compose("first_name", i);
}
std::string childGender(int i) {
  return compose("gender", i);
}
std::string childAge(int i) {
  return compose("age", i);
}

}  // namespace lawh::keys
