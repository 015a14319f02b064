// Paints every picture of the art catalog (scenes/art_catalog.h) into <folder>/Art/<name>.png, and
// removes pictures of that folder the catalog no longer names. The build runs it; the app reads the
// files as assets.
//
//   generate_art assets/generated

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/png_io.h"
#include "scenes/art_catalog.h"
#include "shell/art_recipe.h"

namespace {

// Paints the recipes on a few threads; returns how many could not be written.
int paintAll(const std::vector<lawh::ArtRecipe>& catalog, const std::filesystem::path& folder) {
  std::atomic<std::size_t> next{0};
  std::atomic<int> failed{0};
  auto work = [&] {
    for (std::size_t i = next++; i < catalog.size(); i = next++) {
      const std::filesystem::path file = folder / (catalog[i].name + ".png");
      if (!lawh::writePng(catalog[i].paint(), file, lawh::PngAlpha::Keep).ok()) {
        std::cerr << "generate_art: could not write " << file << "\n";
        ++failed;
      }
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (std::thread& w : workers) w.join();
  return failed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: generate_art FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Art";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::vector<lawh::ArtRecipe> catalog = lawh::artCatalog();
  std::set<std::string> names;
  for (const lawh::ArtRecipe& recipe : catalog) names.insert(recipe.name + ".png");
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (!names.count(entry.path().filename().string())) std::filesystem::remove(entry.path(), ec);
  const int failed = paintAll(catalog, folder);
  std::cout << "generate_art: " << catalog.size() - std::size_t(failed) << " pictures in " << folder.string()
            << "\n";
  return failed ? 1 : 0;
}
