/*
 * Checks a typed key-value store that answers from memory and commits to an SQLite file in
 * batches. Tests with a file use a folder of their own; they write through one store and then look
 * at the file through a second store or a raw connection, which can see only what was committed.
 * Commits come from flush(), from enough ticks of frame time, or from the store's destruction.
 * Later tests put foreign, damaged, read-only or refusing files in its place and expect it to go
 * on working with one log line per trouble, and one kills a writing process.
 */
#include "engine/settings_store.h"

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lawh {
namespace {

namespace fs = std::filesystem;

// Runs SQL on the store's file through a connection of its own, as another process would see it.
class RawDatabase {
 public:
  // SQLite creates a file that does not exist, so this can also make databases that the store
  // never wrote.
  explicit RawDatabase(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawDatabase() { sqlite3_close(db_); }
  // A copy would close the same connection a second time.
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  void exec(const std::string& sql) {
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
  }
  // Gives an empty string if the query yields no row or fails, and "NULL" for a null value, so the
  // expected texts below cannot be met by a query that found nothing.
  std::string firstCell(const std::string& sql) {
    std::string cell;
    sqlite3_exec(
        db_, sql.c_str(),
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
          // A nonzero return makes sqlite3_exec stop and report an abort, so its result says
          // nothing useful here.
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
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    folder_ = fs::temp_directory_path() / ("lawh_settings_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Each call opens a new store on the same file, and all of them log into the one list. The
  // callback holds the fixture, so no store may outlive it.
  SettingsStore open() {
    return SettingsStore::open(file(), [this](std::string_view line) { log_.emplace_back(line); });
  }
  // SetUp creates neither this folder nor the one above it; opening a store has to do that.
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
  // The text looks like a number on purpose: reading it as an int must give 0 and not 12, since
  // nothing is converted between types.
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
  // Empty rather than "2", so the old string is gone and not merely hidden behind the int.
  EXPECT_EQ(store.getString("gender"), "");
}

TEST(SettingsStore, keepsKeysThatDifferOnlyByATrailingSpaceApart) {
  SettingsStore store = SettingsStore::inMemory();
  // The keys differ in a single space before the 0. If spaces were dropped, the second write would
  // replace the first and both reads would give 99.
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
  // Values that suffer easily on the way through a file: a negative zero, a sum with rounding in
  // its last bits, the smallest and the largest float, and infinity.
  const std::vector<float> floats = {0.01f,
                                     -0.0f,
                                     0.1f + 0.02f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::infinity()};
  // The embedded null needs its length of 10 spelled out, as the string would otherwise end after
  // "nul". It shows that strings are stored by length and not up to the first null.
  const std::vector<std::string> strings = {
      "", "True", "رائع أحسنت", "say \"hi\"\n\t\\", std::string("nul\0inside", 10), std::string(10000, 'x')};
  {
    SettingsStore store = open();
    for (std::size_t i = 0; i < ints.size(); ++i) store.setInt("int " + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) store.setFloat("float " + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < strings.size(); ++i)
      store.setString("string " + std::to_string(i), strings[i]);
    // Kept out of the list because a NaN is not equal to itself, so the comparison in the loop
    // below would fail even for a perfect copy.
    store.setFloat("not a number", std::numeric_limits<float>::quiet_NaN());
    store.setString("مفتاح", "قيمة");
  }  // destruction commits

  const SettingsStore store = open();
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.getInt("int " + std::to_string(i)), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i) {
    const float read = store.getFloat("float " + std::to_string(i));
    EXPECT_EQ(read, floats[i]) << "float " << i;
    // Needed besides the comparison above, which takes -0.0f and 0.0f as equal.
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
  // A second store on the same file has no share in the first one's memory, so it finds the key
  // only after a commit.
  EXPECT_FALSE(open().hasKey("SelectedLevel"));

  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(store.hasPendingWrites());
  EXPECT_EQ(open().getInt("SelectedLevel"), 4);
}

TEST_F(SettingsStoreFile, commitsOnItsOwnOnceTheIntervalOfFrameTimeHasPassed) {
  SettingsStore store = open();
  store.setInt("PaintSelected", 2);
  const float frame = 1.0f / 60.0f;
  // Rounded instead of cut off, since a product that came out just under a whole number would lose
  // a frame.
  const int framesPerInterval = static_cast<int>(std::lround(SettingsStore::kCommitInterval * 60.0f));

  // One tick short of the interval, so nothing may have been committed yet.
  for (int i = 0; i < framesPerInterval - 1; ++i) store.tick(frame);
  EXPECT_FALSE(open().hasKey("PaintSelected"));

  store.tick(frame);
  // The extra tick allows for rounding: 1/60 is not exact as a float, and the added-up ticks may
  // end a hair below the interval.
  store.tick(frame);
  EXPECT_EQ(open().getInt("PaintSelected"), 2);
}

TEST_F(SettingsStoreFile, keepsDeletionsAcrossAReopen) {
  {
    SettingsStore store = open();
    store.setInt("user_login", 1);
    store.setString("first_name", "سارة");
    store.setFloat("Is Student", 1.0f);
    // Puts the rows into the file first, so the deletion after it has to remove something stored
    // and not just cancel a pending write. The deletion itself is left to the commit at the end of
    // the block.
    store.flush();
    store.deleteKey("user_login");
  }
  {
    SettingsStore store = open();
    EXPECT_FALSE(store.hasKey("user_login"));
    EXPECT_EQ(store.getString("first_name"), "سارة");
    // Order within a batch counts: the delete-all covers the rows already in the file, while the
    // key set after it has to survive.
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
  // With an ordinary file of that name in the way, the store's folder cannot be made.
  std::ofstream(folder_ / "data") << "a file where the folder should be";

  SettingsStore store = open();
  store.setInt("SelectedLevel", 3);

  EXPECT_EQ(store.getInt("SelectedLevel"), 3);
  EXPECT_FALSE(store.persistent());
  EXPECT_FALSE(store.flush());
  // Opening and flushing both failed to reach a file, yet only one line was logged.
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("in memory"), std::string::npos) << log_[0];
}

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // The empty braces are the end-of-stream iterator, so the whole file is read, null bytes
  // included.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The files beside the store whose names start with the store's name and `tag`.
std::vector<fs::path> setAside(const fs::path& store, const std::string& tag) {
  std::vector<fs::path> found;
  // For example "settings.db.damaged-", followed by whatever the store adds to keep copies apart.
  const std::string prefix = store.filename().string() + "." + tag + "-";
  for (const auto& entry : fs::directory_iterator(store.parent_path())) {
    const std::string name = entry.path().filename().string();
    // Leaves out SQLite's own side files, which would otherwise count as further copies beside the
    // database they belong to.
    if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// Something in the store's place that is not a store; `check` says whether the set-aside copy is it.
struct Intruder {
  // Shown through SCOPED_TRACE, so a failure inside the shared loop says which case it was.
  const char* name;
  std::function<void(const fs::path&)> make;
  std::function<bool(const fs::path&)> isKept;
};

TEST_F(SettingsStoreFile, setsAsideWhatIsNotAStoreAndGoesOnSavingInAFreshOne) {
  const std::string garbage(4096, '#');
  // The cases range from bytes that are no database, through valid databases with the wrong
  // tables, to things that are no regular file. The FIFO matters because opening one to read can
  // block until a writer appears. The raw databases are temporaries, closed at the end of their
  // statement and so before the store opens the file.
  const Intruder intruders[] = {
      {"garbage", [&](const fs::path& f) { std::ofstream(f, std::ios::binary) << garbage; },
       [&](const fs::path& kept) { return readBytes(kept) == garbage; }},
      {"another program's database",
       [](const fs::path& f) { RawDatabase(f).exec("CREATE TABLE photos (id INTEGER, path TEXT)"); },
       [](const fs::path& kept) {
         // A table that had been lost would give an empty string, not "0".
         return RawDatabase(kept).firstCell("SELECT count(*) FROM photos") == "0";
       }},
      {"a table of that name with other columns",
       [](const fs::path& f) { RawDatabase(f).exec("CREATE TABLE settings (name TEXT, colour TEXT)"); },
       [](const fs::path& kept) {
         // The foreign table has two columns, so "2" means that the store did not reshape it.
         return RawDatabase(kept).firstCell("SELECT count(*) FROM pragma_table_info('settings')") == "2";
       }},
      {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); },
       [](const fs::path& kept) { return fs::is_directory(kept / "inside"); }},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
       [](const fs::path& kept) { return fs::is_fifo(kept); }},
  };
  for (const Intruder& intruder : intruders) {
    SCOPED_TRACE(intruder.name);
    // Each case begins with an empty folder, or copies set aside by the one before would be
    // counted too.
    fs::remove_all(folder_);
    log_.clear();
    fs::create_directories(file().parent_path());
    intruder.make(file());
    {
      SettingsStore store = open();
      EXPECT_TRUE(store.persistent());
      store.setInt("Letter_5_Completed", 2);
      EXPECT_TRUE(store.flush());
    }
    // Opens the fresh store again before the log is counted, so the single line also proves that
    // the second open had nothing to complain about.
    EXPECT_EQ(open().getInt("Letter_5_Completed"), 2);
    ASSERT_EQ(log_.size(), 1u);
    const std::vector<fs::path> kept = setAside(file(), "unreadable");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(intruder.isKept(kept[0]));
    EXPECT_NE(log_[0].find(kept[0].string()), std::string::npos) << log_[0];
  }
}

constexpr int kManyKeys = 400;
std::string manyKey(int i) {
  // Starting at 1000 gives each key the same length, from "key 1000" to "key 1399".
  return "key " + std::to_string(1000 + i);
}
std::string manyValue(int i) {
  // Differs for each key: 27 gives sixty times "b" and then "27". A row recovered under the wrong
  // key would therefore be noticed. At over 60 bytes each, 400 values also spread the table over
  // several pages, which the damage below relies on.
  return std::string(60, char('a' + i % 26)) + std::to_string(i);
}

// Damage done to a store of kManyKeys keys, and how many of them must still be found afterwards.
struct Damage {
  const char* name;
  std::function<void(const fs::path&)> apply;
  // A range, because how many rows share a damaged page is up to SQLite. An upper bound of
  // kManyKeys - 1 demands that the damage really cost something.
  int fewestRecovered, mostRecovered;
};

TEST_F(SettingsStoreFile, recoversWhatCanBeReadOfADamagedStoreIntoAFreshOne) {
  const Damage damages[] = {
      {"cut in the middle of a page",
       [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 4096 - 1000); }, 100, kManyKeys - 1},
      {"a page in the middle overwritten",
       [](const fs::path& f) {
         // Opened for reading as well as writing, since opening for output alone would empty the
         // file.
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         // Skips five pages of 4096 bytes, so bytes 20480 to 24575 are overwritten and the pages
         // on both sides stay whole.
         io.seekp(4096 * 5);
         io << std::string(4096, '\x5a');
       },
       100, kManyKeys - 1},
      {"cut to its first page", [](const fs::path& f) { fs::resize_file(f, 4096); }, 0, 0},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    fs::remove_all(folder_);
    log_.clear();
    {
      SettingsStore store = open();
      for (int i = 0; i < kManyKeys; ++i) store.setString(manyKey(i), manyValue(i));
    }
    // Read after the block above has closed the store, whose end commits all the keys.
    const std::string before = readBytes(file());
    damage.apply(file());
    const std::string damaged = readBytes(file());
    // Makes sure that the damage took effect; otherwise a plain reopen would be tested.
    ASSERT_NE(damaged, before);
    {
      SettingsStore store = open();
      EXPECT_TRUE(store.persistent());
      int recovered = 0;
      for (int i = 0; i < kManyKeys; ++i) {
        // A lost key is acceptable here and only counted, but a key that is found must carry its
        // exact value.
        if (!store.hasKey(manyKey(i))) continue;
        ++recovered;
        ASSERT_EQ(store.getString(manyKey(i)), manyValue(i)) << manyKey(i);
      }
      EXPECT_GE(recovered, damage.fewestRecovered);
      EXPECT_LE(recovered, damage.mostRecovered);
      store.setInt("after", 1);
    }
    // SQLite answers with the single row "ok" if it finds no fault in the file.
    EXPECT_EQ(RawDatabase(file()).firstCell("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(open().getInt("after"), 1);
    ASSERT_EQ(log_.size(), 1u);  // the second open finds nothing to mend
    EXPECT_NE(log_[0].find("damaged"), std::string::npos) << log_[0];
    const std::vector<fs::path> kept = setAside(file(), "damaged");
    ASSERT_EQ(kept.size(), 1u);
    // Byte for byte the damaged file, so the recovery read from it without changing it.
    EXPECT_EQ(readBytes(kept[0]), damaged);
  }
}

// Runs `check` in a child process that may not write the store's folder (as "nobody" when the tests run as
// root, since root writes anywhere); the child exits 0 when every check held.
void expectInAReadOnlyFolder(const fs::path& folder, const std::function<bool()>& check) {
  // The statement runs in a child process, so the rights it gives up and the changes it makes in
  // memory do not reach the parent. Changes to the folder's permissions do, as they are on disk.
  EXPECT_EXIT(
      {
        if (geteuid() == 0) {
          // The group goes first: once the user is no longer root, the process may not change its
          // group. Exit code 3 sets a failed switch apart from a failed check, which gives 1.
          if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        } else {
          fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        }
        _exit(check() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(SettingsStoreFile, loadsAReadOnlyFolderAndSaysOnceThatProgressCannotBeSaved) {
  {
    SettingsStore store = open();
    store.setInt("Letter_5_Completed", 2);
    store.setString("user_name", "Maryam");
  }
  fs::permissions(folder_, fs::perms::all, fs::perm_options::add);  // "nobody" must reach the folder
  fs::permissions(folder_ / "data", fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  expectInAReadOnlyFolder(file().parent_path(), [this] {
    SettingsStore store = open();
    store.setInt("Letter_6_Completed", 1);
    // Stored values are readable, the new one is held in memory, and the flush fails. The log is
    // counted last, after the open and the flush, so it shows that the two together gave just one
    // line.
    const bool ok = store.getInt("Letter_5_Completed") == 2 && store.getString("user_name") == "Maryam" &&
                    store.getInt("Letter_6_Completed") == 1 && !store.flush() && !store.persistent() &&
                    log_.size() == 1 && log_[0].find("cannot be saved") != std::string::npos;
    // The parent sees only the child's exit code, so the reason for a failure has to be printed
    // here.
    if (!ok) std::cerr << (log_.empty() ? "no log line" : log_[0]) << "\n";
    return ok;
  });
  // Undoes the restriction made by the child, which would otherwise keep TearDown from removing
  // the files.
  fs::permissions(file().parent_path(), fs::perms::owner_all);
  EXPECT_EQ(open().getInt("Letter_5_Completed"), 2);
  // A store that merely cannot be written is neither unreadable nor damaged, so it must still be
  // in its place.
  EXPECT_TRUE(setAside(file(), "unreadable").empty());
  EXPECT_TRUE(setAside(file(), "damaged").empty());
}

TEST_F(SettingsStoreFile, ignoresStoredRowsThatDoNotFitTheirKind) {
  // The temporary store ends with this statement and commits, so the table exists when the raw
  // connection inserts into it.
  open().setInt("good", 1);
  {
    RawDatabase raw(file());
    // Each row contradicts its own kind: text for an int, a blob for a string, and 4294967296,
    // which is 2 to the power of 32 and would turn into 0 if it were cut to 32 bits.
    raw.exec(
        "INSERT INTO settings VALUES ('text as int', 'int', 'x'), ('too big', 'int', 4294967296),"
        " ('blob as string', 'string', x'00ff')");
  }
  const SettingsStore store = open();
  EXPECT_EQ(store.getInt("good"), 1);
  EXPECT_FALSE(store.hasKey("text as int"));
  EXPECT_FALSE(store.hasKey("too big"));
  EXPECT_FALSE(store.hasKey("blob as string"));
  // One line covers all three rows.
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(SettingsStoreFile, keepsAFailedCommitPendingAndSavesItAtTheNextFlush) {
  SettingsStore store = open();
  RawDatabase raw(file());
  // Makes each insert fail while the file itself stays sound and readable. The table has to exist
  // for this, so the store is opened first.
  raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'disk full'); END");

  store.setInt("NumLetter_3_Completed", 2);
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  EXPECT_TRUE(store.hasPendingWrites());
  EXPECT_EQ(store.getInt("NumLetter_3_Completed"), 2);
  EXPECT_EQ(log_.size(), 1u);  // one line for the failure, not one per retry

  raw.exec("DROP TRIGGER refuse");
  // No value was set again, so what this writes can only be the one kept from the failed attempts.
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(open().getInt("NumLetter_3_Completed"), 2);
}

TEST_F(SettingsStoreFile, tellsItsObserverAfterEachCommitThatReachedTheFileAndOnlyThen) {
  SettingsStore store = open();
  std::vector<std::int32_t> storedWhenTold;  // what a fresh reader found in the file at each call
  // Opens a fresh store inside the callback, so the list records what was in the file at that
  // moment and not what the observed store held in memory.
  store.onCommit([&] { storedWhenTold.push_back(open().getInt("Letter_5_Completed")); });

  EXPECT_TRUE(store.flush());  // nothing pending: nothing written
  store.setInt("Letter_5_Completed", 1);
  EXPECT_TRUE(store.flush());
  store.setInt("Letter_5_Completed", 2);
  // 61 ticks and not 60, again to get past the rounding of the added-up frame times.
  for (int i = 0; i < 61; ++i) store.tick(1.0f / 60.0f);  // the store's own commit point

  RawDatabase raw(file());
  raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  store.setInt("Letter_5_Completed", 3);
  EXPECT_FALSE(store.flush());  // failed: the file did not change

  // The flush with nothing to write returned true and the last one returned false, and neither led
  // to a call.
  EXPECT_EQ(storedWhenTold, (std::vector<std::int32_t>{1, 2}));
}

constexpr int kKeysPerRound = 100;

// The child writes rounds of keys, flushing after each round and then telling the parent the round's
// number through `ackPipe`. It fills the next round before it tells, so that the kill that follows the
// message lands in the middle of a commit. It never returns; the parent kills it.
[[noreturn]] void writeRoundsUntilKilled(const fs::path& file, int ackPipe) {
  // Opened in the child itself, since an SQLite connection must not be carried across a fork.
  SettingsStore store = SettingsStore::open(file);
  // A value names its round and key, as in 2 * 1000 + 5 = 2005 for key 5 of round 2. The two
  // summary keys belong to the same batch, so after a kill they must agree with each other and
  // with the rows.
  const auto fill = [&store](std::int32_t round) {
    for (int k = 0; k < kKeysPerRound; ++k) {
      store.setInt("round " + std::to_string(round) + " key " + std::to_string(k), round * 1000 + k);
    }
    store.setString("last round", "round " + std::to_string(round));
    store.setInt("rounds", round);
  };
  fill(1);
  for (std::int32_t round = 1; round < 1000000; ++round) {
    // Leaves through _exit here and below, so that the child never returns into the test framework
    // it was forked from.
    if (!store.flush()) _exit(1);
    fill(round + 1);
    // A write this small goes into a pipe in one piece, so the parent never sees part of a number.
    if (write(ackPipe, &round, sizeof round) != sizeof round) _exit(1);
  }
  _exit(0);
}

// Reads acknowledgements until round `round` has been flushed; false if the child died first.
bool waitForFlushedRound(int ackPipe, std::int32_t round) {
  std::int32_t acked = 0;
  while (acked < round) {
    // Gives 0 bytes once the child is dead, as the last writing end is then closed; this is how an
    // early death is noticed.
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
      // The child only writes, so it closes the reading end.
      close(pipeEnds[0]);
      writeRoundsUntilKilled(file(), pipeEnds[1]);
    }
    // Has to happen before the parent reads: while it held a writing end itself, the read would
    // block forever after the child's death.
    close(pipeEnds[1]);
    const bool flushed = waitForFlushedRound(pipeEnds[0], killAfter);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that none of its writes or locks can interfere when
    // the file is opened below.
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    // Checked only after the child has been collected and the pipe closed, since a failed
    // assertion leaves the test at once.
    ASSERT_TRUE(flushed) << "the writer stopped before flushing round " << killAfter;
    // Confirms that the signal ended the child and that it had not left by itself.
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(RawDatabase(file()).firstCell("PRAGMA integrity_check"), "ok");
    const SettingsStore store = open();
    const std::int32_t rounds = store.getInt("rounds");
    // At least and not exactly, because the child keeps committing between its message and the
    // kill.
    EXPECT_GE(rounds, killAfter);
    EXPECT_EQ(store.getString("last round"), "round " + std::to_string(rounds));
    // Every round up to the last committed one is whole; nothing of a later round got in.
    for (std::int32_t round = 1; round <= rounds + 1; ++round) {
      // With 5 rounds found, all 100 keys of rounds 1 to 5 must hold their values and none of
      // round 6 may exist. Round 6 is the one the child may have been committing when it died.
      for (int k = 0; k < kKeysPerRound; ++k) {
        const std::string key = "round " + std::to_string(round) + " key " + std::to_string(k);
        if (round <= rounds) {
          ASSERT_EQ(store.getInt(key), round * 1000 + k) << key;
        } else {
          ASSERT_FALSE(store.hasKey(key)) << key;
        }
      }
    }
    // Opening after a kill is an ordinary open: nothing was set aside, recovered or reported.
    EXPECT_TRUE(log_.empty());
  }
}

}  // namespace
}  // namespace lawh
