#pragma once

// The saves of one capturing component (the tracing's picture, the painter's painting), one at a time:
// each shot goes below the persistent data folder through savePicture, and a failure is logged with its
// cause; the component shows lastFailure().message() its own way.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/routine.h"
#include "platform/picture_save.h"

namespace lawh {

class Engine;
class ImageWriter;
struct Image;

class PictureSaver {
 public:
  static constexpr double kRequiredMegabytes = 5;  // free on the data folder's disk, else memory full

  PictureSaver();
  ~PictureSaver();

  // Saves `shot` as `relativeFile` below the persistent data folder: a nested frame routine of the
  // owner's capture that ends with the save. A failure is logged as `logPrefix` + its cause.
  Routine save(Engine& engine, Image shot, std::filesystem::path relativeFile, std::string logPrefix);

  // The last save's failure (none while no save ended, or when it succeeded).
  const PictureSaveFailure& lastFailure() const { return lastFailure_; }
  // False while no save ended, or when the last one saved nothing.
  bool lastSaveSucceeded() const { return lastSaveSucceeded_; }
  int savesEnded() const { return savesEnded_; }

 private:
  std::unique_ptr<ImageWriter> writer_;
  PictureSaveFailure lastFailure_;
  bool lastSaveSucceeded_ = false;
  int savesEnded_ = 0;
};

}  // namespace lawh
