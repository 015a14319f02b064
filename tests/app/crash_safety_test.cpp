// Nothing a kill -9 does loses a child's saved work: a writer of the settings store and of pictures is
// killed at random moments, hundreds of times, each time relaunched where the last one stopped; after
// every kill the store opens intact with every flushed key, every picture is whole, and the next start
// of the app leaves no temporary file behind.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"
#include "engine/image.h"
#include "engine/settings_store.h"
#include "platform/atomic_file.h"
#include "platform/image_writer.h"
#include "platform/png_io.h"

namespace lawh {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 300;
constexpr int kPictures = 4;  // round r rewrites picture r % kPictures
constexpr int kSlots = 20;    // settings keys rewritten every round

fs::path pictureFile(const fs::path& data, int index) {
  return data / "ScreenShots" / "Letters" / ("Lvl_" + std::to_string(index + 1) + ".png");
}

// Round r's picture: every pixel holds r in its red and green bytes, so a mix of two saves shows.
Image pictureOf(int round) {
  Image image(24, 16, 3);
  for (std::size_t i = 0; i < image.pixels.size(); i += 3) {
    image.pixels[i] = std::uint8_t(round & 0xff);
    image.pixels[i + 1] = std::uint8_t((round >> 8) & 0xff);
    image.pixels[i + 2] = 0x5a;
  }
  return image;
}

// The round a picture file holds, or -1 when it is not exactly one round's whole picture.
int roundIn(const fs::path& file) {
  const DecodedPng png = readPng(file);
  if (!png.ok() || png.image.width != 24 || png.image.height != 16) return -1;
  const std::uint8_t* first = png.image.at(0, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) {
      const std::uint8_t* p = png.image.at(x, y);
      if (p[0] != first[0] || p[1] != first[1] || p[2] != 0x5a) return -1;
    }
  return first[0] | (first[1] << 8);
}

// The child: goes on from the store's last round, each round rewriting the settings slots and one
// picture, then telling the parent the round is saved. It never returns; the parent kills it.
[[noreturn]] void writeUntilKilled(const fs::path& data, int ackPipe) {
  SettingsStore store = SettingsStore::open(data / "settings.db");
  ImageWriter writer;
  for (int round = store.getInt("round") + 1;; ++round) {
    for (int slot = 0; slot < kSlots; ++slot)
      store.setString("slot " + std::to_string(slot), "round " + std::to_string(round));
    store.setInt("round", round);
    auto saved = writer.save(pictureOf(round), pictureFile(data, round % kPictures));
    if (!store.flush()) _exit(1);
    while (!saved->isDone()) sched_yield();
    if (!saved->ok()) _exit(2);
    if (write(ackPipe, &round, sizeof round) != sizeof round) _exit(3);
  }
}

std::string integrityOf(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0] ? values[0] : "";
          return 1;
        },
        &result, nullptr);
  }
  sqlite3_close(db);
  return result;
}

int temporariesUnder(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (isAtomicWriteTemporary(entry.path())) ++count;
  return count;
}

class CrashSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "lawh-kills-XXXXXX").string();
    data_ = mkdtemp(pattern.data());
    fs::create_directories(pictureFile(data_, 0).parent_path());
  }
  void TearDown() override { fs::remove_all(data_); }

  // Starts a writer, lets it save at least one round, then kills it after a random number of yields.
  // Returns the last round it said was saved, or -1 when it died on its own.
  int killAWriter(std::mt19937& random) {
    int ends[2];
    if (pipe(ends) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
      close(ends[0]);
      writeUntilKilled(data_, ends[1]);
    }
    close(ends[1]);
    int acked = -1;
    if (read(ends[0], &acked, sizeof acked) != sizeof acked) acked = -1;
    for (int spin = std::uniform_int_distribution<int>(0, 3000)(random); spin > 0; --spin) sched_yield();
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    for (int later; read(ends[0], &later, sizeof later) == sizeof later;) acked = later;
    close(ends[0]);
    return WIFSIGNALED(status) ? acked : -1;
  }

  fs::path data_;
};

TEST_F(CrashSafety, KillsAtRandomMomentsLoseNoSavedRoundAndLeaveNoHalfWrittenFile) {
  std::mt19937 random(26);
  int survived = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill + 1));
    const int acked = killAWriter(random);
    ASSERT_GT(acked, 0) << "the writer failed before it was killed";

    ASSERT_EQ(integrityOf(data_ / "settings.db"), "ok");
    std::vector<std::string> log;
    {
      const SettingsStore store = SettingsStore::open(
          data_ / "settings.db", [&log](std::string_view line) { log.emplace_back(line); });
      const int round = store.getInt("round");
      ASSERT_GE(round, acked);
      ASSERT_LE(round, acked + 1);  // the round under way may have been committed before the kill
      for (int slot = 0; slot < kSlots; ++slot)
        ASSERT_EQ(store.getString("slot " + std::to_string(slot)), "round " + std::to_string(round));
    }
    ASSERT_TRUE(log.empty()) << log.front();
    // Every picture is one round's whole picture; the acknowledged round's is there.
    for (int index = 0; index < kPictures; ++index) {
      const fs::path file = pictureFile(data_, index);
      if (!fs::exists(file)) continue;
      const int round = roundIn(file);
      ASSERT_GE(round, 1) << file << " is half-written";
      ASSERT_EQ(round % kPictures, index);
      ASSERT_LE(round, acked + 1);
    }
    ASSERT_EQ(roundIn(pictureFile(data_, acked % kPictures)), acked);
    ++survived;
  }
  EXPECT_EQ(survived, kKills);

  // The next start of the app clears what the killed writers left half-done.
  AppOptions next;
  next.headless = true;
  next.frames = 1;
  next.dataFolder = data_;
  ASSERT_EQ(runApp(next), 0);
  EXPECT_EQ(temporariesUnder(data_), 0);
  EXPECT_EQ(integrityOf(data_ / "settings.db"), "ok");
}

}  // namespace
}  // namespace lawh
