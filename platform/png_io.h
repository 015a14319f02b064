#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/image.h"

namespace lawh {

// Outcomes carry their error as text instead of throwing: `error` is empty on success.
struct FileStatus {
  std::string error;
  bool ok() const { return error.empty(); }
};

struct EncodedPng {
  std::vector<std::uint8_t> bytes;
  std::string error;
  bool ok() const { return error.empty(); }
};

struct DecodedPng {
  Image image;  // RGBA, straight alpha
  std::string error;
  bool ok() const { return error.empty(); }
};

// Encodes an RGB or RGBA image as an 8-bit RGB PNG (colour type 2); alpha is discarded.
EncodedPng encodePng(const Image& image);

// Decodes any PNG (palette, grey, 16-bit, interlaced...) into 8-bit RGBA.
DecodedPng decodePng(std::span<const std::uint8_t> bytes);
DecodedPng readPng(const std::filesystem::path& file);

// Replaces `file` with `bytes` so that readers see either the old file or the whole new one: the bytes go to
// a temporary file in the same folder, are flushed to the disk, and the temporary file is renamed over
// `file`. On failure the old file is untouched and the temporary file is removed. The folder must exist.
FileStatus writeFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

// encodePng then writeFileAtomically.
FileStatus writePng(const Image& image, const std::filesystem::path& file);

}  // namespace lawh
