/*
 * Decodes a PNG on a worker thread and publishes the outcome through a shared future. The
 * accessors read it through result(), which does not block: until the worker ends they see a
 * placeholder carrying an error text.
 */
#include "platform/local_image_request.h"

#include <chrono>
#include <utility>

#include "platform/png_io.h"

namespace lawh {

std::shared_ptr<LocalImageRequest> LocalImageRequest::start(std::filesystem::path file) {
  auto request = std::make_shared<LocalImageRequest>();
  // The async policy matters: a deferred task would never report ready to the zero-second wait in
  // isDone().
  request->result_ = std::async(std::launch::async, [file = std::move(file)] {
                       DecodedPng png = readPng(file);
                       return Result{std::move(png.image), std::move(png.error)};
                     }).share();
  return request;
}

bool LocalImageRequest::isDone() const {
  return result_.valid() && result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void LocalImageRequest::waitUntilDone() const {
  if (result_.valid()) result_.wait();
}

const LocalImageRequest::Result& LocalImageRequest::result() const {
  // Static, because image() and error() hand out references into it.
  static const Result kPending{{}, "not read yet"};
  return isDone() ? result_.get() : kPending;
}

bool LocalImageRequest::ok() const {
  return isDone() && result().error.empty();
}
const Image& LocalImageRequest::image() const {
  return result().image;
}
const std::string& LocalImageRequest::error() const {
  return result().error;
}

}  // namespace lawh
