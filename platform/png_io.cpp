/*
 * Converts between Image and PNG bytes with libpng's simplified API, and adds file reading and
 * writing on top. Failures travel as text in the returned struct's error. Files are read whole
 * before decoding, and an image is fully encoded before its file is touched, so a failed encoding
 * leaves an existing file as it was.
 */
#include "platform/png_io.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace lawh {
namespace fs = std::filesystem;

namespace {

// Takes the reason from errno, so call it right after the failing operation, before another call
// can change it.
std::string systemError(const std::string& what, const fs::path& file) {
  return what + " " + file.string() + ": " + std::strerror(errno);
}

// libpng gets only a pointer to the pixels and trusts the stated size, so a short buffer would be
// read past its end. A 2 x 2 RGB image must have exactly 12 bytes. The cast to size_t comes first
// so the product is not computed in int.
bool isWellFormed(const Image& image) {
  return !image.empty() && (image.channels == 3 || image.channels == 4) &&
         image.pixels.size() == std::size_t(image.width) * image.height * image.channels;
}

// The PNG is written from RGB rows; RGBA input loses its alpha here.
std::vector<std::uint8_t> rgbPixels(const Image& image) {
  if (image.channels == 3) return image.pixels;
  std::vector<std::uint8_t> rgb(std::size_t(image.width) * image.height * 3);
  for (std::size_t src = 0, dst = 0; dst < rgb.size(); src += 4, dst += 3) {
    rgb[dst] = image.pixels[src];
    rgb[dst + 1] = image.pixels[src + 1];
    rgb[dst + 2] = image.pixels[src + 2];
  }
  return rgb;
}

}  // namespace

EncodedPng encodePng(const Image& image, PngAlpha alpha) {
  if (!isWellFormed(image))
    return {{}, "cannot encode PNG: the image is empty or its pixel buffer is malformed"};
  const bool withAlpha = alpha == PngAlpha::Keep && image.channels == 4;
  // Despite its name this holds four channels per pixel when alpha is kept; it must match
  // `png.format` below.
  const std::vector<std::uint8_t> rgb = withAlpha ? image.pixels : rgbPixels(image);
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(image.width);
  png.height = png_uint_32(image.height);
  png.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  EncodedPng result;
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  // The bound is generous, so one pass normally suffices; libpng reports the needed size otherwise.
  for (int attempt = 0; attempt < 2; ++attempt) {
    result.bytes.resize(size);
    png_alloc_size_t written = size;
    // The row stride of 0 means rows packed without padding, which is the layout isWellFormed()
    // checked. `written` goes in as the buffer's capacity and comes back as the size used or
    // needed.
    if (png_image_write_to_memory(&png, result.bytes.data(), &written, 0, rgb.data(), 0, nullptr)) {
      result.bytes.resize(written);
      png_image_free(&png);
      return result;
    }
    // A failure that did not ask for more room has another cause, and a larger buffer would not
    // help.
    if (written <= size) break;
    size = written;
  }
  result.error = std::string("cannot encode PNG: ") + png.message;
  result.bytes.clear();
  png_image_free(&png);
  return result;
}

DecodedPng decodePng(std::span<const std::uint8_t> bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  DecodedPng result;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    result.error = std::string("cannot decode PNG: ") + png.message;
    return result;
  }
  // Set after the header is read, because that call fills in the file's own format. Asking for
  // RGBA makes libpng convert, and the four-channel buffer below depends on it.
  png.format = PNG_FORMAT_RGBA;
  Image image(int(png.width), int(png.height), 4);
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    result.error = std::string("cannot decode PNG: ") + png.message;
    png_image_free(&png);
    return result;
  }
  result.image = std::move(image);
  return result;
}

DecodedPng readPng(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {{}, systemError("cannot open", file)};
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return {{}, systemError("cannot read", file)};
  DecodedPng result = decodePng(bytes);
  // decodePng() sees only bytes, so the file is named here.
  if (!result.ok()) result.error += " (" + file.string() + ")";
  return result;
}

FileStatus writePng(const Image& image, const fs::path& file, PngAlpha alpha) {
  const EncodedPng png = encodePng(image, alpha);
  if (!png.ok()) return {png.error};
  return writeFileAtomically(file, png.bytes);
}

}  // namespace lawh
