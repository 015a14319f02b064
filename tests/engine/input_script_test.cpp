/*
 * Checks the text format for input events in both directions and the recording and replaying built
 * on it. Parsing tests compare events through describe, which turns each one into a string, and
 * bad scripts must give an exact error. The last part runs two headless engines: one is fed by a
 * scripted source while a recorder captures its input, the other replays the saved file, and both
 * must show the same pointer on every frame.
 */
#include "engine/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless_runner.h"

namespace lawh {
namespace {

using Type = InputEvent::Type;

// Events compared field by field, as a replay would see them.
std::string describe(const StampedEvent& s) {
  // Enums are printed as numbers, and the brackets around the text make leading and trailing
  // spaces visible in a failure message.
  std::ostringstream out;
  out << s.frame << ':' << int(s.event.type) << ':' << s.event.id << ':' << s.event.position.x << ','
      << s.event.position.y << ':' << int(s.event.key) << ":[" << s.event.text << ']';
  return out.str();
}
std::vector<std::string> describe(const std::vector<StampedEvent>& events) {
  std::vector<std::string> out;
  for (auto& e : events) out.push_back(describe(e));
  return out;
}

// The defaults match what the parser leaves on events that do not name a value: id 0, position
// zero and Key::Back. Expected events therefore spell out only what their line says.
StampedEvent at(std::int64_t frame, Type type, int id = 0, Vec2 p = {}, Key k = Key::Back,
                std::string text = {}) {
  StampedEvent s;
  s.frame = frame;
  s.event.type = type;
  s.event.id = id;
  s.event.position = p;
  s.event.key = k;
  s.event.text = std::move(text);
  return s;
}

std::vector<StampedEvent> parseOk(const std::string& text) {
  std::string error;
  auto events = parseInputScript(text, error);
  EXPECT_TRUE(events.has_value()) << error;
  // A failed parse yields an empty list after the failure is recorded, so the caller's comparison
  // fails normally instead of reading an empty optional.
  return events.value_or(std::vector<StampedEvent>{});
}

TEST(InputScript, ReadsEveryKindOfEventAndSkipsCommentsAndBlankLines) {
  // Besides each event kind, the script mixes in a comment after an event, a Windows line ending,
  // indentation and text that is not ASCII; none of these may change the events read.
  auto events = parseOk(
      "# a tap, a drag and the back key\n"
      "\n"
      "2 touch-down 0 100 200\n"
      "3 touch-move 0 110.5 190   # halfway\n"
      "3 touch-up 0 110.5 190\r\n"
      "5 mouse-down 7 8\n"
      "5 mouse-move 9 8\n"
      "6 mouse-up 9 8\n"
      "  7 key-down back\n"
      "7 key-up escape\n"
      "8 text سلام\n");
  EXPECT_EQ(describe(events), describe(std::vector<StampedEvent>{
                                  at(2, Type::TouchDown, 0, {100, 200}),
                                  at(3, Type::TouchMove, 0, {110.5f, 190}),
                                  at(3, Type::TouchUp, 0, {110.5f, 190}),
                                  at(5, Type::MouseDown, 0, {7, 8}),
                                  at(5, Type::MouseMove, 0, {9, 8}),
                                  at(6, Type::MouseUp, 0, {9, 8}),
                                  at(7, Type::KeyDown, 0, {}, Key::Back),
                                  at(7, Type::KeyUp, 0, {}, Key::Escape),
                                  at(8, Type::Text, 0, {}, Key::Back, "سلام"),
                              }));
}

struct BadScript {
  const char* name;
  std::string text;
  std::string error;
};

class BadScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScripts, AreRefusedWithTheLineAndTheReason) {
  std::string error;
  EXPECT_FALSE(parseInputScript(GetParam().text, error).has_value());
  // The whole message is compared, so changing the wording of a parser error means changing the
  // table below as well.
  EXPECT_EQ(error, GetParam().error);
}

// Blank lines and comments count towards the line number, as FrameZero and UnknownEvent show. In
// MouseWithoutY the comment sign cuts off the 2, leaving a single coordinate. Each name becomes
// part of the test's name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    InputScript, BadScripts,
    ::testing::Values(
        BadScript{"NoFrameNumber", "touch-down 0 1 2\n", "line 1: expected a frame number"},
        BadScript{"FrameZero", "# header\n0 key-down back\n", "line 2: frames count from 1"},
        BadScript{"UnknownEvent", "1 key-down back\n\n3 swipe 1 2\n", "line 3: unknown event 'swipe'"},
        BadScript{"MissingEvent", "4\n", "line 1: unknown event ''"},
        BadScript{"TouchWithoutY", "3 touch-down 0 1\n", "line 1: expected finger x y"},
        BadScript{"TouchWithAWord", "3 touch-down zero 1 2\n", "line 1: expected finger x y"},
        BadScript{"MouseWithoutY", "3 mouse-down 1 # 2\n", "line 1: expected x y"},
        BadScript{"UnknownKey", "3 key-down hyper\n", "line 1: unknown key 'hyper'"},
        BadScript{"TrailingWords", "3 touch-down 0 1 2 3\n", "line 1: unexpected '3' after the event"},
        BadScript{"TwoKeys", "3 key-down back escape\n", "line 1: unexpected 'escape' after the event"},
        BadScript{"BackwardsInTime", "5 key-down back\n3 key-up back\n",
                  "line 2: frames must not go backwards"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputScript, WrittenEventsReadBackExactly) {
  // Covers what a line format loses easily: fractions and negative positions, spaces at both ends
  // of a text, a comment sign inside a text, and an empty text.
  std::vector<StampedEvent> events = {
      at(1, Type::TouchDown, 2, {1000.123f, 0.1f}),
      at(1, Type::TouchMove, 2, {1919.9999f, 1e-3f}),
      at(2, Type::MouseMove, 0, {-3.25f, 1080}),
      at(2, Type::KeyDown, 0, {}, Key::Backspace),
      at(3, Type::Text, 0, {}, Key::Back, " leading space, a # and trailing "),
      at(4, Type::Text, 0, {}, Key::Back, ""),
      at(9, Type::KeyUp, 0, {}, Key::Space),
  };
  std::string text = formatInputScript(events);
  EXPECT_EQ(describe(parseOk(text)), describe(events)) << text;
}

// Found by fuzzing: typed text with line breaks or carriage returns broke the file or lost a letter at
// every write and read.
TEST(InputScript, TypedTextWithLineBreaksIsWrittenOnItsOwnLineWithoutThem) {
  // Line breaks are dropped rather than escaped: "a\nb\r\nc" comes back as "abc". The key event
  // after them shows that the broken text did not spill into the next line.
  const std::vector<StampedEvent> events = {
      at(4, Type::Text, 0, {}, Key::Back, "ot\r\r\r"),
      at(5, Type::Text, 0, {}, Key::Back, "a\nb\r\nc"),
      at(6, Type::KeyDown, 0, {}, Key::Return),
  };
  const std::string text = formatInputScript(events);
  const std::vector<StampedEvent> read = parseOk(text);
  const std::vector<StampedEvent> expected = {
      at(4, Type::Text, 0, {}, Key::Back, "ot"),
      at(5, Type::Text, 0, {}, Key::Back, "abc"),
      at(6, Type::KeyDown, 0, {}, Key::Return),
  };
  EXPECT_EQ(describe(read), describe(expected)) << text;
  // Once the breaks are gone, writing again must give the same file, so repeated saving changes
  // nothing more.
  EXPECT_EQ(formatInputScript(read), text);
}

TEST(InputScript, ScalingMovesTouchesAndTheMouseButNotKeysOrText) {
  // The key and text events carry a position of (7, 7) on purpose: at zero, scaling them by
  // mistake would not show.
  std::vector<StampedEvent> events = {
      at(1, Type::TouchDown, 2, {640, 360}),      at(2, Type::TouchMove, 2, {1280, 0}),
      at(3, Type::TouchUp, 2, {10, 720}),         at(4, Type::MouseMove, 0, {-2, 4}),
      at(5, Type::KeyDown, 0, {7, 7}, Key::Back), at(6, Type::Text, 0, {7, 7}, Key::Back, "x"),
  };
  scalePositions(events, {3, 1.5f});
  std::vector<Vec2> positions;
  for (const StampedEvent& e : events) positions.push_back(e.event.position);
  // x is multiplied by 3 and y by 1.5, so (640, 360) becomes (1920, 540). Results are not held to
  // a screen: 3840 and -6 stay as they are.
  const std::vector<Vec2> expected = {{1920, 540}, {3840, 0}, {30, 1080}, {-6, 6}, {7, 7}, {7, 7}};
  EXPECT_EQ(positions, expected);
}

// Something that pushes its own events on chosen frames, as a finger would.
class Finger : public InputSource {
 public:
  // Pushes at most one event a frame: down on 3, moves on 4 to 8, up on 9 and the back key on 11.
  // The position changes by fractions each frame, so an event replayed a frame early or late would
  // give a different track.
  void feed(Input& input, std::int64_t frame) override {
    InputEvent e;
    e.position = {100.0f + frame * 3.3f, 200.0f - frame * 1.7f};
    if (frame == 3)
      e.type = Type::TouchDown;
    else if (frame > 3 && frame < 9)
      e.type = Type::TouchMove;
    else if (frame == 9)
      e.type = Type::TouchUp;
    else if (frame == 11) {
      e.type = Type::KeyDown;
      e.key = Key::Back;
      e.position = {};  // keys have no position
    } else
      return;
    input.pushEvent(e);
  }
};

// The pointer as a component would read it on every frame of a run.
std::vector<std::string> pointerTrack(HeadlessRunner& run, int frames, InputRecorder* recorder) {
  std::vector<std::string> track;
  for (int i = 0; i < frames; ++i) {
    run.step();
    const Input& in = run.engine().input();
    // Capturing comes after the step, when the engine's input holds this frame's events, and
    // stamps them with the frame just run. The replaying run passes null because it only needs the
    // track.
    if (recorder) recorder->capture(in, run.engine().time().frameCount);
    std::ostringstream line;
    line << in.pointerPosition().x << ',' << in.pointerPosition().y << (in.pointerDown() ? " down" : "")
         << (in.pointerUp() ? " up" : "") << (in.backPressed() ? " back" : "");
    track.push_back(line.str());
  }
  return track;
}

TEST(InputScript, ARecordedRunReplaysFrameForFrame) {
  HeadlessRunner live;
  live.engine().addInputSource(std::make_unique<Finger>());
  InputRecorder recorder;
  // Fourteen frames run past the last event on frame 11, so the quiet frames at the end are
  // compared too.
  auto liveTrack = pointerTrack(live, 14, &recorder);
  // One down, five moves, one up and one key press.
  ASSERT_EQ(recorder.events().size(), 8u);

  std::filesystem::path file = live.dataFolder() / "touches.txt";
  ASSERT_TRUE(recorder.save(file));
  std::string error;
  auto read = readInputScriptFile(file, error);
  ASSERT_TRUE(read) << error;
  const std::vector<StampedEvent>& events = *read;
  EXPECT_EQ(describe(events), describe(recorder.events()));

  HeadlessRunner replayed;
  auto replay = std::make_unique<InputReplay>(events);
  // Taken before the pointer is moved into the engine, as replay is empty afterwards. The
  // reference is usable as long as the engine keeps the source.
  InputReplay& source = *replay;
  replayed.engine().addInputSource(std::move(replay));
  EXPECT_EQ(source.lastFrame(), 11);
  // Each line of the track holds the position and the down, up and back flags, so an event landing
  // on the wrong frame fails here.
  EXPECT_EQ(pointerTrack(replayed, 14, nullptr), liveTrack);
  EXPECT_TRUE(source.finished());
}

TEST(InputScript, AFileThatCannotBeReadAsAScriptIsRefusedWithAnErrorNamingIt) {
  HeadlessRunner run;
  const std::filesystem::path folder = run.dataFolder();
  const std::filesystem::path badLine = folder / "bad.txt";
  {
    // The inner scope closes the stream, so the text is on disk before the file is read.
    std::ofstream out(badLine);
    out << "1 touch-down 0 10 10\n2 wave 0 1 1\n";
  }
  struct Case {
    std::filesystem::path file;
    std::string error;
  };
  for (const Case& c :
       {Case{folder / "missing.txt", "cannot read input file " + (folder / "missing.txt").string()},
        Case{folder, "the input file " + folder.string() + " is a folder"},
        Case{badLine, badLine.string() + ": line 2: "}}) {
    std::string error;
    EXPECT_FALSE(readInputScriptFile(c.file, error).has_value()) << c.file;
    // Only the start of the message is compared. For the bad line this checks the file name and
    // line number and leaves the parser's reason open, as that is tested above.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error);
  }
}

}  // namespace
}  // namespace lawh
