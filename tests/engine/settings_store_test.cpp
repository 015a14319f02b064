#include "engine/settings_store.h"

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lawh {
namespace {

namespace fs = std::filesystem;

// Runs SQL on the store's file through a connection of its own, as another process would see it.
class RawDatabase {
 public:
  explicit RawDatabase(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawDatabase() { sqlite3_close(db_); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  void exec(const std::string& sql) {
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
  }
  std::string firstCell(const std::string& sql) {
    std::string cell;
    sqlite3_exec(
        db_, sql.c_str(),
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
          return 1;  // the first row is enough
        },
        &cell, nullptr);
    return cell;
  }

 private:
  sqlite3* db_ = nullptr;
};

class SettingsStoreFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("lawh_settings_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  SettingsStore open() {
    return SettingsStore::open(file(), [this](std::string_view line) { log_.emplace_back(line); });
  }
  fs::path file() const { return folder_ / "data" / "settings.db"; }

  fs::path folder_;
  std::vector<std::string> log_;
};

TEST(SettingsStore, readsAKeyNeverWrittenAsZeroOrEmpty) {
  const SettingsStore store = SettingsStore::inMemory();
  EXPECT_EQ(store.getInt("Letter_5_Completed"), 0);
  EXPECT_EQ(store.getFloat("PlanetLetterslevels"), 0.0f);
  EXPECT_EQ(store.getString("lastSceneOpened"), "");
  EXPECT_FALSE(store.hasKey("lastSceneOpened"));
}

TEST(SettingsStore, readsAKeyWithAnotherTypeAsThatTypesDefault) {
  SettingsStore store = SettingsStore::inMemory();
  store.setInt("an int", 7);
  store.setFloat("a float", 0.5f);
  store.setString("a string", "12");

  EXPECT_EQ(store.getFloat("an int"), 0.0f);
  EXPECT_EQ(store.getString("an int"), "");
  EXPECT_EQ(store.getInt("a float"), 0);
  EXPECT_EQ(store.getString("a float"), "");
  EXPECT_EQ(store.getInt("a string"), 0);
  EXPECT_EQ(store.getFloat("a string"), 0.0f);
  EXPECT_TRUE(store.hasKey("an int"));
}

TEST(SettingsStore, rewritingAKeyWithAnotherTypeReplacesItsType) {
  SettingsStore store = SettingsStore::inMemory();
  store.setString("gender", "2");
  store.setInt("gender", 2);
  EXPECT_EQ(store.getInt("gender"), 2);
  EXPECT_EQ(store.getString("gender"), "");
}

TEST(SettingsStore, keepsKeysThatDifferOnlyByATrailingSpaceApart) {
  SettingsStore store = SettingsStore::inMemory();
  store.setInt("lettersList 0", 41);
  store.setInt("lettersList0", 99);
  EXPECT_EQ(store.getInt("lettersList 0"), 41);
  EXPECT_EQ(store.getInt("lettersList0"), 99);
}

TEST(SettingsStore, deletesOneKeyOrAllOfThem) {
  SettingsStore store = SettingsStore::inMemory();
  store.setInt("user_login", 1);
  store.setString("EmailUser", "a@b.c");
  store.deleteKey("user_login");
  EXPECT_FALSE(store.hasKey("user_login"));
  EXPECT_EQ(store.getString("EmailUser"), "a@b.c");

  store.deleteAll();
  EXPECT_FALSE(store.hasKey("EmailUser"));
}

TEST_F(SettingsStoreFile, keepsEveryValueExactlyAcrossAReopen) {
  const std::vector<std::int32_t> ints = {0, 3, -1, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()};
  const std::vector<float> floats = {0.01f,
                                     -0.0f,
                                     0.1f + 0.02f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::infinity()};
  const std::vector<std::string> strings = {
      "", "True", "رائع أحسنت", "say \"hi\"\n\t\\", std::string("nul\0inside", 10), std::string(10000, 'x')};
  {
    SettingsStore store = open();
    for (std::size_t i = 0; i < ints.size(); ++i) store.setInt("int " + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) store.setFloat("float " + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < strings.size(); ++i)
      store.setString("string " + std::to_string(i), strings[i]);
    store.setFloat("not a number", std::numeric_limits<float>::quiet_NaN());
    store.setString("مفتاح", "قيمة");
  }  // destruction commits

  const SettingsStore store = open();
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.getInt("int " + std::to_string(i)), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i) {
    const float read = store.getFloat("float " + std::to_string(i));
    EXPECT_EQ(read, floats[i]) << "float " << i;
    EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << "float " << i;
  }
  for (std::size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(store.getString("string " + std::to_string(i)), strings[i]) << "string " << i;
  }
  EXPECT_TRUE(std::isnan(store.getFloat("not a number")));
  EXPECT_EQ(store.getString("مفتاح"), "قيمة");
  EXPECT_EQ(store.getFloat("int 1"), 0.0f);  // the type survives the reopen too
  EXPECT_TRUE(log_.empty());
}

TEST_F(SettingsStoreFile, writesNothingToTheFileUntilFlushedButReadsTheWriteAtOnce) {
  SettingsStore store = open();
  store.setInt("SelectedLevel", 4);
  EXPECT_EQ(store.getInt("SelectedLevel"), 4);
  EXPECT_TRUE(store.hasPendingWrites());
  EXPECT_FALSE(open().hasKey("SelectedLevel"));

  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(store.hasPendingWrites());
  EXPECT_EQ(open().getInt("SelectedLevel"), 4);
}

TEST_F(SettingsStoreFile, commitsOnItsOwnOnceTheIntervalOfFrameTimeHasPassed) {
  SettingsStore store = open();
  store.setInt("PaintSelected", 2);
  const float frame = 1.0f / 60.0f;
  const int framesPerInterval = static_cast<int>(std::lround(SettingsStore::kCommitInterval * 60.0f));

  for (int i = 0; i < framesPerInterval - 1; ++i) store.tick(frame);
  EXPECT_FALSE(open().hasKey("PaintSelected"));

  store.tick(frame);
  store.tick(frame);
  EXPECT_EQ(open().getInt("PaintSelected"), 2);
}

TEST_F(SettingsStoreFile, keepsDeletionsAcrossAReopen) {
  {
    SettingsStore store = open();
    store.setInt("user_login", 1);
    store.setString("first_name", "سارة");
    store.setFloat("Is Student", 1.0f);
    store.flush();
    store.deleteKey("user_login");
  }
  {
    SettingsStore store = open();
    EXPECT_FALSE(store.hasKey("user_login"));
    EXPECT_EQ(store.getString("first_name"), "سارة");
    store.deleteAll();
    store.setInt("splash_login", 1);  // written after the delete-all in the same batch: it stays
  }
  const SettingsStore store = open();
  EXPECT_FALSE(store.hasKey("first_name"));
  EXPECT_FALSE(store.hasKey("Is Student"));
  EXPECT_EQ(store.getInt("splash_login"), 1);
}

TEST_F(SettingsStoreFile, keepsWorkingInMemoryWhenTheFolderCannotBeCreated) {
  fs::create_directories(folder_);
  std::ofstream(folder_ / "data") << "a file where the folder should be";

  SettingsStore store = open();
  store.setInt("SelectedLevel", 3);

  EXPECT_EQ(store.getInt("SelectedLevel"), 3);
  EXPECT_FALSE(store.persistent());
  EXPECT_FALSE(store.flush());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("in memory"), std::string::npos) << log_[0];
}

TEST_F(SettingsStoreFile, leavesAFileThatIsNotADatabaseUntouched) {
  fs::create_directories(file().parent_path());
  const std::string garbage(4096, '#');
  std::ofstream(file(), std::ios::binary) << garbage;
  {
    SettingsStore store = open();
    store.setInt("SelectedLevel", 3);
    EXPECT_EQ(store.getInt("SelectedLevel"), 3);
    EXPECT_FALSE(store.persistent());
  }
  std::ifstream in(file(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(SettingsStoreFile, ignoresStoredRowsThatDoNotFitTheirKind) {
  open().setInt("good", 1);
  {
    RawDatabase raw(file());
    raw.exec(
        "INSERT INTO settings VALUES ('text as int', 'int', 'x'), ('too big', 'int', 4294967296),"
        " ('blob as string', 'string', x'00ff')");
  }
  const SettingsStore store = open();
  EXPECT_EQ(store.getInt("good"), 1);
  EXPECT_FALSE(store.hasKey("text as int"));
  EXPECT_FALSE(store.hasKey("too big"));
  EXPECT_FALSE(store.hasKey("blob as string"));
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(SettingsStoreFile, keepsAFailedCommitPendingAndSavesItAtTheNextFlush) {
  SettingsStore store = open();
  RawDatabase raw(file());
  raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'disk full'); END");

  store.setInt("NumLetter_3_Completed", 2);
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  EXPECT_TRUE(store.hasPendingWrites());
  EXPECT_EQ(store.getInt("NumLetter_3_Completed"), 2);
  EXPECT_EQ(log_.size(), 1u);  // one line for the failure, not one per retry

  raw.exec("DROP TRIGGER refuse");
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(open().getInt("NumLetter_3_Completed"), 2);
}

constexpr int kKeysPerRound = 100;

// The child writes rounds of keys, flushing after each round and then telling the parent the round's
// number through `ackPipe`. It fills the next round before it tells, so that the kill that follows the
// message lands in the middle of a commit. It never returns; the parent kills it.
[[noreturn]] void writeRoundsUntilKilled(const fs::path& file, int ackPipe) {
  SettingsStore store = SettingsStore::open(file);
  const auto fill = [&store](std::int32_t round) {
    for (int k = 0; k < kKeysPerRound; ++k) {
      store.setInt("round " + std::to_string(round) + " key " + std::to_string(k), round * 1000 + k);
    }
    store.setString("last round", "round " + std::to_string(round));
    store.setInt("rounds", round);
  };
  fill(1);
  for (std::int32_t round = 1; round < 1000000; ++round) {
    if (!store.flush()) _exit(1);
    fill(round + 1);
    if (write(ackPipe, &round, sizeof round) != sizeof round) _exit(1);
  }
  _exit(0);
}

// Reads acknowledgements until round `round` has been flushed; false if the child died first.
bool waitForFlushedRound(int ackPipe, std::int32_t round) {
  std::int32_t acked = 0;
  while (acked < round) {
    if (read(ackPipe, &acked, sizeof acked) != sizeof acked) return false;
  }
  return true;
}

TEST_F(SettingsStoreFile, aWriterKilledMidBurstLeavesAnIntactStoreWithEveryFlushedRound) {
  for (const std::int32_t killAfter : {1, 4, 12, 30}) {
    SCOPED_TRACE("killed after round " + std::to_string(killAfter));
    fs::remove_all(folder_);
    fs::create_directories(file().parent_path());
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      writeRoundsUntilKilled(file(), pipeEnds[1]);
    }
    close(pipeEnds[1]);
    const bool flushed = waitForFlushedRound(pipeEnds[0], killAfter);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    ASSERT_TRUE(flushed) << "the writer stopped before flushing round " << killAfter;
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(RawDatabase(file()).firstCell("PRAGMA integrity_check"), "ok");
    const SettingsStore store = open();
    const std::int32_t rounds = store.getInt("rounds");
    EXPECT_GE(rounds, killAfter);
    EXPECT_EQ(store.getString("last round"), "round " + std::to_string(rounds));
    // Every round up to the last committed one is whole; nothing of a later round got in.
    for (std::int32_t round = 1; round <= rounds + 1; ++round) {
      for (int k = 0; k < kKeysPerRound; ++k) {
        const std::string key = "round " + std::to_string(round) + " key " + std::to_string(k);
        if (round <= rounds) {
          ASSERT_EQ(store.getInt(key), round * 1000 + k) << key;
        } else {
          ASSERT_FALSE(store.hasKey(key)) << key;
        }
      }
    }
    EXPECT_TRUE(log_.empty());
  }
}

}  // namespace
}  // namespace lawh
