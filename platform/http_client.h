#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/async_operation.h"

namespace lawh {

// Header lines and form fields, sent in the order given. Integers travel as decimal text, which the
// caller writes (std::to_string).
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;
using HttpFormFields = std::vector<std::pair<std::string, std::string>>;

// One web request and, once isDone(), its result. Created by HttpClient; shared between the client
// (until the transfer ends) and whoever awaits it. A frame routine awaits it like any AsyncOperation.
class HttpRequest : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  // Share of the answer's body received so far; 0 while its length is unknown, 1 when done.
  float progress() const override;

  // True when the answer arrived in full with an HTTP status below 400. False while not done, after a
  // network error, an error status, a refused URL, an over-long body or a cancel.
  bool ok() const { return done_ && error_.empty(); }
  // The answer's HTTP status; 0 when no answer arrived.
  long status() const { return status_; }
  // The answer's body as received (also kept for error statuses).
  const std::string& body() const { return body_; }
  // Why the request failed, one plain line without the URL; empty when ok() or not done.
  const std::string& error() const { return error_; }

 private:
  friend class HttpClient;
  HttpRequest() = default;

  bool done_ = false;
  long status_ = 0;
  std::string body_;
  std::string error_;
  float progress_ = 0.0f;
};

// HTTP over libcurl's multi interface, advanced by poll() once per frame; nothing ever blocks a frame.
//
// Rules every request follows:
//  - https:// with the server's certificate and host name verified against the system's trusted roots,
//    plus the certificates of `extraCaFile` when set (a self-signed local server);
//  - plain http:// only to loopback hosts (127.0.0.0/8, ::1, localhost); any other URL fails at once;
//  - redirects are followed to https:// only, at most 5;
//  - a body longer than `maxBodyBytes` fails the request instead of filling memory;
//  - a server that does not take the connection within `connectTimeout`, or a request not answered in
//    full within `totalTimeout`, fails it (status 0, as a network error), so a server that accepts and
//    never answers cannot hold a caller that waits on it (a queue that sends one post at a time).
//
// Every failure is written to the log as one line: method, the URL without query or user info, and
// the reason. Header values and form values are never written to the log.
//
// Not thread-safe: one owner (the main loop) calls it.
class HttpClient {
 public:
  // Receives one line of text per failure, without a trailing newline. The default writes to std::cerr.
  using Log = std::function<void(std::string_view)>;

  struct Options {
    std::filesystem::path extraCaFile;  // PEM certificates trusted besides the system's; empty: none
    std::size_t maxBodyBytes = 4 * 1024 * 1024;
    std::chrono::milliseconds connectTimeout{10'000};  // at least 1 ms
    std::chrono::milliseconds totalTimeout{30'000};    // from the start to the last byte; at least 1 ms
    Log log;
  };

  HttpClient();
  explicit HttpClient(Options options);
  ~HttpClient();  // cancels every running request: each becomes done with ok() false
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Start a GET. Never null; a URL that breaks the rules above gives a request that is already done.
  std::shared_ptr<HttpRequest> get(std::string_view url, const HttpHeaders& headers = {});
  // Start a POST of `fields` URL-encoded in the given order. Sends "Content-Type" =
  // "application/x-www-form-urlencoded" unless `headers` names its own "Content-Type".
  std::shared_ptr<HttpRequest> postForm(std::string_view url, const HttpHeaders& headers,
                                        const HttpFormFields& fields);

  // Moves every running transfer on as far as it can go without waiting, and completes the ones that
  // ended. Called once per frame.
  void poll();
  // Blocks up to `limit` until some transfer's socket is ready (or at once when none runs). For tools
  // and tests that have no frame loop; the frame loop never calls it.
  void waitForActivity(std::chrono::milliseconds limit);
  // Requests started and not yet done.
  std::size_t runningCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lawh
