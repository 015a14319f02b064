/*
 * Checks the WAV decoder on files built byte by byte in memory, so no sample files are needed.
 * Small helpers write numbers, chunks and headers; riff() joins them into a file, and wav() covers
 * the usual format-then-data layout. One table lists formats with the float samples they should
 * give, another lists bad files with the reason expected in the error. The last tests load from
 * disk.
 */
#include "engine/audio/wav_decoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/support/temp_folder.h"

namespace lawh {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::FloatEq;

// Writes the lowest `bytes` bytes, least significant first: 0x1234 in two bytes becomes 34 12.
void putLe(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// The id must have four characters. The size leaves out the padding byte, so a 3-byte body is
// written with size 3 but takes up 4 bytes, keeping the next chunk at an even offset.
void putChunk(Bytes& out, const char* id, const Bytes& body) {
  out.insert(out.end(), id, id + 4);
  putLe(out, std::uint32_t(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2) out.push_back(0);
}

Bytes formatChunk(int tag, int channels, int rate, int bits) {
  Bytes f;
  putLe(f, tag, 2);
  putLe(f, channels, 2);
  putLe(f, rate, 4);
  // Bytes per second, then bytes per frame: 16-bit stereo at 44100 gives 176400 and 4.
  putLe(f, rate * channels * bits / 8, 4);
  putLe(f, channels * bits / 8, 2);
  putLe(f, bits, 2);
  return f;
}

// The extensible header as sox writes it: the real format sits at the start of the sub-format GUID.
Bytes extensibleFormatChunk(int realTag, int channels, int rate, int bits) {
  Bytes f = formatChunk(0xFFFE, channels, rate, bits);
  // Counts what follows: 2 bytes of valid bits, 4 of speaker mask and 16 of sub-format GUID.
  putLe(f, 22, 2);    // extra size
  putLe(f, bits, 2);  // valid bits
  // Speaker mask: 3 is front left and front right, 4 is front centre.
  putLe(f, channels == 2 ? 3 : 4, 4);
  putLe(f, realTag, 2);
  // With the two-byte tag before it, this completes the 16-byte GUID.
  const std::uint8_t guidRest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                     0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  f.insert(f.end(), guidRest, guidRest + 14);
  return f;
}

Bytes riff(const std::vector<std::pair<const char*, Bytes>>& chunks) {
  Bytes body{'W', 'A', 'V', 'E'};
  for (const auto& [id, chunk] : chunks) putChunk(body, id, chunk);
  Bytes out{'R', 'I', 'F', 'F'};
  // The size covers "WAVE" and the chunks, but not the "RIFF" id or the size field itself.
  putLe(out, std::uint32_t(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes wav(int tag, int channels, int rate, int bits, const Bytes& data) {
  return riff({{"fmt ", formatChunk(tag, channels, rate, bits)}, {"data", data}});
}

Bytes samples16(std::initializer_list<int> values) {
  Bytes out;
  // Only the low 16 bits are kept, so 0x8000 stands for -32768 and 0xC000 for -16384.
  for (int v : values) putLe(out, std::uint32_t(v), 2);
  return out;
}

Bytes floats(std::initializer_list<float> values) {
  Bytes out;
  for (float v : values) {
    std::uint32_t bits;
    // Copies the bits instead of converting the value; reading the float through an integer
    // pointer would be undefined behaviour.
    std::memcpy(&bits, &v, 4);
    putLe(out, bits, 4);
  }
  return out;
}

struct DecodeCase {
  const char* label;
  Bytes file;
  int channels;
  int rate;
  // Interleaved as in the file, so a stereo case lists left and right in turn.
  std::vector<float> samples;
};

class WavDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(WavDecoding, GivesFloatSamplesAtTheFilesRate) {
  const DecodeCase& c = GetParam();
  std::string error;
  AudioClipPtr clip = decodeWav(c.file, "clip", &error);
  // Without a clip the checks below would dereference null, so the test ends here and prints the
  // decoder's reason.
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "clip");
  EXPECT_EQ(clip->channels(), c.channels);
  EXPECT_EQ(clip->sampleRate(), c.rate);
  ASSERT_EQ(clip->samples().size(), c.samples.size());
  for (std::size_t i = 0; i < c.samples.size(); ++i) EXPECT_FLOAT_EQ(clip->samples()[i], c.samples[i]) << i;
  // Duration counts frames, not samples: four stereo samples at 44100 last 2 / 44100 s.
  EXPECT_DOUBLE_EQ(clip->duration(), double(c.samples.size() / c.channels) / c.rate);
}

// 8-bit samples are unsigned around 128, so 64 gives (64 - 128) / 128 = -0.5. Wider integers are
// signed and divided by 2^15 or 2^23: 16384 gives 0.5, and the 24-bit bytes 00 00 40 are 0x400000,
// also 0.5. The largest positive integer therefore stays just below 1, while the lowest gives
// exactly -1. Float samples pass through as they are.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavDecoding,
    ::testing::Values(
        DecodeCase{"Pcm8Mono", wav(1, 1, 8000, 8, {0, 64, 128, 255}), 1, 8000, {-1, -0.5f, 0, 127 / 128.0f}},
        DecodeCase{
            "Pcm8Stereo", wav(1, 2, 11025, 8, {0, 255, 128, 192}), 2, 11025, {-1, 127 / 128.0f, 0, 0.5f}},
        DecodeCase{"Pcm16Mono",
                   wav(1, 1, 22050, 16, samples16({0, 16384, 0x8000, 32767})),
                   1,
                   22050,
                   {0, 0.5f, -1, 32767 / 32768.0f}},
        DecodeCase{"Pcm16Stereo",
                   wav(1, 2, 44100, 16, samples16({0x8000, 32767, 0xC000, 8192})),
                   2,
                   44100,
                   {-1, 32767 / 32768.0f, -0.5f, 0.25f}},
        DecodeCase{
            "Pcm24Mono", wav(1, 1, 48000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}), 1, 48000, {0.5f, -0.5f}},
        DecodeCase{"Float32Stereo",
                   wav(3, 2, 48000, 32, floats({0.25f, -0.75f, 1, 0})),
                   2,
                   48000,
                   {0.25f, -0.75f, 1, 0}},
        DecodeCase{"ExtensiblePcm16",
                   riff({{"fmt ", extensibleFormatChunk(1, 1, 16000, 16)}, {"data", samples16({16384})}}),
                   1,
                   16000,
                   {0.5f}},
        DecodeCase{"OtherChunksSkipped",
                   riff({{"LIST", {'a', 'b', 'c'}},  // odd size: padded
                         {"fmt ", formatChunk(1, 1, 8000, 16)},
                         {"fact", {1, 0, 0, 0}},
                         {"data", samples16({16384, 0x8000})}}),
                   1,
                   8000,
                   {0.5f, -1}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(WavDecoder, KeepsTheWholeFramesOfACutShortFile) {
  Bytes file = wav(1, 2, 8000, 16, samples16({16384, 16384, 0x8000, 0x8000}));
  // Five of the eight data bytes remain while the header still claims eight: one whole stereo
  // frame is kept and the odd byte is dropped.
  file.resize(file.size() - 3);  // the last frame loses three of its four bytes
  AudioClipPtr clip = decodeWav(file, "cut");
  ASSERT_TRUE(clip);
  EXPECT_THAT(clip->samples(), ElementsAre(FloatEq(0.5f), FloatEq(0.5f)));
}

struct RejectCase {
  const char* label;
  Bytes file;
  // Only a part of the message, so its wording may carry more detail.
  const char* reason;
};

class WavRejection : public ::testing::TestWithParam<RejectCase> {};

TEST_P(WavRejection, GivesNoClipAndSaysWhy) {
  std::string error;
  EXPECT_FALSE(decodeWav(GetParam().file, "bad", &error));
  EXPECT_THAT(error, ::testing::HasSubstr(GetParam().reason));
}

// Each file has one thing wrong and must fail for that reason. "Float64" has the same tag as the
// accepted 32-bit float, so the bit depth has to be checked along with it; "DataFirst" has both
// chunks, but the samples come before the format needed to read them.
INSTANTIATE_TEST_SUITE_P(
    DamagedOrUnsupported, WavRejection,
    ::testing::Values(
        RejectCase{"Empty", {}, "not a RIFF WAVE"},
        RejectCase{"NotWave", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF WAVE"},
        RejectCase{"Adpcm", wav(2, 1, 8000, 4, {1, 2}), "unsupported sample format"},
        RejectCase{"Float64", wav(3, 1, 8000, 64, Bytes(8)), "unsupported sample format"},
        RejectCase{"ThreeChannels", wav(1, 3, 8000, 16, Bytes(6)), "channel count"},
        RejectCase{"ZeroRate", wav(1, 1, 0, 16, Bytes(2)), "sample rate"},
        RejectCase{"NoData", riff({{"fmt ", formatChunk(1, 1, 8000, 16)}}), "no data chunk"},
        RejectCase{"NoFormat", riff({}), "no format chunk"},
        RejectCase{"DataFirst", riff({{"data", Bytes(2)}, {"fmt ", formatChunk(1, 1, 8000, 16)}}),
                   "before format"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(WavFile, IsNamedAfterTheFileWithoutItsExtension) {
  const TempFolder folder("lawh-wav");
  const std::filesystem::path path = folder.path() / "balloon_pop.wav";
  const Bytes file = wav(1, 1, 8000, 16, samples16({16384, 0, 0, 0}));
  // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
  // before the file is loaded.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());

  std::string error;
  AudioClipPtr clip = loadWavFile(path, &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "balloon_pop");
  EXPECT_DOUBLE_EQ(clip->duration(), 4 / 8000.0);
}

TEST(WavFile, ThatIsMissingGivesNoClipAndNamesThePath) {
  std::string error;
  EXPECT_FALSE(loadWavFile("/nonexistent/missing.wav", &error));
  // The path in the message tells which of many files failed to load.
  EXPECT_THAT(error, ::testing::HasSubstr("/nonexistent/missing.wav"));
}

}  // namespace
}  // namespace lawh
