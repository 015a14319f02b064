/*
 * Runs an httplib server on a thread of its own, while the test thread sets up replies and reads
 * what was received. One handler serves GET and POST: it records the request, then picks the
 * reply. The mutex guards the reply maps and the record, which both sides touch.
 */
#pragma once

// A small HTTP server on 127.0.0.1 for tests: answers each path with a canned reply and records every
// request it received (method, path, headers, body), so tests can check what the app sent.

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lawh::testing {

struct ReceivedRequest {
  std::string method, path, body;
  std::multimap<std::string, std::string> headers;
  // Compares names without regard to case, as HTTP header names require; gives the first match, or
  // an empty string when there is none.
  std::string header(const std::string& name) const {
    auto same = [](const std::string& a, const std::string& b) {
      return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters because tolower is undefined for negative char values.
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
             });
    };
    for (auto& [k, v] : headers)
      if (same(k, name)) return v;
    return {};
  }
};

class RecordingServer {
 public:
  struct Reply {
    int status = 200;
    std::string body = "{}";
  };

  RecordingServer() {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ReceivedRequest r{req.method, req.path, req.body, {}};
      for (auto& [k, v] : req.headers) r.headers.emplace(k, v);
      received_.push_back(std::move(r));
      // A path with no reply set gets 404, but its request is still recorded.
      Reply reply{404, "{}"};
      if (auto turn = inTurn_.find(req.path); turn != inTurn_.end() && !turn->second.empty()) {
        reply = turn->second.front();
        // Each queued reply is used once: with two queued, the third request falls through to the
        // reply() one.
        turn->second.erase(turn->second.begin());
      } else if (auto it = replies_.find(req.path); it != replies_.end()) {
        reply = it->second;
      }
      res.status = reply.status;
      res.set_content(reply.body, "application/json");
    };
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    // Binding before the thread starts means port_ is final, and baseUrl() usable, once the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~RecordingServer() {
    // stop() makes the listening call return; without it join() would wait forever.
    server_.stop();
    thread_.join();
  }

  void reply(const std::string& path, Reply r) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(r);
  }
  // The next requests to `path` get these replies in turn, then the one given by reply().
  void replyInTurn(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    inTurn_[path] = std::move(replies);
  }
  // Returns a copy, so callers can walk it while further requests arrive.
  std::vector<ReceivedRequest> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int port() const { return port_; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::map<std::string, std::vector<Reply>> inTurn_;
  std::vector<ReceivedRequest> received_;
};

}  // namespace lawh::testing
