#pragma once

// Why a picture a child made was not saved: the message the screen shows, and the true cause for the
// log. Only a full disk is "memory full"; a screen that could not be read, a folder or file in the
// way or a missing permission is "the picture was not saved".

#include <filesystem>
#include <string>
#include <string_view>

namespace lawh {

struct Image;
class ImageSaveOperation;

inline constexpr std::string_view kMemoryFullMessage = "الذاكره ممتلئه لم يتم الحفظ";
inline constexpr std::string_view kPictureNotSavedMessage = "لم يتم حفظ الصورة";

struct PictureSaveFailure {
  std::string cause;      // one line for the log; empty when nothing failed
  bool diskFull = false;  // less free space than needed, or the disk filled up during the write

  bool failed() const { return !cause.empty(); }
  std::string_view message() const { return diskFull ? kMemoryFullMessage : kPictureNotSavedMessage; }
};

// What stops `shot` being saved as `file` before anything is written: nothing read from the screen, a
// folder that cannot be made (the folders are made here), less than `requiredMegabytes` of the
// `freeMegabytes` free.
PictureSaveFailure checkPictureSave(const Image& shot, const std::filesystem::path& file,
                                    double freeMegabytes, double requiredMegabytes);
// What went wrong with a finished write; no failure when the picture was saved.
PictureSaveFailure failureOf(const ImageSaveOperation& operation);

}  // namespace lawh
