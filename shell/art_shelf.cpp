/*
 * Finds a picture by its recipe's name in three steps: the textures already held, the PNG under
 * each asset root, then the recipe's own paint function. Reading and painting happen outside the
 * mutex, so two threads may produce the same picture at once, and keep() settles which one is
 * shared. The preload worker fills the same map through read() and keep(), so a later texture()
 * call finds its results in the first step.
 */
#include "shell/art_shelf.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "platform/png_io.h"

namespace lawh {

ArtShelf& ArtShelf::of(Engine& engine) {
  if (ArtShelf* shelf = engine.service<ArtShelf>()) return *shelf;
  // The log callback holds the engine by reference, which fits because the engine owns the shelf.
  return engine.provide(std::make_shared<ArtShelf>(
      engine.resources().roots(), [&engine](std::string_view line) { engine.log().write(line); }));
}

ArtShelf::ArtShelf(std::vector<std::filesystem::path> assetRoots, std::function<void(std::string_view)> log)
    : roots_(std::move(assetRoots)), log_(std::move(log)) {}

ArtShelf::~ArtShelf() {
  // The worker uses this object's members, so it must end before they are destroyed.
  finishPreload();
}

void ArtShelf::finishPreload() {
  // Not joinable when no preload was started or it was already joined, so repeated calls do
  // nothing.
  if (preloading_.joinable()) preloading_.join();
}

std::optional<Image> ArtShelf::read(const ArtRecipe& recipe) const {
  for (const std::filesystem::path& root : roots_) {
    const std::filesystem::path file = root / "Art" / (recipe.name + ".png");
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as absent instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    DecodedPng png = readPng(file);
    // A file that fails to decode is passed over and the next root is tried.
    if (png.ok()) return std::move(png.image);
  }
  return std::nullopt;
}

std::shared_ptr<Texture> ArtShelf::keep(const std::string& name, Image image, bool painted) {
  auto texture = std::make_shared<Texture>(std::move(image), name);
  std::lock_guard lock(mutex_);
  // emplace leaves an existing entry alone, so every caller gets the texture that went in first. A
  // painted name is recorded only when its own texture went in, so painted_ holds no name twice.
  auto [at, added] = textures_.emplace(name, texture);
  if (added && painted) painted_.push_back(name);
  return at->second;  // another thread may have kept it first
}

std::shared_ptr<Texture> ArtShelf::texture(const ArtRecipe& recipe) {
  {
    std::lock_guard lock(mutex_);
    if (auto found = textures_.find(recipe.name); found != textures_.end()) return found->second;
  }
  if (std::optional<Image> image = read(recipe)) return keep(recipe.name, std::move(*image), false);
  if (log_) log_("art " + recipe.name + " painted at run time: the build made no file of it");
  return keep(recipe.name, recipe.paint(), true);
}

void ArtShelf::preload(std::vector<ArtRecipe> recipes) {
  // The flag is not guarded by mutex_, so preload() is to be called from one thread.
  if (preloadStarted_) return;
  preloadStarted_ = true;
  preloading_ = std::thread([this, recipes = std::move(recipes)] {
    for (const ArtRecipe& recipe : recipes) {
      {
        std::lock_guard lock(mutex_);
        // Skips the disk for a picture that was asked for before the worker reached it.
        if (textures_.count(recipe.name)) continue;
      }
      // Only files: a picture the build did not make is painted when it is asked for, on the frame's
      // thread (emoji need the font library, which is not safe to share between threads).
      if (std::optional<Image> image = read(recipe)) keep(recipe.name, std::move(*image), false);
    }
  });
}

std::vector<std::string> ArtShelf::paintedHere() const {
  std::lock_guard lock(mutex_);
  return painted_;
}

std::shared_ptr<Sprite> artSprite(Engine& engine, const ArtRecipe& recipe, float pixelsPerUnit) {
  return Sprite::of(ArtShelf::of(engine).texture(recipe), pixelsPerUnit);
}

std::vector<std::shared_ptr<Sprite>> artSprites(Engine& engine, const std::vector<ArtRecipe>& recipes,
                                                float pixelsPerUnit) {
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (const ArtRecipe& recipe : recipes) sprites.push_back(artSprite(engine, recipe, pixelsPerUnit));
  return sprites;
}

}  // namespace lawh
