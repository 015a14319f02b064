/*
 * Checks the record of usage events in its two forms: kept in memory in the order sent, or
 * appended to a file as one JSON object per line. The file tests read the lines back and gather
 * the log messages, so that a failure to open shows as one message while the events are dropped
 * quietly.
 */
#include "platform/usage_events.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

namespace lawh {
namespace {

namespace fs = std::filesystem;
using Event = UsageEvents::Event;

class UsageEventsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run side by side out of each other's folder;
    // removing it first clears what an aborted run left.
    root_ = fs::temp_directory_path() / ("lawh_usage_" + std::to_string(getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The log callback holds the fixture's address, so the events must not outlive the test. The
  // folder is not made here: creating it is left to UsageEvents.
  UsageEvents open() {
    return UsageEvents::toFolder(folder(), [this](std::string_view line) { log_.emplace_back(line); });
  }
  fs::path folder() const { return root_ / "data"; }

  std::vector<std::string> lines() const {
    std::ifstream in(folder() / UsageEvents::kFileName);
    std::vector<std::string> result;
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
  }

  fs::path root_;
  std::vector<std::string> log_;
};

TEST(UsageEvents, recordsEventsInTheOrderTheyWereSent) {
  UsageEvents events = UsageEvents::recording();
  events.send("Shapes", {{"shapes", "SceneNum3"}});
  events.send("Letter", {{"Letter5", "Finish"}});

  const std::vector<Event> expected = {{"Shapes", {{"shapes", "SceneNum3"}}},
                                       {"Letter", {{"Letter5", "Finish"}}}};
  EXPECT_EQ(events.recorded(), expected);
}

TEST_F(UsageEventsFile, writesOneJsonLinePerEventThatReadsBackAsSent) {
  const std::vector<Event> sent = {
      {"Letter", {{"Letter5", "Finish"}}},
      {"Number", {}},
      {"Painter", {{"اللون", "أحمر"}, {"say \"hi\"", "back\\slash\nnew line\ttab"}, {"a", "first"}}},
  };
  {
    UsageEvents events = open();
    for (const Event& event : sent) events.send(event.name, event.params);
  }

  const std::vector<std::string> written = lines();
  // Also shows that the line break inside a value is escaped; written raw it would give a fourth
  // line.
  ASSERT_EQ(written.size(), sent.size());
  for (std::size_t i = 0; i < sent.size(); ++i) {
    // Ordered parsing keeps the keys as written; plain json sorts them and would put the key "a"
    // first, though it was sent last.
    const auto line = nlohmann::ordered_json::parse(written[i]);
    EXPECT_EQ(line["event"], sent[i].name);
    ASSERT_TRUE(line["params"].is_object()) << written[i];
    UsageEvents::Params params;
    for (const auto& [key, value] : line["params"].items()) params.emplace_back(key, value);
    EXPECT_EQ(params, sent[i].params) << written[i];
  }
  EXPECT_EQ(written[0], R"({"event":"Letter","params":{"Letter5":"Finish"}})");
  EXPECT_NE(written[2].find("أحمر"), std::string::npos) << "Arabic stays readable UTF-8";
  EXPECT_TRUE(log_.empty());
}

TEST_F(UsageEventsFile, addsToTheLinesOfEarlierRuns) {
  open().send("Letter", {{"Letter1", "Finish"}});
  open().send("Letter", {{"Letter2", "Finish"}});
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(UsageEventsFile, writesTextThatIsNotUtf8AsAReplacementCharacter) {
  open().send("Letter", {{"Letter\xff", "Fin\xc3"}});
  const std::vector<std::string> written = lines();
  ASSERT_EQ(written.size(), 1u);
  const auto line = nlohmann::json::parse(written[0]);
  // Byte FF never occurs in UTF-8 and C3 lacks its second byte; each becomes U+FFFD, the bytes EF
  // BF BD.
  EXPECT_EQ(line["params"].begin().key(), "Letter\xef\xbf\xbd");
  EXPECT_EQ(line["params"].begin().value(), "Fin\xef\xbf\xbd");
}

TEST_F(UsageEventsFile, logsOnceAndDropsEventsWhenTheFolderCannotBeCreated) {
  fs::create_directories(root_);
  // A regular file takes the folder's name, which makes creation fail even for a user whom
  // permissions would not stop.
  std::ofstream(folder()) << "a file where the folder should be";

  UsageEvents events = open();
  events.send("Letter", {{"Letter5", "Finish"}});
  events.send("Number", {{"Number2", "Finish"}});

  EXPECT_EQ(log_.size(), 1u);
  EXPECT_TRUE(fs::is_regular_file(folder()));
}

TEST_F(UsageEventsFile, openedAheadTheFileExistsEmptyAndTheEventsFollowInIt) {
  UsageEvents events = open();
  events.openNow();
  ASSERT_TRUE(fs::exists(folder() / UsageEvents::kFileName));
  EXPECT_TRUE(lines().empty());
  events.send("Letter", {{"Letter5", "Finish"}});
  events.openNow();  // already open: nothing changes
  events.send("Number", {});
  EXPECT_EQ(lines().size(), 2u);
  EXPECT_TRUE(log_.empty());
}

TEST_F(UsageEventsFile, openingAheadWhereItCannotLogsOnceAndDropsTheEvents) {
  fs::create_directories(root_);
  std::ofstream(folder()) << "a file where the folder should be";
  UsageEvents events = open();
  events.openNow();
  // The failure was already logged by openNow(), so this send stays silent.
  events.send("Letter", {{"Letter5", "Finish"}});
  EXPECT_EQ(log_.size(), 1u);
  EXPECT_TRUE(fs::is_regular_file(folder()));
}

}  // namespace
}  // namespace lawh
