/*
 * Registers a loader that turns a ".png" file into a Texture named after the file without its
 * extension. The loader keeps a reference to the engine, which must outlive it; a failed read is
 * logged and gives a null texture.
 */
#include "platform/resource_loaders.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "platform/png_io.h"

namespace lawh {

void registerPlatformLoaders(Engine& engine) {
  engine.resources().registerLoader<Texture>({".png"}, [&engine](const std::filesystem::path& file) {
    auto decoded = readPng(file);
    if (!decoded.ok()) {
      engine.log().write("texture " + file.string() + ": " + decoded.error);
      // A typed null, since both returns of the lambda must deduce the same type.
      return std::shared_ptr<Texture>();
    }
    return std::make_shared<Texture>(std::move(decoded.image), file.stem().string());
  });
}

}  // namespace lawh
