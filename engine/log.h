#pragma once

// The debug log: plain text lines, no levels. Lines go to the sink (stderr in the app) and are kept
// in memory (the last kKeep lines) so tests can read what was logged.

#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace lawh {

class Log {
 public:
  static constexpr std::size_t kKeep = 1000;
  using Sink = std::function<void(std::string_view)>;

  void write(std::string_view line);
  void setSink(Sink sink) { sink_ = std::move(sink); }
  const std::deque<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  Sink sink_;
  std::deque<std::string> lines_;
};

}  // namespace lawh
