/*
 * Reads PNG files into small textures and shares each result by file path and modification time.
 * request() returns a known entry or queues a job; runNext() takes the oldest job, decodes it
 * without holding the cache lock, publishes the result under the request's own lock, and then
 * keep() counts its bytes and evicts old entries. Jobs run on a worker thread, or in Manual mode
 * on the thread that calls runNext() or waits. A request's lock may be taken while the cache lock
 * is held, so the reverse order would risk a deadlock.
 */
#include "platform/thumbnail_cache.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>

#include "engine/render/texture.h"
#include "platform/png_io.h"

namespace lawh {

namespace {

// Each thumbnail pixel is the average of the source pixels it covers, so lines stay smooth.
Image shrunk(const Image& src, int width, int height) {
  Image out(width, height, src.channels);
  for (int y = 0; y < height; ++y) {
    // Shrinking 10 rows to 4 makes row 1 cover source rows 2 to 4, as 10 / 4 = 2 and 20 / 4 = 5.
    // The max keeps at least one row in the range, so n below is never 0.
    const int y0 = y * src.height / height, y1 = std::max(y0 + 1, (y + 1) * src.height / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * src.width / width, x1 = std::max(x0 + 1, (x + 1) * src.width / width);
      std::uint32_t sum[4] = {};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < src.channels; ++c) sum[c] += src.at(sx, sy)[c];
      const std::uint32_t n = std::uint32_t((y1 - y0) * (x1 - x0));
      // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives 2, not 1.
      for (int c = 0; c < src.channels; ++c) out.at(x, y)[c] = std::uint8_t((sum[c] + n / 2) / n);
    }
  }
  return out;
}

Image thumbnailOf(Image picture, ThumbnailSize size) {
  // The 1 in the list keeps small pictures from being enlarged. A 400 by 200 picture in a 100 by
  // 100 box scales by 0.25 to 100 by 50.
  const float scale =
      std::min({1.0f, float(size.width) / float(picture.width), float(size.height) / float(picture.height)});
  if (scale >= 1) return picture;
  return shrunk(picture, std::max(1, int(float(picture.width) * scale + 0.5f)),
                std::max(1, int(float(picture.height) * scale + 0.5f)));
}

}  // namespace

bool ThumbnailCache::Request::isDone() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

void ThumbnailCache::Request::waitUntilDone() const {
  // No thread will do the work in this mode, so the waiting caller runs the queue itself,
  // including jobs queued ahead of this one.
  if (cache_ && cache_->worker_ == Worker::Manual) {
    while (!isDone() && cache_->runNext()) {
    }
    return;
  }
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return finished_; });
}

bool ThumbnailCache::Request::isBeingRead() const {
  if (isDone() || !cache_) return false;
  std::lock_guard lock(cache_->mutex_);
  if (cache_->worker_ == Worker::Thread) return cache_->reading_ == this;
  // Manual mode has no reader between calls, so the request at the head of the queue counts as the
  // one being read.
  return !cache_->waiting_.empty() && cache_->waiting_.front().request.get() == this;
}

std::shared_ptr<Texture> ThumbnailCache::Request::texture() const {
  std::lock_guard lock(mutex_);
  return texture_;
}

std::string ThumbnailCache::Request::error() const {
  std::lock_guard lock(mutex_);
  return finished_ ? error_ : "not read yet";
}

ThumbnailSize ThumbnailSize::forScreenHeight(int pixels) {
  // A 1080-pixel screen gets the default height and a 2160-pixel one twice that; smaller screens
  // never go below the default.
  const int height = std::max(ThumbnailSize{}.height, pixels * ThumbnailSize{}.height / 1080);
  return {height * 4 / 3, height};
}

ThumbnailCache::ThumbnailCache(Worker worker, ThumbnailSize size) : worker_(worker), size_(size) {
  if (worker_ == Worker::Thread) thread_ = std::thread([this] { work(); });
}

ThumbnailCache::~ThumbnailCache() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the worker cannot check the flag and then sleep through the wake-up.
    // The join then waits for a read in progress.
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::shared_ptr<ThumbnailCache::Request> ThumbnailCache::request(const std::filesystem::path& file) {
  std::error_code error;
  const auto modified = std::filesystem::last_write_time(file, error);
  // A file whose time cannot be read gets 0 and is still queued.
  const Key key{file.string(), error ? 0 : std::int64_t(modified.time_since_epoch().count())};
  std::lock_guard lock(mutex_);
  if (auto it = kept_.find(key); it != kept_.end()) {
    // splice moves the node without invalidating the iterator stored in the entry.
    recent_.splice(recent_.begin(), recent_, it->second.recent);
    return it->second.request;
  }
  forgetOlderVersions(key);
  auto request = std::make_shared<Request>();
  request->cache_ = this;
  recent_.push_front(key);
  kept_[key] = {request, recent_.begin()};
  waiting_.push_back({key, request});
  wake_.notify_one();
  return request;
}

bool ThumbnailCache::runNext() {
  Job job;
  {
    std::lock_guard lock(mutex_);
    if (waiting_.empty()) return false;
    job = std::move(waiting_.front());
    waiting_.pop_front();
    reading_ = job.request.get();
  }
  // Runs unlocked, so request() is not held up while a picture is decoded.
  read(job);
  std::lock_guard lock(mutex_);
  reading_ = nullptr;
  return true;
}

void ThumbnailCache::work() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (stopping_) return;
    }
    runNext();
  }
}

void ThumbnailCache::read(const Job& job) {
  DecodedPng png = readPng(job.key.file);
  std::shared_ptr<Texture> texture;
  if (png.ok()) texture = std::make_shared<Texture>(thumbnailOf(std::move(png.image), size_), job.key.file);
  {
    std::lock_guard lock(job.request->mutex_);
    job.request->texture_ = std::move(texture);
    job.request->error_ = std::move(png.error);
    job.request->finished_ = true;
  }
  job.request->done_.notify_all();
  keep(job.key, job.request);
}

void ThumbnailCache::forgetOlderVersions(const Key& key) {
  // Starts at the earliest possible time for this file, relying on keys being ordered by file and
  // then time. Versions still being read are skipped, since their job has yet to finish.
  for (auto it = kept_.lower_bound({key.file, INT64_MIN}); it != kept_.end() && it->first.file == key.file;) {
    if (!it->second.request->isDone()) {
      ++it;
      continue;
    }
    keptBytes_ -= bytesOf(*it->second.request);
    recent_.erase(it->second.recent);
    it = kept_.erase(it);
  }
}

std::size_t ThumbnailCache::bytesOf(const Request& request) {
  const auto texture = request.texture();
  // Counts four bytes a pixel whatever the picture's channels.
  return texture ? std::size_t(texture->width()) * std::size_t(texture->height()) * 4 : 0;
}

void ThumbnailCache::keep(const Key& key, const std::shared_ptr<Request>& request) {
  std::lock_guard lock(mutex_);
  // A failed read is not kept: the file may be whole by the next time it is asked for.
  if (!request->texture()) {
    // The entry may be gone or belong to another request by now, so it is removed just when it is
    // still this one.
    if (auto it = kept_.find(key); it != kept_.end() && it->second.request == request) {
      recent_.erase(it->second.recent);
      kept_.erase(it);
    }
    return;
  }
  keptBytes_ += bytesOf(*request);
  // The least recently asked for go first; pictures still being read stay.
  for (auto oldest = recent_.end(); keptBytes_ > kBudgetBytes && oldest != recent_.begin();) {
    --oldest;
    auto it = kept_.find(*oldest);
    // The picture just read stays even if it alone exceeds the budget. Evicting others does not
    // destroy requests that callers still hold.
    if (it == kept_.end() || it->second.request == request || !it->second.request->isDone()) continue;
    keptBytes_ -= bytesOf(*it->second.request);
    kept_.erase(it);
    // erase returns the neighbour on the recent side, so the next decrement steps to the entry
    // before the erased one.
    oldest = recent_.erase(oldest);
  }
}

}  // namespace lawh
