/*
 * Runs one save as a coroutine and keeps its outcome for the owning component to read afterwards.
 * The file path is built below the data folder, the write is awaited, and the result fields are
 * updated together.
 */
#include "platform/picture_saver.h"

#include <utility>

#include "engine/app_services.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/log.h"
#include "platform/image_writer.h"

namespace lawh {

// Constructor and destructor are defined here because the header only declares ImageWriter, and
// unique_ptr needs the full type to delete it.
PictureSaver::PictureSaver() : writer_(std::make_unique<ImageWriter>()) {}
PictureSaver::~PictureSaver() = default;

Routine PictureSaver::save(Engine& engine, Image shot, std::filesystem::path relativeFile,
                           std::string logPrefix) {
  const std::filesystem::path file = engine.app().persistentDataPath() / relativeFile;
  auto saving =
      savePicture(*writer_, std::move(shot), file, engine.app().freeSpaceMegabytes(), kRequiredMegabytes);
  co_await saving;
  // Until this point the fields still describe the previous save. Failed saves count in
  // `savesEnded_` too.
  lastFailure_ = saving->failure();
  if (lastFailure_.failed()) engine.log().write(logPrefix + lastFailure_.cause);
  lastSaveSucceeded_ = !lastFailure_.failed();
  ++savesEnded_;
}

}  // namespace lawh
