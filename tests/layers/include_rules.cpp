/*
 * Turns the layer list into groups of folders, where a group's index is its rank, and judges one
 * include at a time against them. Paths are cut to their first folder, the special cases of the
 * records and the server are settled, and only what is left is compared by rank.
 */
#include "include_rules.h"

#include <sstream>

namespace lawh::layers {

namespace {

constexpr std::string_view kServer = "server";
constexpr std::string_view kRecords = "account/records";

std::string_view folderOf(std::string_view path) {
  auto slash = path.find('/');
  return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

// The slash after the folder is required, so "account/records_old/a.h" is not under
// "account/records".
bool under(std::string_view path, std::string_view folder) {
  return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

}  // namespace

IncludeRules::IncludeRules(std::string_view layerOrder) {
  std::string text(layerOrder);
  std::istringstream layers(text);
  for (std::string layer; std::getline(layers, layer, '|');) {
    std::istringstream folders(layer);
    layers_.emplace_back();
    for (std::string folder; folders >> folder;) layers_.back().push_back(folder);
  }
}

int IncludeRules::rankOf(std::string_view folder) const {
  for (int rank = 0; rank < int(layers_.size()); ++rank)
    for (const std::string& f : layers_[std::size_t(rank)])
      if (f == folder) return rank;
  return -1;
}

std::vector<std::string> IncludeRules::folders() const {
  std::vector<std::string> all;
  for (const auto& layer : layers_) all.insert(all.end(), layer.begin(), layer.end());
  all.emplace_back(kServer);
  return all;
}

std::optional<std::string> IncludeRules::violation(std::string_view fromPath,
                                                   std::string_view included) const {
  std::string_view from = folderOf(fromPath), to = folderOf(included);
  if (to.empty()) return std::nullopt;
  // Must come before the checks by first folder: these files also begin with "account", and would
  // otherwise get that layer's wider permissions.
  if (under(fromPath, kRecords)) {
    if (under(included, kRecords)) return std::nullopt;
    return "account/records is shared with the server and includes only account/records";
  }
  if (from == kServer) {
    if (to == kServer || under(included, kRecords)) return std::nullopt;
    return "server/ includes only server/ and account/records";
  }
  if (to == kServer) return "only the server includes server/";
  if (from == to) return std::nullopt;
  // Neither side is the server here, so a rank of -1 means a folder missing from the layer list.
  int fromRank = rankOf(from), toRank = rankOf(to);
  if (toRank < 0) return std::string(to) + "/ is no layer";
  if (fromRank < 0) return std::string(from) + "/ is no layer";
  if (toRank == fromRank)
    return std::string(from) + "/ and " + std::string(to) + "/ are one layer and never include each other";
  if (toRank > fromRank) return std::string(to) + "/ is a layer above " + std::string(from) + "/";
  return std::nullopt;
}

}  // namespace lawh::layers
