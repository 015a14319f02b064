// A child's four performance values: for each kind of content, the mean of the child's latest progress
// over every piece of that kind in the catalogue, in percent (0 to 100, two decimals). A piece never
// posted counts as 0, so a child who finished half of the letters at 100 has letters at 50.
//   letters_performance: the 28 letters      numbers_performance: the 10 numbers
//   shapes_performance: the story's shapes   puzzles_performance: the coloring pictures
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "server/content/content_catalogue.h"
#include "server/storage/storage.h"

namespace lawh::server {

struct Performance {
  double letters = 0;
  double numbers = 0;
  double shapes = 0;
  double puzzles = 0;
};

using ProgressByContent = std::unordered_map<Id, int>;

ProgressByContent indexProgress(const std::vector<ProgressEntry>& entries);

double meanProgress(const std::vector<ContentItem>& items, const ProgressByContent& progress);

Performance performanceOf(const ContentCatalogue& catalogue, const ProgressByContent& progress);

// The progress texts of a list in order ("0" for a piece never posted).
std::vector<std::string> progressTexts(const std::vector<ContentItem>& items,
                                       const ProgressByContent& progress);

}  // namespace lawh::server
