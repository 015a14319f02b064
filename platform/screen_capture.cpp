#include "platform/screen_capture.h"

#include "engine/engine.h"

namespace lawh {

Image captureScreen(Engine& engine, PixelRect source) {
  auto* renderer = dynamic_cast<SdlRenderer*>(engine.renderer());
  return renderer ? renderer->readPixels(source) : Image{};
}

Routine saveScreenCapture(Engine& engine, PixelRect source, std::filesystem::path file, ImageWriter& writer,
                          std::function<void(const ImageSaveOperation&)> done) {
  co_await EndOfFrame{};
  Image shot = captureScreen(engine, source);
  // An empty picture is refused by the writer, which reports it like any other failure.
  std::shared_ptr<ImageSaveOperation> saved = writer.save(std::move(shot), std::move(file));
  co_await saved;
  if (done) done(*saved);
}

}  // namespace lawh
