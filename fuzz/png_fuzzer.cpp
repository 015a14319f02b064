// The PNG reader: any bytes are an image or an error.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/png_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)lawh::decodePng(std::span<const std::uint8_t>(data, size));
  return 0;
}
