/*
 * Passes pictures through a mutex-guarded queue to one worker thread, which writes each file and
 * then completes the operation that save() returned.
 */
#include "platform/image_writer.h"

#include "platform/png_io.h"

namespace lawh {

void ImageSaveOperation::finish(FileStatus status) {
  status_ = std::move(status);
  // The release store pairs with the acquire loads in the header, so a thread that sees done_ set
  // also sees the full status_.
  done_.store(true, std::memory_order_release);
  done_.notify_all();
}

ImageWriter::ImageWriter() : worker_([this] { work(); }) {}

ImageWriter::~ImageWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

std::shared_ptr<ImageSaveOperation> ImageWriter::save(Image image, std::filesystem::path file) {
  auto operation = std::make_shared<ImageSaveOperation>();
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(image), std::move(file), operation});
  }
  wake_.notify_one();
  return operation;
}

void ImageWriter::work() {
  while (true) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, and nothing left to write
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs outside the lock, so save() never waits for encoding or the disk.
    job.operation->finish(writePng(job.image, job.file));
  }
}

}  // namespace lawh
