/*
 * Turns the seed's JSON text into one flat list of items: letters first, then numbers, shapes and
 * paints, each with its place in its own list. The first fault throws, so a caller gets either the
 * whole catalogue or nothing.
 */
#include "server/content/content_seed.h"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace lawh::server {
namespace {

struct ListKey {
  const char* key;
  ContentKind kind;
};
constexpr ListKey kLists[] = {{"letters", ContentKind::letter},
                              {"numbers", ContentKind::number},
                              {"shapes", ContentKind::shape},
                              {"paints", ContentKind::paint}};

// An absent key gives empty text; a key with a value of another type, null included, is refused.
std::string optionalText(const nlohmann::json& entry, const char* key, const std::string& where) {
  auto it = entry.find(key);
  if (it == entry.end()) return {};
  if (!it->is_string()) throw std::invalid_argument(where + ": \"" + key + "\" must be text");
  return it->get<std::string>();
}

}  // namespace

std::vector<ContentItem> parseContentSeed(std::string_view json_text) {
  // With exceptions off, text that is not JSON comes back as a discarded value, which is no object
  // either, so one check covers both.
  auto root = nlohmann::json::parse(json_text, nullptr, false);
  if (!root.is_object()) throw std::invalid_argument("content seed is not a JSON object");
  std::vector<ContentItem> items;
  // One set for all the lists, so a letter and a shape cannot share an id.
  std::set<Id> ids;
  for (const auto& list : kLists) {
    auto it = root.find(list.key);
    if (it == root.end() || !it->is_array())
      throw std::invalid_argument(std::string("content seed needs a list \"") + list.key + "\"");
    int position = 0;
    for (const auto& entry : *it) {
      std::string where = std::string(list.key) + "[" + std::to_string(position) + "]";
      // The order matters: a const JSON object must not be indexed with a missing key, so contains
      // comes before the reads. The range is tested as long long, before the value becomes an Id.
      if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer() ||
          entry["id"].get<long long>() <= 0 || entry["id"].get<long long>() > 2147483647)
        throw std::invalid_argument(where + " needs a positive integer \"id\"");
      ContentItem item;
      item.id = entry["id"].get<Id>();
      if (!ids.insert(item.id).second)
        throw std::invalid_argument(where + ": id " + std::to_string(item.id) + " is used twice");
      item.kind = list.kind;
      item.position = position++;
      item.title = optionalText(entry, "title", where);
      item.symbol = optionalText(entry, "symbol", where);
      item.note = optionalText(entry, "note", where);
      items.push_back(std::move(item));
    }
  }
  return items;
}

}  // namespace lawh::server
