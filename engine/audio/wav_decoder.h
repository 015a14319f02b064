#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace lawh {

// Decodes a RIFF WAVE file: integer PCM of 8, 16, 24 or 32 bits or IEEE float of 32 bits, mono or
// stereo, any sample rate (plain or extensible format header). Returns null on anything else or on a
// damaged file and then, when `error` is given, says why there. A data chunk longer than the file (a
// recording cut short) keeps the whole frames that are there.
AudioClipPtr decodeWav(std::span<const std::uint8_t> bytes, std::string name, std::string* error = nullptr);

// Reads and decodes a WAV file; the clip is named after the file without its extension ("click.wav"
// gives "click"), as assets are.
AudioClipPtr loadWavFile(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace lawh
