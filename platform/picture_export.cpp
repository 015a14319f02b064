/*
 * Copies a picture by reading it whole into memory, then trying numbered names until one can be
 * created exclusively, and writing and syncing the bytes there. The source is opened before the
 * folder is made, so an unreadable picture creates no folder.
 */
#include "platform/picture_export.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace lawh {

namespace {

constexpr int kMostCopies = 999;

std::filesystem::path numbered(const std::filesystem::path& folder, const std::filesystem::path& name,
                               int n) {
  // The first try is the plain name; for "cat.png", n = 2 gives "cat (2).png".
  if (n == 1) return folder / name;
  return folder / (name.stem().string() + " (" + std::to_string(n) + ")" + name.extension().string());
}

bool writeAll(int fd, const std::vector<char>& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal can interrupt a write before any byte is taken; that is retried, and a short write
    // continues from `done`.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  // Syncing brings out delayed disk errors while the copy can still be reported as failed.
  return ::fsync(fd) == 0;
}

}  // namespace

PictureExport exportPicture(const std::filesystem::path& picture, const std::filesystem::path& folder,
                            const std::string& name) {
  std::ifstream in(picture, std::ios::binary);
  if (!in) return {{}, "cannot read " + picture.filename().string()};
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return {{}, "cannot make " + folder.string() + ": " + error.message()};
  for (int n = 1; n <= kMostCopies; ++n) {
    const std::filesystem::path file = numbered(folder, name, n);
    // O_EXCL: the file is made here or the name is taken, never replaced, even by a race.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Only a taken name moves on to the next number; another error, such as a missing permission,
    // ends the export.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return {{}, "cannot write in " + folder.string() + ": " + std::strerror(errno)};
    const bool written = writeAll(fd, bytes);
    const int writeErrno = errno;
    // close() stands first in the condition so that the descriptor is released even when the write
    // failed. Removing the file is then right because this call created it.
    if (::close(fd) != 0 || !written) {
      std::filesystem::remove(file, error);
      return {{}, "cannot write " + file.string() + ": " + std::strerror(writeErrno)};
    }
    return {file, {}};
  }
  return {{}, "too many copies of " + name + " in " + folder.string()};
}

}  // namespace lawh
