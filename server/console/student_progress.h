// A student's progress as the console shows it: the four values of the app's profile bars and the
// latest progress on each letter and digit, in level order.
#pragma once

#include <string>
#include <vector>

#include "server/content/content_catalogue.h"
#include "server/progress/performance.h"

namespace lawh::server {

struct PieceProgress {
  std::string symbol;  // the letter or digit as the catalogue writes it
  int progress = 0;    // 0 to 100; 0 when never posted
};

struct StudentProgress {
  Performance performance;
  std::vector<PieceProgress> letters;
  std::vector<PieceProgress> numbers;
};

StudentProgress studentProgress(const ContentCatalogue& catalogue, const std::vector<ProgressEntry>& entries);

// {"letters":..,"numbers":..,"shapes":..,"puzzles":..,"letter_values":[..],"number_values":[..]}
std::string progressJson(const StudentProgress& progress);

// A percentage with at most two decimals, as the app's answers give it: "50", "33.33".
std::string percentText(double value);

}  // namespace lawh::server
