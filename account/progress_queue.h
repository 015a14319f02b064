#pragma once

// Progress posts that survive the account server being away, the app being closed and the process being
// killed. Every post of a child's progress ("/api/update-student-progress/") goes through the queue:
//
//  - add() writes the post into the settings store (key "ProgressQueue") and flushes it to the disk at
//    once. A later post of the same child and content keeps only the higher progress, as the server does.
//  - One post at a time is sent, oldest first, from the engine's frame poller, so sending goes on across
//    scene changes. An answer below 400 takes the post off the queue.
//  - No answer (network error, server stopped), a 5xx, 408 or 429 answer keeps the post and waits before
//    the next try: 2 s, then twice as long each time up to 60 s, in seconds of unscaled frame time. The
//    first success after failures sends the rest without waiting.
//  - Any other 4xx answer is a definite refusal (unknown content, not this parent's child, signed out):
//    the post is dropped with a log line, since sending it again could never succeed.
//
// The queue is an engine service (ProgressQueue::of), created by the first use or by the app at start-up
// so that posts left by an earlier run go out. It reads and writes the store on every change, so signing
// out (which deletes every key) also empties it.

#include <memory>
#include <vector>

namespace lawh {

class Engine;
class HttpRequest;

class ProgressQueue {
 public:
  struct Post {
    int student_id = 0;
    int content_id = 0;
    int progress = 0;
    bool operator==(const Post&) const = default;
  };

  static constexpr float kFirstWaitSeconds = 2;
  static constexpr float kLongestWaitSeconds = 60;

  explicit ProgressQueue(Engine& engine);
  ~ProgressQueue();
  ProgressQueue(const ProgressQueue&) = delete;
  ProgressQueue& operator=(const ProgressQueue&) = delete;

  // The engine's queue, created on first use.
  static ProgressQueue& of(Engine& engine);

  void add(const Post& post);
  // The posts not yet taken by the server, oldest first, as stored.
  std::vector<Post> pending() const;
  // Seconds of unscaled frame time before the next try; 0 when a post may go now.
  float secondsUntilNextTry() const;

 private:
  void poll();
  void send(const Post& post);
  void answered();
  void store(const std::vector<Post>& posts);

  Engine& engine_;
  int poller_ = 0;
  std::shared_ptr<HttpRequest> request_;  // the post in flight, if any
  Post sending_;
  double nextTry_ = 0;  // unscaled seconds since the engine started
  float nextWait_ = kFirstWaitSeconds;
};

}  // namespace lawh
