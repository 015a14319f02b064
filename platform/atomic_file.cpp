/*
 * Replaces a file by filling a temporary file beside it, flushing that and renaming it into place.
 * Failures travel in errno until they become a FileStatus, so cleanup calls must not disturb it
 * first. The sweep recognises temporaries by the name pattern the writer builds, so the two must
 * change together.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace lawh {
namespace fs = std::filesystem;

namespace {

FileStatus systemError(const std::string& what, const fs::path& file) {
  return {what + " " + file.string() + ": " + std::strerror(errno), errno};
}

constexpr std::size_t kRandomLetters = 6;

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // A signal that arrives before any byte is written only repeats the call. A short write moves
    // the span on: 4 of 10 bytes written leaves 6 for the next turn.
    if (written < 0 && errno == EINTR) continue;
    // A zero result sets no errno, so one is supplied for the error text.
    if (written == 0) errno = EIO;
    if (written <= 0) return false;
    bytes = bytes.subspan(std::size_t(written));
  }
  return true;
}

// Makes the rename itself durable; a failure here leaves a complete file either way, so it is not reported.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileStatus writeFileAtomically(const fs::path& file, std::span<const std::uint8_t> bytes, mode_t mode) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  // Hidden, unique and in the same folder, so the rename cannot cross file systems.
  std::string hiddenName(1, '.');
  hiddenName += file.filename().string();
  hiddenName += '.';
  hiddenName.append(kRandomLetters, 'X');
  std::string temporary = (folder / hiddenName).string();
  // mkostemp overwrites the X's in this string, which then holds the real name that unlink and
  // rename need.
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return systemError("cannot create a temporary file for", file);
  auto fail = [&](const std::string& what) {
    // Built before unlink, which may change errno.
    FileStatus status = systemError(what, file);
    ::unlink(temporary.c_str());
    return status;
  };
  // The flush must succeed before the rename, or a crash could leave the final name on incomplete
  // data.
  const bool written = writeAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  if (!written) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return fail("cannot write");
  }
  // close can still report a late write error, so the rename waits for it.
  if (::close(fd) != 0) return fail("cannot write");
  if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("cannot replace");
  syncFolder(folder);
  return {};
}

bool FileStatus::outOfSpace() const {
  return errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EFBIG;
}

bool isAtomicWriteTemporary(const fs::path& file) {
  // The shortest match has 9 characters: ".a.Xy12Zq" passes, "..Xy12Zq" does not.
  const std::string name = file.filename().string();
  // "." + at least one letter of the name + "." + the random letters
  if (name.size() < 3 + kRandomLetters || name[0] != '.' || name[name.size() - kRandomLetters - 1] != '.') {
    return false;
  }
  return std::all_of(name.end() - kRandomLetters, name.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; });
}

int removeStaleTemporaries(const fs::path& folder) {
  int removed = 0;
  std::error_code error;
  // increment resets the error, so a file that cannot be removed is passed over, while a failure
  // to walk on ends the sweep.
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && isAtomicWriteTemporary(it->path()) && fs::remove(it->path(), error)) {
      ++removed;
    }
  }
  return removed;
}

}  // namespace lawh
