#pragma once

// Reads a picture file off the frame: the PNG is decoded on a worker thread, and a frame routine awaits
// the request like any AsyncOperation. Shared between the worker (until it ends) and whoever awaits it;
// destroying the last owner waits for the worker.

#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "engine/async_operation.h"
#include "engine/image.h"

namespace lawh {

class LocalImageRequest : public AsyncOperation {
 public:
  // Starts reading `file` at once.
  static std::shared_ptr<LocalImageRequest> start(std::filesystem::path file);

  bool isDone() const override;
  void waitUntilDone() const override;

  // Once done: the picture (RGBA), or the reason it could not be read.
  bool ok() const;
  const Image& image() const;
  const std::string& error() const;

 private:
  struct Result {
    Image image;
    std::string error;
  };
  const Result& result() const;

  std::shared_future<Result> result_;
};

}  // namespace lawh
