#pragma once

// Where the pictures drawn in code come from at run time: the files the build painted into the asset
// folders (Art/<name>.png, see scenes/art_catalog.h), each read once per engine and shared by every
// sprite that shows it. A picture the build did not make is painted on the spot (and logged, since that
// costs the frame its time). preload() reads the files of a list of pictures on a worker, so the first
// screens that show them need not wait for the disk.
//
//   auto sprite = artSprite(engine, planetArt(384, light, dark, band), 40);
//
// Ownership: the engine owns the shelf (an engine service, made on first use); the shelf owns its
// textures and its preloading thread, joined when the shelf goes.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "shell/art_recipe.h"

namespace lawh {

class Engine;
class Texture;
struct Sprite;

class ArtShelf {
 public:
  static ArtShelf& of(Engine& engine);
  explicit ArtShelf(std::vector<std::filesystem::path> assetRoots, std::function<void(std::string_view)> log);
  ~ArtShelf();
  ArtShelf(const ArtShelf&) = delete;
  ArtShelf& operator=(const ArtShelf&) = delete;

  // The recipe's picture, kept for the shelf's life (returning to a screen costs nothing).
  std::shared_ptr<Texture> texture(const ArtRecipe& recipe);
  // Starts reading `recipes` on a worker (once; later calls are ignored).
  void preload(std::vector<ArtRecipe> recipes);
  // Waits until the preload has read everything (the shelf's end waits too).
  void finishPreload();
  // Names painted by this shelf because no generated file was found, in the order they were.
  std::vector<std::string> paintedHere() const;

 private:
  // The generated file's picture; nothing when there is none.
  std::optional<Image> read(const ArtRecipe& recipe) const;
  std::shared_ptr<Texture> keep(const std::string& name, Image image, bool painted);

  std::vector<std::filesystem::path> roots_;
  std::function<void(std::string_view)> log_;
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::vector<std::string> painted_;
  bool preloadStarted_ = false;
  std::thread preloading_;
};

// A sprite of the recipe's shared picture.
std::shared_ptr<Sprite> artSprite(Engine& engine, const ArtRecipe& recipe, float pixelsPerUnit = 100);
std::vector<std::shared_ptr<Sprite>> artSprites(Engine& engine, const std::vector<ArtRecipe>& recipes,
                                                float pixelsPerUnit = 100);

}  // namespace lawh
