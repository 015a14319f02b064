#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lawh {

// The app's usage events: a named event with text parameters, e.g. "Letter" with "Letter5" -> "Finish".
// Nothing leaves the device and nothing personal goes in: callers send level numbers and screen names,
// never names, addresses or ids of people.
//
// toFolder() appends each event as one JSON line to <folder>/usage_events.jsonl:
//   {"event":"Letter","params":{"Letter5":"Finish"}}
// Parameters keep the order given (a repeated key keeps its first place and its last value). Text is
// written as UTF-8; bytes that are not valid UTF-8 become U+FFFD. The file and its folder are created at
// the first event, or earlier by openNow(); when that fails, one line is logged and later events are
// dropped.
//
// recording() keeps the events in memory instead, for tests; recorded() lists them in order.
// Not thread-safe: the main loop sends. Move-only; a moved-from instance may only be destroyed or assigned.
class UsageEvents {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  // Receives one line of text per problem, without a trailing newline. The default writes to std::cerr.
  using Log = std::function<void(std::string_view)>;

  struct Event {
    std::string name;
    Params params;
    bool operator==(const Event&) const = default;
  };

  static constexpr std::string_view kFileName = "usage_events.jsonl";

  static UsageEvents toFolder(const std::filesystem::path& folder, Log log = {});
  static UsageEvents recording();

  UsageEvents(UsageEvents&&) noexcept;
  UsageEvents& operator=(UsageEvents&&) noexcept;
  ~UsageEvents();

  void send(std::string name, Params params = {});
  // Creates the folder and opens the file now (toFolder only), so the first event costs only its write:
  // the app does it at start, not in the frame that finishes a level.
  void openNow();
  // The events sent so far in recording mode; always empty for toFolder().
  const std::vector<Event>& recorded() const;

 private:
  struct Impl;
  explicit UsageEvents(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace lawh
