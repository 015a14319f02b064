#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/async_operation.h"
#include "engine/image.h"
#include "platform/atomic_file.h"

namespace lawh {

// One picture being saved by an ImageWriter. The frame polls isDone(); error() is meaningful once done.
class ImageSaveOperation : public AsyncOperation {
 public:
  bool isDone() const override { return done_.load(std::memory_order_acquire); }
  void waitUntilDone() const override { done_.wait(false, std::memory_order_acquire); }
  // True once the file is completely written.
  bool ok() const { return isDone() && status_.ok(); }
  // What went wrong; empty while running and on success.
  const std::string& error() const { return isDone() ? status_.error : kNone; }
  // The save failed because the disk was full.
  bool outOfSpace() const { return isDone() && status_.outOfSpace(); }

 private:
  friend class ImageWriter;
  void finish(FileStatus status);

  static inline const std::string kNone;
  FileStatus status_;  // written by the worker before done_ is set
  std::atomic<bool> done_{false};
};

// Encodes and writes PNG files on a worker thread, so a frame never waits for compression
// (about 76 ms for a 1920x1080 picture) or for the disk. Jobs run in the order they were given,
// each file written atomically (see writePng). save() may be called from any thread.
class ImageWriter {
 public:
  ImageWriter();
  // Finishes every job given so far, then stops the worker.
  ~ImageWriter();
  ImageWriter(const ImageWriter&) = delete;
  ImageWriter& operator=(const ImageWriter&) = delete;

  // Queues `image` (RGB or RGBA; stored as 8-bit RGB) to be written to `file`, whose folder must exist.
  std::shared_ptr<ImageSaveOperation> save(Image image, std::filesystem::path file);

 private:
  struct Job {
    Image image;
    std::filesystem::path file;
    std::shared_ptr<ImageSaveOperation> operation;
  };

  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread worker_;  // last: starts after the members it uses exist
};

}  // namespace lawh
