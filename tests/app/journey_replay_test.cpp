// A headless run is exact frame for frame: the recorded journey, replayed twice by the app's own
// program on fresh data folders, shows the same pixels at every screenshot, also around the finished
// tracing's picture, which is written on a worker thread while the frames go on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/settings_store.h"
#include "platform/support/loopback_port.h"
#include "platform/support/temp_folder.h"
#include "shell/settings_keys.h"

namespace lawh {
namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 4325;  // the whole journey, splash to main menu
constexpr int kShotEvery = 60;
// The account server's address: a port nobody listens on, so that a server someone runs on this
// machine at the default port cannot change what a run shows.
const std::string kNoServer = "http://127.0.0.1:" + std::to_string(unusedLoopbackPort()) + "/";

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The screenshots of one replay, by file name.
std::map<std::string, std::string> replayJourney(const fs::path& folder) {
  const fs::path shots = folder / "shots", data = folder / "data", output = folder / "output.txt";
  fs::create_directories(data);
  // A parent has left the welcome screen before, so the child's recorded taps reach the planets.
  SettingsStore::open(data / "settings.db").setInt(keys::kSplashLogin, 1);
  const std::string command = std::string("'") + LAWH_APP_PROGRAM + "' --headless --size 1280x720 --frames " +
                              std::to_string(kFrames) + " --data '" + data.string() +
                              "' --input '" LAWH_SOURCE_DIR "/scripts/journey.input' --shots '" +
                              shots.string() + "' --shot-every " + std::to_string(kShotEvery) +
                              " --config-account_server=" + kNoServer + " >'" + output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << readAll(output);
  std::map<std::string, std::string> pictures;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(shots, ec))
    pictures[entry.path().filename().string()] = readAll(entry.path());
  return pictures;
}

TEST(JourneyReplay, TwoRunsShowTheSameFrames) {
  const TempFolder first("lawh-replay"), second("lawh-replay");
  const auto a = replayJourney(first.path()), b = replayJourney(second.path());

  ASSERT_EQ(a.size(), std::size_t(kFrames / kShotEvery));
  ASSERT_EQ(b.size(), a.size());
  for (const auto& [name, picture] : a) {
    auto other = b.find(name);
    ASSERT_NE(other, b.end()) << name;
    EXPECT_FALSE(picture.empty()) << name;
    EXPECT_TRUE(picture == other->second) << name << " differs between the two runs";
  }
}

}  // namespace
}  // namespace lawh
