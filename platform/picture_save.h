#pragma once

// Saving a picture a child made (a finished tracing, a painting), and why it was not saved: the message
// the screen shows, and the true cause for the log. Only a full disk is "memory full"; a screen that
// could not be read, a folder or file in the way or a missing permission is "the picture was not saved".

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/async_operation.h"

namespace lawh {

struct Image;
class ImageSaveOperation;
class ImageWriter;

inline constexpr std::string_view kMemoryFullMessage = "الذاكره ممتلئه لم يتم الحفظ";
inline constexpr std::string_view kPictureNotSavedMessage = "لم يتم حفظ الصورة";

struct PictureSaveFailure {
  std::string cause;      // one line for the log; empty when nothing failed
  bool diskFull = false;  // less free space than needed, or the disk filled up during the write

  bool failed() const { return !cause.empty(); }
  std::string_view message() const { return diskFull ? kMemoryFullMessage : kPictureNotSavedMessage; }
};

// One save, awaited by the capture's frame routine (co_await save); failure() is meaningful once done.
class PictureSave : public AsyncOperation {
 public:
  bool isDone() const override;
  void waitUntilDone() const override;
  PictureSaveFailure failure() const;

 private:
  friend std::shared_ptr<PictureSave> savePicture(ImageWriter&, Image, const std::filesystem::path&, double,
                                                  double);
  PictureSaveFailure refused_;                   // what stopped the save before the write
  std::shared_ptr<ImageSaveOperation> writing_;  // the write, when it started
};

// Saves `shot` as `file` through `writer`, unless something stops it first: nothing read from the
// screen, a folder that cannot be made (the folders are made here), less than `requiredMegabytes` of
// the `freeMegabytes` free.
std::shared_ptr<PictureSave> savePicture(ImageWriter& writer, Image shot, const std::filesystem::path& file,
                                         double freeMegabytes, double requiredMegabytes);

}  // namespace lawh
