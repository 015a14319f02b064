/*
 * Checks a save before starting it, then follows the write. A PictureSave holds either a refusal
 * or a running write operation, and its methods tell the two apart by whether `writing_` is set.
 */
#include "platform/picture_save.h"

#include <system_error>
#include <utility>

#include "engine/image.h"
#include "platform/image_writer.h"

namespace lawh {

namespace {

PictureSaveFailure checkBeforeSave(const Image& shot, const std::filesystem::path& file, double freeMegabytes,
                                   double requiredMegabytes) {
  // The first cause found is the one reported. The folder is made before the space check, so it
  // can exist even after a refusal for lack of space.
  if (shot.empty()) return {"the screen could not be read"};
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return {"cannot create " + file.parent_path().string() + ": " + error.message()};
  // Exactly the required amount passes. The `true` marks the disk as full, which selects the other
  // message for the screen.
  if (freeMegabytes < requiredMegabytes)
    return {"less than " + std::to_string(int(requiredMegabytes)) + " MB free on the disk", true};
  return {};
}

}  // namespace

bool PictureSave::isDone() const {
  // A refused save has nothing to wait for and counts as done at once, so awaiting it still ends.
  return !writing_ || writing_->isDone();
}

void PictureSave::waitUntilDone() const {
  if (writing_) writing_->waitUntilDone();
}

PictureSaveFailure PictureSave::failure() const {
  if (!writing_) return refused_;
  if (writing_->ok()) return {};
  return {writing_->isDone() ? writing_->error() : "the write has not finished", writing_->outOfSpace()};
}

std::shared_ptr<PictureSave> savePicture(ImageWriter& writer, Image shot, const std::filesystem::path& file,
                                         double freeMegabytes, double requiredMegabytes) {
  auto save = std::make_shared<PictureSave>();
  // The check has to come before the shot is moved into the writer, which leaves it unusable here.
  save->refused_ = checkBeforeSave(shot, file, freeMegabytes, requiredMegabytes);
  if (!save->refused_.failed()) save->writing_ = writer.save(std::move(shot), file);
  return save;
}

}  // namespace lawh
