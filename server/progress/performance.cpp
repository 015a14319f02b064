/*
 * Condenses progress entries into a mean per kind of content and into one text per item.
 * indexProgress builds the lookup by content id that the other functions read; an item without an
 * entry counts as 0 in both results.
 */
#include "server/progress/performance.h"

#include <cmath>

namespace lawh::server {

ProgressByContent indexProgress(const std::vector<ProgressEntry>& entries) {
  ProgressByContent index;
  // When a content id occurs twice, the later entry wins.
  for (const auto& e : entries) index[e.content_id] = e.progress;
  return index;
}

double meanProgress(const std::vector<ContentItem>& items, const ProgressByContent& progress) {
  if (items.empty()) return 0;
  double sum = 0;
  for (const auto& item : items) {
    auto it = progress.find(item.id);
    if (it != progress.end()) sum += it->second;
  }
  // Divides by the number of items, including those without progress, and rounds to two decimals:
  // 100 on one of three items gives 33.33.
  return std::round(sum / static_cast<double>(items.size()) * 100.0) / 100.0;
}

Performance performanceOf(const ContentCatalogue& catalogue, const ProgressByContent& progress) {
  // The values are matched by position, so their order must stay that of Performance.
  return {meanProgress(catalogue.list(ContentKind::letter), progress),
          meanProgress(catalogue.list(ContentKind::number), progress),
          meanProgress(catalogue.list(ContentKind::shape), progress),
          meanProgress(catalogue.list(ContentKind::paint), progress)};
}

std::vector<std::string> progressTexts(const std::vector<ContentItem>& items,
                                       const ProgressByContent& progress) {
  std::vector<std::string> texts;
  texts.reserve(items.size());
  for (const auto& item : items) {
    auto it = progress.find(item.id);
    // Texts follow the order of items, so a text's position tells which item it belongs to.
    texts.push_back(std::to_string(it == progress.end() ? 0 : it->second));
  }
  return texts;
}

}  // namespace lawh::server
