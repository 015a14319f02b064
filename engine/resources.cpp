/*
 * Turns a resource path into a file under the roots, reads it with the loader registered for its
 * type and caches the result by type and path. load() and prefetchNext() share loadErased(), so a
 * prefetched resource is a cache hit later. Failed loads are not cached, so a later request tries
 * again.
 */
#include "engine/resources.h"

#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace lawh {

std::optional<std::filesystem::path> Resources::findFile(std::string_view path,
                                                         const std::vector<std::string>& exts) const {
  // Resource paths are relative and never climb out of their root.
  std::filesystem::path rel(path);
  if (rel.is_absolute()) return std::nullopt;
  for (auto& part : rel)
    if (part == "..") return std::nullopt;
  // An earlier root wins with whichever extension it has, even over a better-placed extension in a
  // later root.
  for (const auto& root : roots_)
    for (const auto& ext : exts) {
      std::filesystem::path candidate = root / (std::string(path) + ext);
      std::error_code ec;
      // The error_code overload reports a failed lookup as no file instead of throwing.
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
  return std::nullopt;
}

std::optional<std::string> Resources::readText(std::string_view path) {
  auto file = findFile(path, {"", ".json", ".txt"});
  if (!file) {
    reportMissing(path);
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::filesystem::path> Resources::findFor(std::type_index type, std::string_view path) const {
  auto it = loaders_.find(type);
  if (it == loaders_.end()) return std::nullopt;
  return findFile(path, it->second.extensions);
}

std::shared_ptr<void> Resources::loadErased(std::type_index type, std::string_view path) {
  auto key = std::make_pair(type, std::string(path));
  // Checked before loaders and files, so a resource given to provide() needs neither.
  if (auto hit = cache_.find(key); hit != cache_.end()) return hit->second;
  auto file = findFor(type, path);
  if (!file) {
    reportMissing(path);
    return nullptr;
  }
  auto resource = loaders_.at(type).load(*file);
  if (!resource) {
    log_.write("resource '" + std::string(path) + "' could not be read from " + file->string());
    return nullptr;
  }
  cache_[key] = resource;
  return resource;
}

bool Resources::prefetchNext() {
  if (prefetching_.empty()) return false;
  auto [type, path] = std::move(prefetching_.front());
  prefetching_.pop_front();
  loadErased(type, path);
  return !prefetching_.empty();
}

void Resources::reportMissing(std::string_view path) {
  // Keyed by path alone: a path missing as two types is logged once.
  if (reported_.count(path)) return;
  reported_.emplace(path);
  log_.write("missing resource '" + std::string(path) + "'");
}

}  // namespace lawh
