/*
 * Delivers progress posts one at a time, with the settings store as the queue itself. add() merges
 * a post into the stored text; each frame poll() either checks the request in flight or, once the
 * wait is over, sends the first stored post. answered() then removes that post or sets a longer
 * wait. Memory holds just the request, a copy of its post and the retry times, so the list is read
 * afresh from the store before each change.
 */
#include "account/progress_queue.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "account/account_client.h"
#include "account/records/progress_records.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "shell/settings_keys.h"

namespace lawh {

namespace {

constexpr std::string_view kPath = "/api/update-student-progress/";

// Stored as "student,content,progress;" per post. A piece that does not read as three numbers is skipped.
std::vector<ProgressQueue::Post> parse(std::string_view text) {
  std::vector<ProgressQueue::Post> posts;
  while (!text.empty()) {
    // Without a closing ';' find() returns npos, and the minimum makes the rest of the text the
    // last piece. The same guard below keeps remove_prefix() within the text.
    const std::size_t end = std::min(text.find(';'), text.size());
    const std::string_view piece = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    ProgressQueue::Post post;
    const char* at = piece.data();
    const char* last = piece.data() + piece.size();
    bool read = true;
    for (int* field : {&post.student_id, &post.content_id, &post.progress}) {
      auto [next, error] = std::from_chars(at, last, *field);
      // For "7,12,80" each number must stop at a comma or at the end; testing next == last first
      // avoids reading past the piece. "7,12" fails because the third read finds no digits, and
      // "7,12,80,5" fails because text remains after the third field.
      read = read && error == std::errc() && (next == last || *next == ',');
      at = next == last ? last : next + 1;
    }
    if (read && at == last) posts.push_back(post);
  }
  return posts;
}

std::string format(const std::vector<ProgressQueue::Post>& posts) {
  std::string text;
  for (const ProgressQueue::Post& p : posts) {
    text += std::to_string(p.student_id) + ',' + std::to_string(p.content_id) + ',' +
            std::to_string(p.progress) + ';';
  }
  return text;
}

bool sameContent(const ProgressQueue::Post& a, const ProgressQueue::Post& b) {
  return a.student_id == b.student_id && a.content_id == b.content_id;
}

// No answer, or an answer that says the server may take the post later.
bool worthRetrying(long status) {
  return status == 0 || status >= 500 || status == 408 || status == 429;
}

std::string describe(const ProgressQueue::Post& p) {
  return "content " + std::to_string(p.content_id) + " at " + std::to_string(p.progress);
}

}  // namespace

ProgressQueue::ProgressQueue(Engine& engine) : engine_(engine) {
  // The poller captures this, so the destructor must remove it before the object is gone.
  poller_ = engine_.addFramePoller([this] { poll(); });
}

ProgressQueue::~ProgressQueue() {
  engine_.removeFramePoller(poller_);
}

ProgressQueue& ProgressQueue::of(Engine& engine) {
  if (ProgressQueue* queue = engine.service<ProgressQueue>()) return *queue;
  return engine.provide(std::make_shared<ProgressQueue>(engine));
}

void ProgressQueue::add(const Post& post) {
  std::vector<Post> posts = pending();
  auto same = std::find_if(posts.begin(), posts.end(), [&](const Post& p) { return sameContent(p, post); });
  if (same == posts.end()) {
    posts.push_back(post);
  } else {
    // Merging keeps the post's place in the queue: with 40 stored, adding 60 makes it 60, and
    // adding 30 after that changes nothing.
    same->progress = std::max(same->progress, post.progress);
  }
  store(posts);
}

std::vector<ProgressQueue::Post> ProgressQueue::pending() const {
  return parse(engine_.settings().getString(keys::kProgressQueue));
}

void ProgressQueue::store(const std::vector<Post>& posts) {
  SettingsStore& settings = engine_.settings();
  if (posts.empty()) {
    settings.deleteKey(keys::kProgressQueue);
  } else {
    settings.setString(keys::kProgressQueue, format(posts));
  }
  // A post must outlive a kill that comes right after it.
  settings.flush();
}

float ProgressQueue::secondsUntilNextTry() const {
  return float(std::max(0.0, nextTry_ - engine_.time().unscaledSinceStart));
}

void ProgressQueue::poll() {
  // While a request is in flight nothing else is sent, which lets the single sending_ describe it.
  if (request_) {
    if (request_->isDone()) answered();
    return;
  }
  if (secondsUntilNextTry() > 0) return;
  const std::vector<Post> posts = pending();
  if (!posts.empty()) send(posts.front());
}

void ProgressQueue::send(const Post& post) {
  AccountClient* client = AccountClient::of(engine_);
  if (!client) return;  // kept until the app has a way to the server
  // Copied because add() may raise the stored progress before the answer arrives; answered() must
  // know what was really sent.
  sending_ = post;
  request_ = client->postForm(
      kPath, records::toForm(records::ProgressForm{post.student_id, post.content_id, post.progress}), true);
}

void ProgressQueue::answered() {
  // Moving empties request_, so poll() can send again whichever way this method returns, while the
  // local pointer keeps the request alive for reading.
  const std::shared_ptr<HttpRequest> request = std::move(request_);
  const long status = request->status();
  if (!request->ok() && worthRetrying(status)) {
    // nextWait_ is at its first value just for the first failure in a row, so a long outage logs
    // one line.
    if (nextWait_ == kFirstWaitSeconds)
      engine_.log().write("progress of " + describe(sending_) +
                          " kept to send again when the server answers");
    // The current wait is used before it is doubled, giving 2, 4, 8, 16, 32, then 60 seconds,
    // since 64 is capped.
    nextTry_ = engine_.time().unscaledSinceStart + nextWait_;
    nextWait_ = std::min(2 * nextWait_, kLongestWaitSeconds);
    return;
  }
  // nextTry_ needs no reset: it had already passed when this post was sent, so the next poll can
  // send at once.
  nextWait_ = kFirstWaitSeconds;
  if (request->ok()) {
    engine_.log().write("progress posted: " + describe(sending_));
  } else {
    engine_.log().write("progress of " + describe(sending_) + " refused by the server (HTTP " +
                        std::to_string(status) + "); dropped");
  }
  // A higher progress added while this one was on its way stays queued.
  std::vector<Post> posts = pending();
  // If 60 was sent and the stored post has since risen to 80, it stays and is sent later; at 60 or
  // below it is removed.
  std::erase_if(posts,
                [&](const Post& p) { return sameContent(p, sending_) && p.progress <= sending_.progress; });
  store(posts);
}

}  // namespace lawh
