#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lawh {
namespace fs = std::filesystem;

namespace {

std::string systemError(const std::string& what, const fs::path& file) {
  return what + " " + file.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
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
  hiddenName += ".XXXXXX";
  std::string temporary = (folder / hiddenName).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return {systemError("cannot create a temporary file for", file)};
  auto fail = [&](const std::string& what) {
    FileStatus status{systemError(what, file)};
    ::unlink(temporary.c_str());
    return status;
  };
  const bool written = writeAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  if (!written) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return fail("cannot write");
  }
  if (::close(fd) != 0) return fail("cannot write");
  if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("cannot replace");
  syncFolder(folder);
  return {};
}

}  // namespace lawh
