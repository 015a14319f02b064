/*
 * Turns the bytes of a WAV file into a clip of float samples. The decoder walks the chunks in file
 * order, checks the format chunk when it meets one, and converts the first data chunk with it, so
 * the format has to come first. Failures leave through one helper that returns null and fills the
 * caller's message if there is one. Loading from disk reads the whole file, decodes it and puts
 * the path in front of the reason.
 */
#include "engine/audio/wav_decoder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace lawh {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Starts at the last byte, the most significant one, and shifts the earlier ones in below it: 44
// AC gives 0xAC44 = 44100. `bytes` may be at most 4, and the caller must have checked that they
// are there.
std::uint32_t readLe(const std::uint8_t* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

struct WavFormat {
  std::uint16_t tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;
};

std::optional<WavFormat> parseFormat(std::span<const std::uint8_t> chunk, std::string& why) {
  // The plain fields end at byte 16; the sub-format read further down needs bytes 24 and 25, hence
  // its own check for 26.
  if (chunk.size() < 16) {
    why = "format chunk too short";
    return std::nullopt;
  }
  WavFormat f;
  f.tag = readLe(&chunk[0], 2);
  f.channels = readLe(&chunk[2], 2);
  f.sampleRate = readLe(&chunk[4], 4);
  f.blockAlign = readLe(&chunk[12], 2);
  f.bitsPerSample = readLe(&chunk[14], 2);
  // The extensible header carries the real format in the first two bytes of its sub-format GUID.
  if (f.tag == kFormatExtensible) {
    if (chunk.size() < 26) {
      why = "extensible format chunk too short";
      return std::nullopt;
    }
    f.tag = readLe(&chunk[24], 2);
  }
  const bool pcm = f.tag == kFormatPcm && (f.bitsPerSample == 8 || f.bitsPerSample == 16 ||
                                           f.bitsPerSample == 24 || f.bitsPerSample == 32);
  const bool flt = f.tag == kFormatFloat && f.bitsPerSample == 32;
  if (!pcm && !flt) {
    why = "unsupported sample format " + std::to_string(f.tag) + " with " + std::to_string(f.bitsPerSample) +
          " bits";
    return std::nullopt;
  }
  if (f.channels != 1 && f.channels != 2) {
    why = "unsupported channel count " + std::to_string(f.channels);
    return std::nullopt;
  }
  // A stored rate of 2^31 or more turns negative in the int, so this catches it along with zero.
  if (f.sampleRate <= 0) {
    why = "bad sample rate";
    return std::nullopt;
  }
  // 16-bit stereo must give 2 * 16 / 8 = 4. decodeWav relies on this: the divisor for the frame
  // count is not zero, and samples lie back to back without padding.
  if (f.blockAlign != f.channels * f.bitsPerSample / 8) {
    why = "block size does not match the sample format";
    return std::nullopt;
  }
  return f;
}

float decodeSample(const std::uint8_t* p, const WavFormat& f) {
  if (f.tag == kFormatFloat) {
    const std::uint32_t bits = readLe(p, 4);
    float value;
    // Copies the bit pattern, where a cast would convert the integer's value. Float samples are
    // not clamped.
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  switch (f.bitsPerSample) {
    case 8:  // 8-bit WAV is unsigned, centred on 128
      // 0 gives -1 and 255 gives 127 / 128, just under 1.
      return (int(p[0]) - 128) / 128.0f;
    case 16:
      return std::int16_t(readLe(p, 2)) / 32768.0f;
    case 24: {
      // Moves the 24-bit sign up to bit 31 so that the shift back copies it down: FF FF FF becomes
      // 0xFFFFFF00, then -1.
      const std::int32_t v = std::int32_t(readLe(p, 3) << 8) >> 8;  // sign-extend
      return v / 8388608.0f;
    }
    default:
      return float(std::int32_t(readLe(p, 4)) / 2147483648.0);
  }
}

AudioClipPtr fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return nullptr;
}

}  // namespace

AudioClipPtr decodeWav(std::span<const std::uint8_t> bytes, std::string name, std::string* error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return fail(error, "not a RIFF WAVE file");
  }
  std::optional<WavFormat> format;
  std::size_t at = 12;
  // Room for a whole chunk header keeps the reads in bounds and the subtraction below from
  // wrapping.
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* header = bytes.data() + at;
    const std::size_t declared = readLe(header + 4, 4);
    const std::size_t available = std::min(declared, bytes.size() - at - 8);
    const auto body = bytes.subspan(at + 8, available);
    if (std::memcmp(header, "fmt ", 4) == 0) {
      std::string why;
      format = parseFormat(body, why);
      if (!format) return fail(error, why);
    } else if (std::memcmp(header, "data", 4) == 0) {
      if (!format) return fail(error, "data chunk before format chunk");
      // The division drops a partial last frame: 10 bytes in blocks of 4 give 2 frames.
      const std::size_t frames = body.size() / format->blockAlign;
      const int sampleBytes = format->bitsPerSample / 8;
      std::vector<float> samples(frames * format->channels);
      for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = decodeSample(body.data() + i * sampleBytes, *format);
      }
      return std::make_shared<const AudioClip>(std::move(name), format->sampleRate, format->channels,
                                               std::move(samples));
    }
    // Steps by the declared size, not the clamped one, so a chunk that claims to run past the end
    // stops the loop. A chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + declared + (declared & 1);  // chunks are padded to an even size
  }
  return fail(error, format ? "no data chunk" : "no format chunk");
}

AudioClipPtr loadWavFile(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(error, "cannot open " + path.string());
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string why;
  // Collects the reason locally so the path can go in front of it, even when the caller passed no
  // `error`.
  AudioClipPtr clip = decodeWav(bytes, path.stem().string(), &why);
  if (!clip) return fail(error, path.string() + ": " + why);
  return clip;
}

}  // namespace lawh
