#pragma once

// Resources loaded by path from the asset folders: "Voices/Letters/5/Full" finds
// <root>/Voices/Letters/5/Full.wav for an audio clip. Roots are searched in order.
//
// Each resource type registers a loader for its file extensions (textures: .png, clips: .wav, ...);
// code can also provide a resource it generated under a path (provide()). Loaded resources are cached
// and shared. A missing resource gives nullptr and one log line per path, never a crash.
//
// prefetch() queues resources a later screen will load all at once; prefetchNext() loads one of them,
// so a loop can spread them over frames that have time to spare (the splash) instead of the one frame
// that builds that screen.

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace lawh {

class Log;

class Resources {
 public:
  Resources(Log& log, std::vector<std::filesystem::path> roots) : log_(log), roots_(std::move(roots)) {}

  void addRoot(std::filesystem::path root) { roots_.push_back(std::move(root)); }
  const std::vector<std::filesystem::path>& roots() const { return roots_; }
  // The first file <root>/<path><ext> that exists, trying each root and extension in order.
  std::optional<std::filesystem::path> findFile(std::string_view path,
                                                const std::vector<std::string>& exts) const;
  std::optional<std::string> readText(std::string_view path);

  template <class T>
  void registerLoader(std::vector<std::string> extensions,
                      std::function<std::shared_ptr<T>(const std::filesystem::path&)> load) {
    loaders_[typeid(T)] = Loader{std::move(extensions), [load](const std::filesystem::path& p) {
                                   return std::shared_ptr<void>(load(p));
                                 }};
  }
  template <class T>
  void provide(std::string path, std::shared_ptr<T> resource) {
    cache_[{typeid(T), std::move(path)}] = std::move(resource);
  }
  template <class T>
  std::shared_ptr<T> load(std::string_view path) {
    return std::static_pointer_cast<T>(loadErased(typeid(T), path));
  }
  template <class T>
  void prefetch(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) prefetching_.push_back({typeid(T), path});
  }
  // Loads the next queued resource (nothing when it is loaded already); false once the queue is empty.
  bool prefetchNext();

  template <class T>
  bool exists(std::string_view path) {
    return cache_.count({typeid(T), std::string(path)}) || findFor(typeid(T), path).has_value();
  }

 private:
  struct Loader {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> load;
  };
  std::shared_ptr<void> loadErased(std::type_index type, std::string_view path);
  std::optional<std::filesystem::path> findFor(std::type_index type, std::string_view path) const;
  void reportMissing(std::string_view path);

  Log& log_;
  std::vector<std::filesystem::path> roots_;
  std::map<std::type_index, Loader> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
  std::set<std::string, std::less<>> reported_;
  std::deque<std::pair<std::type_index, std::string>> prefetching_;
};

}  // namespace lawh
