/*
 * Joins a student's stored progress entries with the content catalogue and turns the result into
 * JSON or percentage text. The entries are indexed by content id once, and that index feeds both
 * the performance values and the lists of pieces, so bars and grids rest on the same data.
 */
#include "server/console/student_progress.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace lawh::server {
namespace {

std::vector<PieceProgress> pieces(const std::vector<ContentItem>& items, const ProgressByContent& progress) {
  std::vector<PieceProgress> list;
  for (const auto& item : items) {
    // Walking the catalogue instead of the entries keeps its order and gives 0 to a piece without
    // an entry.
    auto it = progress.find(item.id);
    list.push_back({item.symbol, it == progress.end() ? 0 : it->second});
  }
  return list;
}

nlohmann::json values(const std::vector<PieceProgress>& list) {
  auto array = nlohmann::json::array();
  for (const auto& piece : list) array.push_back(piece.progress);
  return array;
}

}  // namespace

StudentProgress studentProgress(const ContentCatalogue& catalogue,
                                const std::vector<ProgressEntry>& entries) {
  auto progress = indexProgress(entries);
  return {performanceOf(catalogue, progress), pieces(catalogue.list(ContentKind::letter), progress),
          pieces(catalogue.list(ContentKind::number), progress)};
}

std::string progressJson(const StudentProgress& p) {
  return nlohmann::json{{"letters", p.performance.letters},   {"numbers", p.performance.numbers},
                        {"shapes", p.performance.shapes},     {"puzzles", p.performance.puzzles},
                        {"letter_values", values(p.letters)}, {"number_values", values(p.numbers)}}
      .dump();
}

std::string percentText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::round(value * 100) / 100);
  // Two decimals are written first, so stripping zeros stops at the point at the latest: 100 goes
  // from "100.00" to "100." to "100" and never shrinks to "1", while 33.3333 gives "33.33".
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

}  // namespace lawh::server
