/*
 * Turns a folder's file names into the gallery's list: savedLevel reads the number out of each
 * name, and orderedPictures sorts the numbers and builds the names from them again. SortedImages
 * keeps the numbers in the same order as the returned names.
 */
#include "coloring/my_letter_images.h"

#include <algorithm>
#include <charconv>

#include "engine/engine.h"
#include "engine/log.h"

namespace lawh {

namespace {

constexpr std::string_view kPrefix = "Lvl_";
constexpr std::string_view kExtension = ".png";

}  // namespace

std::optional<int> MyLetterImages::savedLevel(std::string_view fileName) {
  if (!fileName.starts_with(kPrefix) || !fileName.ends_with(kExtension)) return std::nullopt;
  const std::string_view digits =
      fileName.substr(kPrefix.size(), fileName.size() - kPrefix.size() - kExtension.size());
  // from_chars would take a minus sign, so "Lvl_-3.png" has to be turned away here.
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int level = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  // Digits too large for an int end here, with an error from from_chars.
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return level;
}

std::vector<std::string> MyLetterImages::orderedPictures(const std::vector<std::string>& files) {
  // Emptied first, so a second call does not list the pictures twice.
  SortedImages.clear();
  for (const std::string& name : files) {
    if (std::optional<int> level = savedLevel(name))
      SortedImages.push_back(*level);
    else
      engine().log().write("gallery: " + name + " in " + folderName() + " is not a saved level; left out");
  }
  std::sort(SortedImages.begin(), SortedImages.end());
  std::vector<std::string> ordered;
  for (int level : SortedImages)
    ordered.push_back(std::string(kPrefix) + std::to_string(level) + std::string(kExtension));
  return ordered;
}

}  // namespace lawh
