#include "platform/picture_save.h"

#include <system_error>

#include "engine/image.h"
#include "platform/image_writer.h"

namespace lawh {

PictureSaveFailure checkPictureSave(const Image& shot, const std::filesystem::path& file,
                                    double freeMegabytes, double requiredMegabytes) {
  if (shot.empty()) return {"the screen could not be read"};
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return {"cannot create " + file.parent_path().string() + ": " + error.message()};
  if (freeMegabytes < requiredMegabytes)
    return {"less than " + std::to_string(int(requiredMegabytes)) + " MB free on the disk", true};
  return {};
}

PictureSaveFailure failureOf(const ImageSaveOperation& operation) {
  if (operation.ok()) return {};
  return {operation.isDone() ? operation.error() : "the write did not finish", operation.outOfSpace()};
}

}  // namespace lawh
