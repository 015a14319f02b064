#pragma once

// Replacing a file whole, so that readers and a crash see either the old file or the new one.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace lawh {

// Outcomes carry their error as text instead of throwing: `error` is empty on success.
struct FileStatus {
  std::string error;
  int errorNumber = 0;  // the errno of the failed call, 0 when the failure was not a system call's
  bool ok() const { return error.empty(); }
  // The disk or the user's quota is full, or the file would be larger than the process may write.
  bool outOfSpace() const;
};

// Replaces `file` with `bytes`: the bytes go to a hidden temporary file in the same folder (created with
// mode 0600, then given `mode`), are flushed to the disk, and the temporary file is renamed over
// `file`. On failure the old file is untouched and the temporary file is removed. The folder must exist.
FileStatus writeFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                               mode_t mode = 0644);

// True for the names writeFileAtomically gives its temporary files: "." + name + "." + six letters or digits.
bool isAtomicWriteTemporary(const std::filesystem::path& file);
// Removes, in `folder` and every folder under it, the temporary files that writers killed mid-write left
// behind. Call it before anything writes there. Returns how many were removed.
int removeStaleTemporaries(const std::filesystem::path& folder);

}  // namespace lawh
