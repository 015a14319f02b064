/*
 * Exercises the atomic file writer and the removal of its leftovers against real files, in the
 * temporary folder that the fixture holds. A test writes through writeFileAtomically and then
 * inspects the folder with the fixture's helpers, so the file's content, its mode and any stray
 * neighbour all count towards the result. Two tests change state of the whole process, the umask
 * and the file size limit, and put it back before they check what the write did.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace lawh {
namespace {
namespace fs = std::filesystem;

std::vector<std::uint8_t> bytesOf(std::string_view text) {
  return {text.begin(), text.end()};
}

class AtomicFile : public testing::Test {
 protected:
  static std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<fs::path> filesInFolder() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder_)) files.push_back(entry.path().filename());
    // Directory iteration has no defined order, so the names are sorted to make comparison with a
    // fixed list reliable.
    std::sort(files.begin(), files.end());
    return files;
  }
  static mode_t modeOf(const fs::path& file) {
    struct stat info {};
    // A failed stat gives 0, which differs from both modes the tests expect, so a missing file
    // fails the comparison.
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
  }

  TempFolder temp_{"atomic_file"};
  const fs::path folder_ = temp_.path();
};

TEST_F(AtomicFile, ReplacesAnEarlierFileAndLeavesNoTemporaryFile) {
  const fs::path file = folder_ / "Lvl_3.png";
  ASSERT_TRUE(writeFileAtomically(file, bytesOf("first")).ok());
  ASSERT_TRUE(writeFileAtomically(file, bytesOf("second")).ok());

  EXPECT_EQ(readText(file), "second");
  EXPECT_EQ(filesInFolder(), std::vector<fs::path>{"Lvl_3.png"});
}

TEST_F(AtomicFile, GivesTheFileTheModeAskedForWhateverTheUmask) {
  // With a mask of 0 the kernel clears no permission bits, so the modes seen below come from the
  // writer alone. The results are held in bools because an ASSERT that returned early would leave
  // the mask at 0 for later tests.
  const mode_t oldMask = ::umask(0);
  const bool picture = writeFileAtomically(folder_ / "picture.png", bytesOf("p")).ok();
  const bool secret = writeFileAtomically(folder_ / "secret.json", bytesOf("s"), 0600).ok();
  ::umask(oldMask);

  ASSERT_TRUE(picture && secret);
  EXPECT_EQ(modeOf(folder_ / "picture.png"), 0644u);
  EXPECT_EQ(modeOf(folder_ / "secret.json"), 0600u);
}

TEST_F(AtomicFile, ReportsAMissingFolder) {
  const FileStatus status = writeFileAtomically(folder_ / "absent" / "Lvl_1.png", bytesOf("x"));

  EXPECT_FALSE(status.ok());
  EXPECT_FALSE(status.outOfSpace());
  EXPECT_NE(status.error.find("Lvl_1.png"), std::string::npos) << status.error;
}

// A disk that fills up halfway through the write, simulated with a file size limit.
TEST_F(AtomicFile, KeepsTheOldFileWhenTheDiskFillsUpDuringTheWrite) {
  const fs::path file = folder_ / "Lvl_2.png";
  ASSERT_TRUE(writeFileAtomically(file, bytesOf("old picture")).ok());
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
  // again afterwards.
  small.rlim_cur = 4096;
  // Passing the limit raises SIGXFSZ, which ends the process by default. When it is ignored, the
  // write call fails with an error instead.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

  // 65536 bytes against a limit of 4096: the write can begin but cannot finish.
  const FileStatus status = writeFileAtomically(file, std::vector<std::uint8_t>(64 * 1024, 7));

  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(status.ok());
  EXPECT_TRUE(status.outOfSpace()) << status.error;
  EXPECT_EQ(readText(file), "old picture");
  EXPECT_EQ(filesInFolder(), std::vector<fs::path>{"Lvl_2.png"});
}

TEST_F(AtomicFile, RemovesTheTemporaryFilesOfKilledWritesAndNothingElse) {
  fs::create_directories(folder_ / "Letters");
  // Each kept name misses part of the pattern: ".Lvl_5.png.abc" has a suffix of three characters
  // instead of six, and "Lvl_5.png.Ab12Cd" has no leading dot.
  const std::vector<fs::path> kept = {"Lvl_5.png", ".hidden", ".Lvl_5.png.bak", ".Lvl_5.png.abc",
                                      "Lvl_5.png.Ab12Cd"};
  const std::vector<fs::path> leftovers = {".Lvl_5.png.Ab12Cd", ".Lvl_6.png.000000"};
  for (const auto& name : kept) std::ofstream(folder_ / "Letters" / name) << "keep";
  for (const auto& name : leftovers) std::ofstream(folder_ / "Letters" / name) << "half a pic";
  fs::create_directories(folder_ / "Letters" / ".folder.Ab12Cd");

  // The files lie in "Letters" but the parent is passed, so the search must descend. The folder
  // with a matching name is not counted, which leaves 2.
  EXPECT_EQ(removeStaleTemporaries(folder_), 2);

  for (const auto& name : kept) EXPECT_TRUE(fs::exists(folder_ / "Letters" / name)) << name;
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(folder_ / "Letters" / name)) << name;
  EXPECT_TRUE(fs::is_directory(folder_ / "Letters" / ".folder.Ab12Cd"));
  EXPECT_EQ(removeStaleTemporaries(folder_ / "absent"), 0);
}

}  // namespace
}  // namespace lawh
