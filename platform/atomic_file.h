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
  bool ok() const { return error.empty(); }
};

// Replaces `file` with `bytes`: the bytes go to a hidden temporary file in the same folder (created with
// mode 0600, then given `mode`), are flushed to the disk, and the temporary file is renamed over
// `file`. On failure the old file is untouched and the temporary file is removed. The folder must exist.
FileStatus writeFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                               mode_t mode = 0644);

}  // namespace lawh
