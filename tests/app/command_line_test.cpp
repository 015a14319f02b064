/*
 * Checks how argument lists become AppOptions: the value each option sets, the defaults when it is
 * absent, and the message given for bad input. The tests go through parse(), which wraps
 * parseCommandLine and can hand its error text back. The last test compares the two help texts
 * with each other, so an option added to the synopsis needs a description as well.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace lawh {
namespace {

// Takes the arguments by value so that tests can pass a braced list. The result is empty when
// parsing fails, so callers that dereference it directly rely on valid arguments.
std::optional<AppOptions> parse(std::vector<std::string> args, std::string* errorOut = nullptr) {
  std::string error;
  auto o = parseCommandLine(args, error);
  if (errorOut) *errorOut = error;
  return o;
}

TEST(CommandLine, ReadsEveryOption) {
  // clang-format off
  auto o = parse({"--headless", "--frames", "60", "--size", "1920x1080", "--scene", "Letter",
                  "--shots", "out", "--shot-every", "5", "--input", "in.txt", "--record", "rec.txt",
                  "--seed", "7", "--data", "d", "--config-account_server=http://127.0.0.1:1/",
                  "--input-size", "1280x720", "--frame-times", "times.txt", "--render-threads", "3",
                  "--fixed-step"});
  // clang-format on
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(*o->frames, 60);
  EXPECT_EQ(o->width, 1920);
  EXPECT_EQ(o->height, 1080);
  EXPECT_EQ(o->scene, "Letter");
  EXPECT_EQ(o->shotsFolder, "out");
  EXPECT_EQ(o->shotEvery, 5);
  EXPECT_EQ(o->inputFile, "in.txt");
  EXPECT_EQ(o->recordFile, "rec.txt");
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->dataFolder, "d");
  EXPECT_EQ(o->configOverrides, std::vector<std::string>{"account_server=http://127.0.0.1:1/"});
  // The parentheses keep the macro from splitting its argument at the comma inside the braces.
  EXPECT_EQ(o->inputSize, (std::pair{1280, 720}));
  EXPECT_EQ(o->frameTimesFile, "times.txt");
  EXPECT_EQ(o->renderThreads, 3);
  EXPECT_TRUE(o->fixedStep);
}

TEST(CommandLine, ListsTheScenesOnlyWhenAsked) {
  EXPECT_TRUE(parse({"--list-scenes"})->listScenes);
  EXPECT_FALSE(parse({"--headless"})->listScenes);
}

TEST(CommandLine, AWindowKeepsTheClockUnlessToldToStepFixed) {
  // Neither a bare start nor --headless is involved in the second check: --fixed-step alone must
  // not switch the window off.
  EXPECT_FALSE(parse({})->fixedStep);
  EXPECT_FALSE(parse({"--fixed-step"})->headless);
}

TEST(CommandLine, AHeadlessRunStopsAfter600FramesUnlessTold) {
  // The limit of 600 belongs to headless runs; without the flag, frames stays empty and sets no
  // limit.
  EXPECT_EQ(*parse({"--headless"})->frames, 600);
  EXPECT_FALSE(parse({})->frames);
}

TEST(CommandLine, BadArgumentsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "zero"}, "--frames needs a positive number"},
      {{"--frames", "0"}, "--frames needs a positive number"},
      {{"--size", "1920"}, "--size needs WxH"},
      {{"--size", "10x10"}, "--size needs WxH"},
      {{"--shot-every", "-1"}, "--shot-every needs a positive number"},
      {{"--seed", "x"}, "--seed needs a number"},
      {{"--input-size", "720p"}, "--input-size needs WxH"},
      {{"--frame-times"}, "--frame-times needs a value"},
      {{"--render-threads", "0"}, "--render-threads needs a number from 1 to 64"},
      {{"--bogus"}, "unknown argument '--bogus'"},
      {{"--data", ""}, "--data needs a path"},
      {{"--input", ""}, "--input needs a path"},
      {{"--record", ""}, "--record needs a path"},
      {{"--shots", ""}, "--shots needs a path"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parse(c.args, &error)) << c.args.front();
    // Looks for the expected text anywhere in the message, so wording around it may change without
    // breaking the test.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(CommandLine, HelpDescribesEveryOptionOfTheSynopsis) {
  std::string synopsis = usage(), text = help();
  // rfind with position 0 can match just at the start, so this demands that the help opens with
  // the synopsis.
  ASSERT_EQ(text.rfind(synopsis, 0), 0u);
  std::regex option("--[a-z-]+");
  int options = 0;
  // The search starts after the synopsis and wants a new line indented by two spaces, so the
  // synopsis itself cannot count as the description.
  for (auto it = std::sregex_iterator(synopsis.begin(), synopsis.end(), option); it != std::sregex_iterator();
       ++it, ++options)
    EXPECT_NE(text.find("\n  " + it->str(), synopsis.size()), std::string::npos)
        << it->str() << " is not described";
  // Guards against a pattern that finds nothing, in which case the loop would pass without
  // checking an option.
  EXPECT_GT(options, 10);
}

}  // namespace
}  // namespace lawh
