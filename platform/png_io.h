#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/image.h"
#include "platform/atomic_file.h"

namespace lawh {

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

// Saved pictures are opaque RGB (colour type 2); pictures drawn to be drawn over others keep their alpha.
enum class PngAlpha { Drop, Keep };

// Encodes an RGB or RGBA image as an 8-bit RGB PNG, alpha discarded; or, with PngAlpha::Keep and RGBA
// input, as an 8-bit RGBA PNG (colour type 6, straight alpha).
EncodedPng encodePng(const Image& image, PngAlpha alpha = PngAlpha::Drop);

// Decodes any PNG (palette, grey, 16-bit, interlaced...) into 8-bit RGBA.
DecodedPng decodePng(std::span<const std::uint8_t> bytes);
DecodedPng readPng(const std::filesystem::path& file);

// encodePng then writeFileAtomically (mode 0644).
FileStatus writePng(const Image& image, const std::filesystem::path& file, PngAlpha alpha = PngAlpha::Drop);

}  // namespace lawh
