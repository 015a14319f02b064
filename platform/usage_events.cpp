/*
 * Turns each event into a line of JSON and appends it to a file, or keeps it in a vector in
 * recording mode. send() picks between the two; the file side runs through Impl::write(), which
 * opens the file when it is not open yet, appends the line and hands a failing errno to fail().
 * The failed flag then stops later writes before they touch the file, so one problem gives one log
 * line and no retries.
 */
#include "platform/usage_events.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

namespace lawh {
namespace {

std::string toJsonLine(const UsageEvents::Event& event) {
  // The plain json type would sort the keys by name. Starting from object() makes an event without
  // parameters write {} rather than null.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [key, value] : event.params) params[key] = value;
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["event"] = event.name;
  line["params"] = std::move(params);
  // An indent of -1 keeps the JSON on one line, and a line break inside a text comes out escaped,
  // so the newline added here is the only real one. The default error handler would throw on
  // invalid UTF-8.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
}

// An append-only file descriptor; each line goes out in one write() so that lines never interleave.
class AppendFile {
 public:
  explicit AppendFile(int fd) : fd_(fd) {}
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  ~AppendFile() {
    if (fd_ >= 0) ::close(fd_);
  }

  // Returns 0 on success, else the errno of the failure.
  int append(std::string_view text) {
    while (!text.empty()) {
      const ssize_t written = ::write(fd_, text.data(), text.size());
      // Interrupted by a signal before any byte went out: the same text is tried again.
      if (written < 0 && errno == EINTR) continue;
      // A write of 0 bytes sets no errno, so EIO is returned in its place.
      if (written <= 0) return written < 0 ? errno : EIO;
      text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
  }

 private:
  int fd_;
};

void writeToStandardError(std::string_view line) {
  std::cerr << line << '\n';
}

}  // namespace

struct UsageEvents::Impl {
  bool recording = false;
  std::vector<Event> events;  // recording mode only
  std::filesystem::path file;
  std::optional<AppendFile> out;
  bool failed = false;  // the file could not be written: logged once, later events dropped
  Log log = writeToStandardError;

  void write(const Event& event) {
    if (failed) return;
    const std::string line = toJsonLine(event);
    int error = out ? 0 : open();
    if (error == 0) error = out->append(line);
    if (error != 0) fail(error);
  }

  // Returns 0 once the file is open, else the errno of the failure.
  int open() {
    std::error_code created;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), created);
    if (created) return created.value();
    // O_APPEND puts new lines after those of earlier runs; the mode 0600 applies only when this
    // call creates the file.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    out.emplace(fd);
    return 0;
  }

  void fail(int error) {
    failed = true;
    log("usage events: cannot write " + file.string() + ": " + std::strerror(error) +
        "; later events are dropped");
  }
};

UsageEvents::UsageEvents(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
UsageEvents::UsageEvents(UsageEvents&&) noexcept = default;
UsageEvents& UsageEvents::operator=(UsageEvents&&) noexcept = default;
UsageEvents::~UsageEvents() = default;

UsageEvents UsageEvents::toFolder(const std::filesystem::path& folder, Log log) {
  auto impl = std::make_unique<Impl>();
  impl->file = folder / kFileName;
  if (log) impl->log = std::move(log);
  return UsageEvents(std::move(impl));
}

UsageEvents UsageEvents::recording() {
  auto impl = std::make_unique<Impl>();
  impl->recording = true;
  return UsageEvents(std::move(impl));
}

void UsageEvents::send(std::string name, Params params) {
  Event event{std::move(name), std::move(params)};
  if (impl_->recording) {
    impl_->events.push_back(std::move(event));
  } else {
    impl_->write(event);
  }
}

void UsageEvents::openNow() {
  if (impl_->recording || impl_->out || impl_->failed) return;
  if (const int error = impl_->open()) impl_->fail(error);
}

const std::vector<UsageEvents::Event>& UsageEvents::recorded() const {
  return impl_->events;
}

}  // namespace lawh
