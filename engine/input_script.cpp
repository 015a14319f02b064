/*
 * Converts input events to and from a line-based text script, and replays or records them by frame
 * number. The parser and the formatter share the same name tables, so what one writes the other
 * can read. A recorder gathers the events Input applied in each frame and saves them as text; that
 * text is later parsed, scaled if needed, and handed to a replay, which pushes the events back
 * into Input. Replay counts on events being in frame order, which the parser enforces.
 */
#include "engine/input_script.h"

#include <cstdio>
#include <cstdlib>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace lawh {

namespace {

using Type = InputEvent::Type;

// Used in both directions: the parser looks up by name, the formatter by value through nameOf. An
// event type without an entry here would be written as "?", which the parser rejects. The same
// holds for keyNames.
const std::map<std::string, Type>& typeNames() {
  static const std::map<std::string, Type> names = {
      {"touch-down", Type::TouchDown}, {"touch-move", Type::TouchMove}, {"touch-up", Type::TouchUp},
      {"mouse-down", Type::MouseDown}, {"mouse-move", Type::MouseMove}, {"mouse-up", Type::MouseUp},
      {"key-down", Type::KeyDown},     {"key-up", Type::KeyUp},         {"text", Type::Text}};
  return names;
}

const std::map<std::string, Key>& keyNames() {
  static const std::map<std::string, Key> names = {{"back", Key::Back},
                                                   {"escape", Key::Escape},
                                                   {"return", Key::Return},
                                                   {"backspace", Key::Backspace},
                                                   {"left", Key::Left},
                                                   {"right", Key::Right},
                                                   {"up", Key::Up},
                                                   {"down", Key::Down},
                                                   {"space", Key::Space},
                                                   {"tab", Key::Tab},
                                                   {"delete", Key::Delete},
                                                   {"home", Key::Home},
                                                   {"end", Key::End},
                                                   {"shift", Key::Shift},
                                                   {"paste", Key::Paste},
                                                   {"copy", Key::Copy},
                                                   {"select-all", Key::SelectAll}};
  return names;
}

// Searches by value, one entry after another; each value stands once in these tables, so the
// answer is unique.
template <class Map, class V>
std::string nameOf(const Map& m, V v) {
  for (auto& [k, value] : m)
    if (value == v) return k;
  return "?";
}

bool isTouch(Type t) {
  return t == Type::TouchDown || t == Type::TouchMove || t == Type::TouchUp;
}
bool isMouse(Type t) {
  return t == Type::MouseDown || t == Type::MouseMove || t == Type::MouseUp;
}

// The shortest text that reads back as the same float, so a replay lands on the very same pixels.
// (printf's digits, not std::to_chars: the web build's C++ library has no floating-point to_chars.)
std::string exact(float v) {
  char buffer[32];
  // Tries more digits until the text reads back equal: 100.5 needs four digits, while 40 already
  // matches at one and is written "4e+01". Nine significant digits are enough for every float, and
  // that limit also ends the loop for NaN, which never equals itself.
  for (int digits = 1;; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, double(v));
    if (std::strtof(buffer, nullptr) == v || digits >= 9) return buffer;
  }
}

// A text event's text as it can stand on its line: a line break would end the event and start a bogus
// one, and a carriage return at the end would be read as the line's own (Return is a key event anyway).
std::string oneLine(std::string text) {
  std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
  return text;
}

}  // namespace

// All or nothing: the first bad line drops the events read so far. `error` is written only on
// failure.
std::optional<std::vector<StampedEvent>> parseInputScript(const std::string& text, std::string& error) {
  std::vector<StampedEvent> out;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines count too, so the number in a message matches the line in an editor.
    ++number;
    // getline splits at '\n' only, so a file with Windows line ends leaves a '\r' here.
    if (line.ends_with('\r')) line.pop_back();
    auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    std::istringstream in(line);
    StampedEvent s;
    std::string type;
    if (!(in >> s.frame)) return fail("expected a frame number");
    if (s.frame < 1) return fail("frames count from 1");
    if (!(in >> type) || !typeNames().count(type)) return fail("unknown event '" + type + "'");
    s.event.type = typeNames().at(type);
    // tellg() gives -1 once reading has hit the end of the line, so eof() is tested first; "5
    // text" alone is a text event with empty text. Only one space is dropped: with two spaces
    // before "hi", the text is " hi".
    if (s.event.type == Type::Text) {
      // The text runs to the end of the line after one space, spaces and '#' included.
      std::string rest = in.eof() ? std::string() : line.substr(std::size_t(in.tellg()));
      s.event.text = rest.starts_with(' ') ? rest.substr(1) : rest;
    } else {
      std::string args = in.eof() ? std::string() : line.substr(std::size_t(in.tellg()));
      // Without a '#', find gives npos, which erase would reject by throwing; min turns it into
      // the size, and nothing is erased.
      args.erase(std::min(args.size(), args.find('#')));
      std::istringstream a(args);
      if (isTouch(s.event.type)) {
        if (!(a >> s.event.id >> s.event.position.x >> s.event.position.y))
          return fail("expected finger x y");
      } else if (isMouse(s.event.type)) {
        if (!(a >> s.event.position.x >> s.event.position.y)) return fail("expected x y");
      } else {
        std::string key;
        if (!(a >> key) || !keyNames().count(key)) return fail("unknown key '" + key + "'");
        s.event.key = keyNames().at(key);
      }
      // Leftover words are an error: "4 mouse-up 10 20 30" fails on '30'.
      if (std::string extra; a >> extra) return fail("unexpected '" + extra + "' after the event");
    }
    // Equal frames are fine and keep their order. InputReplay::feed stops at the first event of a
    // later frame, so an earlier frame behind it would be delivered late.
    if (!out.empty() && s.frame < out.back().frame) return fail("frames must not go backwards");
    out.push_back(s);
  }
  return out;
}

// Each axis has its own factor: (100, 40) with factor (2, 0.5) becomes (200, 20). Key and text
// events carry no position and are left alone.
void scalePositions(std::vector<StampedEvent>& events, Vec2 factor) {
  for (StampedEvent& e : events)
    if (e.event.type != InputEvent::Type::KeyDown && e.event.type != InputEvent::Type::KeyUp &&
        e.event.type != InputEvent::Type::Text)
      e.event.position = {e.event.position.x * factor.x, e.event.position.y * factor.y};
}

// Writes events in the order given and does not check that frames rise, which parseInputScript
// requires when reading the text back.
std::string formatInputScript(const std::vector<StampedEvent>& events) {
  std::ostringstream out;
  for (const auto& s : events) {
    out << s.frame << ' ' << nameOf(typeNames(), s.event.type);
    if (isTouch(s.event.type))
      out << ' ' << s.event.id << ' ' << exact(s.event.position.x) << ' ' << exact(s.event.position.y);
    else if (isMouse(s.event.type))
      out << ' ' << exact(s.event.position.x) << ' ' << exact(s.event.position.y);
    else if (s.event.type == Type::Text)
      out << ' ' << oneLine(s.event.text);
    else
      out << ' ' << nameOf(keyNames(), s.event.key);
    out << '\n';
  }
  return out.str();
}

std::optional<std::vector<StampedEvent>> readInputScriptFile(const std::filesystem::path& file,
                                                             std::string& error) {
  std::error_code ec;
  // Tested first because on some systems a folder can be opened as a stream. Passing ec keeps a
  // failed query from throwing.
  if (std::filesystem::is_directory(file, ec)) {
    error = "the input file " + file.string() + " is a folder";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read input file " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  // An empty file leaves the text empty, which parses as a valid script with no events.
  text << in.rdbuf();
  auto events = parseInputScript(text.str(), error);
  if (!events) error = file.string() + ": " + error;
  return events;
}

// Takes events up to and including `frame`, so those of a skipped frame arrive late instead of
// being lost. Call it before Input::beginFrame, which applies what is queued. next_ only moves
// forward, so a replay runs once.
void InputReplay::feed(Input& input, std::int64_t frame) {
  while (next_ < events_.size() && events_[next_].frame <= frame) input.pushEvent(events_[next_++].event);
}

// Call once per frame, after Input::beginFrame: a second call in the same frame would record the
// same events again.
void InputRecorder::capture(const Input& input, std::int64_t frame) {
  // Touches under the mouse's id are left out, since the recorded mouse events create them again
  // on replay while mouseAsTouch is on.
  for (const auto& e : input.frameEvents())
    if (!(isTouch(e.type) && e.id == Input::kMouseTouchId)) events_.push_back({frame, e});
}

bool InputRecorder::save(const std::filesystem::path& file) const {
  std::ofstream out(file);
  // The heading starts with '#', so the parser skips it.
  out << "# frame event args\n" << formatInputScript(events_);
  return bool(out);
}

}  // namespace lawh
