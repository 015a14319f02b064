/*
 * Finds or creates the engine's one kit, and maps a page's name to its saved picture on disk.
 */
#include "coloring/book/coloring_kit.h"

#include <system_error>

#include "engine/app_services.h"
#include "engine/engine.h"
#include "engine/render/texture.h"
#include "platform/png_io.h"

namespace lawh {

ColoringKit& ColoringKit::of(Engine& engine) {
  if (ColoringKit* kit = engine.service<ColoringKit>()) return *kit;
  return engine.provide(std::make_shared<ColoringKit>());
}

// Only builds the path; neither folder nor file need exist.
std::filesystem::path ColoringKit::savedFile(Engine& engine, const ColoringPage& page) {
  return engine.app().persistentDataPath() / kFolder / (page.name + ".png");
}

std::shared_ptr<Texture> ColoringKit::savedImage(Engine& engine, const ColoringPage& page) {
  const std::filesystem::path file = savedFile(engine, page);
  std::error_code ec;
  // An unnamed page would map to ".png", so it has no save. The error_code form turns a file
  // system error into "no save" instead of an exception.
  if (page.name.empty() || !std::filesystem::is_regular_file(file, ec)) return nullptr;
  DecodedPng png = readPng(file);
  if (!png.ok()) return nullptr;
  return std::make_shared<Texture>(std::move(png.image), page.name);
}

}  // namespace lawh
