// The WAV decoder: any bytes are a clip or an error.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/wav_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  (void)lawh::decodeWav(std::span<const std::uint8_t>(data, size), "fuzz", &error);
  return 0;
}
