#pragma once

// The galleries' thumbnails: each saved picture is decoded and shrunk once, off the frame, and kept
// under its file and modification time, so a gallery opened again (or a picture shown again) costs
// nothing, and a picture saved anew is read anew. Pictures are read one at a time, oldest request
// first, so thumbnails come back in the order they were asked for.
//
//   auto request = cache.request(file);   // at once when the picture is kept
//   ... await it; request->texture() is shared, at most the cache's thumbnail size
//
// Worker::Thread reads on a thread of the cache's own; Worker::Manual leaves every read to runNext()
// (or to a request's waitUntilDone()), so tests decide exactly when each picture is read.
// Kept thumbnails are bounded by kBudgetBytes; the least recently asked for go first.
// Ownership: the cache owns its thread (joined when it is destroyed) and shares the textures.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>

#include "engine/async_operation.h"

namespace lawh {

class Texture;

// The largest thumbnail, in pixels (pictures are never enlarged): 400 x 300 on screens up to 1080 pixels
// high, and as much larger on taller ones as the galleries show them larger.
struct ThumbnailSize {
  int width = 400, height = 300;
  static ThumbnailSize forScreenHeight(int pixels);
};

class ThumbnailCache {
 public:
  static constexpr std::size_t kBudgetBytes = 160u * 1024u * 1024u;  // of kept pixels

  enum class Worker { Thread, Manual };

  class Request : public AsyncOperation {
   public:
    bool isDone() const override;
    void waitUntilDone() const override;
    // Its picture is being read now (or, with a manual worker, is the next to be read): the time a
    // picture waits behind others is not its own.
    bool isBeingRead() const;
    // Once done: the thumbnail, or null with the reason it could not be read.
    std::shared_ptr<Texture> texture() const;
    std::string error() const;

   private:
    friend class ThumbnailCache;
    ThumbnailCache* cache_ = nullptr;  // runs the read itself in waitUntilDone() when manual
    mutable std::mutex mutex_;
    mutable std::condition_variable done_;
    bool finished_ = false;
    std::shared_ptr<Texture> texture_;
    std::string error_;
  };

  explicit ThumbnailCache(Worker worker = Worker::Thread, ThumbnailSize size = {});
  ~ThumbnailCache();
  ThumbnailCache(const ThumbnailCache&) = delete;
  ThumbnailCache& operator=(const ThumbnailCache&) = delete;

  std::shared_ptr<Request> request(const std::filesystem::path& file);

  // Worker::Manual: reads the oldest waiting picture on this thread; false when none waits.
  bool runNext();
  void drain() {
    while (runNext()) {
    }
  }

 private:
  struct Key {
    std::string file;
    std::int64_t modified = 0;
    // Spelled out: the web build's C++ library has no <=> on strings.
    bool operator<(const Key& other) const {
      return std::tie(file, modified) < std::tie(other.file, other.modified);
    }
    bool operator==(const Key&) const = default;
  };
  struct Job {
    Key key;
    std::shared_ptr<Request> request;
  };
  struct Kept {
    std::shared_ptr<Request> request;
    std::list<Key>::iterator recent;
  };

  void work();
  void read(const Job& job);
  void keep(const Key& key, const std::shared_ptr<Request>& request);
  void forgetOlderVersions(const Key& key);
  static std::size_t bytesOf(const Request& request);

  const Worker worker_;
  const ThumbnailSize size_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> waiting_;
  const Request* reading_ = nullptr;  // the thread worker's current read
  std::map<Key, Kept> kept_;          // read or being read
  std::list<Key> recent_;             // most recently asked for first
  std::size_t keptBytes_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace lawh
