#pragma once

// Input recorded and replayed by frame number.
//
// Text format, one event per line; '#' starts a comment (except inside a text event's text):
//   <frame> touch-down|touch-move|touch-up <finger> <x> <y>
//   <frame> mouse-down|mouse-move|mouse-up <x> <y>
//   <frame> key-down|key-up back|escape|return|backspace|left|right|up|down|space
//   <frame> text <utf-8 text: everything after the one space, to the end of the line; written without
//                 line breaks or carriage returns>
// Frames count from 1 and never go backwards; x and y are screen pixels from the bottom-left corner,
// written so that they read back exactly.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.h"

namespace lawh {

struct StampedEvent {
  std::int64_t frame = 0;
  InputEvent event;
};

// Parses the text format; on a bad line returns nothing and sets `error` to "line N: why".
std::optional<std::vector<StampedEvent>> parseInputScript(const std::string& text, std::string& error);
std::string formatInputScript(const std::vector<StampedEvent>& events);
// Reads and parses a script file; on failure returns nothing and sets `error` to a sentence that names
// the file (missing, a folder, unreadable, or "FILE: line N: why").
std::optional<std::vector<StampedEvent>> readInputScriptFile(const std::filesystem::path& file,
                                                             std::string& error);
// Multiplies every touch and mouse position by `factor` (a script recorded at one screen size,
// replayed at another).
void scalePositions(std::vector<StampedEvent>& events, Vec2 factor);

// Replays a parsed script: feeds each event on its frame.
class InputReplay : public InputSource {
 public:
  explicit InputReplay(std::vector<StampedEvent> events) : events_(std::move(events)) {}
  void feed(Input& input, std::int64_t frame) override;
  bool finished() const { return next_ >= events_.size(); }
  std::int64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

 private:
  std::vector<StampedEvent> events_;
  std::size_t next_ = 0;
};

// Collects the events each frame applied, for writing out with formatInputScript.
class InputRecorder {
 public:
  void capture(const Input& input, std::int64_t frame);
  const std::vector<StampedEvent>& events() const { return events_; }
  bool save(const std::filesystem::path& file) const;

 private:
  std::vector<StampedEvent> events_;
};

}  // namespace lawh
