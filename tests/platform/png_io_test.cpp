/*
 * Tests writing, encoding and reading PNGs, with a small Python script as a second opinion so that
 * a mistake shared by the encoder and decoder cannot hide. Generated pictures go out through
 * writePng, then come back through readPng, the script, or both, and are compared as plain RGB
 * bytes. Further tests cover alpha that is kept, input that must be refused, and an old file that
 * must survive a failed write. The fixture puts the script in the temporary folder before each
 * test.
 */
#include "platform/png_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.h"

namespace lawh {
namespace {
namespace fs = std::filesystem;

// An independent PNG reader: checks the signature, every chunk's CRC, that IHDR says 8-bit RGB
// (colour type 2, not interlaced) and that the image data inflates to the right size; with an
// output path it also undoes the row filters and writes the raw RGB bytes there.
constexpr const char* kPythonPngCheck = R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'signature'
pos, idat, ihdr = 8, b'', None
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    assert zlib.crc32(kind + body) == struct.unpack('>I', data[pos + 8 + length:pos + 12 + length])[0], kind
    if kind == b'IHDR': ihdr = struct.unpack('>IIBBBBB', body)
    if kind == b'IDAT': idat += body
    pos += 12 + length
    if kind == b'IEND': break
width, height, depth, colour, _, _, interlace = ihdr
assert (depth, colour, interlace) == (8, 2, 0), ihdr
stride = width * 3
raw = zlib.decompress(idat)
assert len(raw) == height * (stride + 1), 'data size'
if len(sys.argv) > 2:
    out, prev = bytearray(), bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b, c = prev[i], (prev[i - 3] if i >= 3 else 0)
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += line
        prev = line
    open(sys.argv[2], 'wb').write(out)
print(width, height)
)";

// A picture with gradients and a fine pattern, so the encoder uses several row filters.
Image testPicture(int width, int height, int channels) {
  Image image(width, height, channels);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.at(x, y);
      // Stays below 255, because x is less than width: at width 37 the last column gives 36 * 255
      // / 37 = 248.
      p[0] = std::uint8_t(x * 255 / width);
      p[1] = std::uint8_t(y * 255 / height);
      // The cast keeps the low eight bits, so the pattern wraps: x ^ y = 40 gives 280, stored as
      // 24.
      p[2] = std::uint8_t((x ^ y) * 7);
      if (channels == 4) p[3] = std::uint8_t(x + y);  // must not leak into the file
    }
  }
  return image;
}

// Drops alpha so that pictures with three and four channels can be compared. The source index
// steps by the image's channel count and the target by 3, so the image needs at least three
// channels.
std::vector<std::uint8_t> rgbOf(const Image& image) {
  std::vector<std::uint8_t> rgb(std::size_t(image.width) * image.height * 3);
  for (std::size_t src = 0, dst = 0; dst < rgb.size(); src += image.channels, dst += 3)
    std::copy_n(image.pixels.data() + src, 3, rgb.data() + dst);
  return rgb;
}

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> bytesOf(std::string_view text) {
  return {text.begin(), text.end()};
}

class PngFiles : public testing::Test {
 protected:
  void SetUp() override { std::ofstream(folder_ / "check.py") << kPythonPngCheck; }

  // Runs the independent reader; returns its exit status.
  int pythonCheck(const fs::path& png, const fs::path& rawOut = {}) {
    // With rawOut left empty the command holds only extra blanks there, so the script sees one
    // argument and skips undoing the filters. The paths go in unquoted and must hold no spaces.
    const std::string command = "python3 " + (folder_ / "check.py").string() + " " + png.string() + " " +
                                rawOut.string() + " > " + (folder_ / "check.out").string();
    // Zero means that every check passed; a failed assert ends Python with a non-zero status.
    return std::system(command.c_str());
  }

  // Declared before folder_, which is initialised from it.
  TempFolder temp_{"png_io"};
  const fs::path folder_ = temp_.path();
};

struct CaptureSize {
  const char* name;
  int width;
  int height;
};

class WritingCaptures : public PngFiles, public testing::WithParamInterface<CaptureSize> {};

TEST_P(WritingCaptures, GivesAn8BitRgbPngThatDecodesToTheSamePixels) {
  // Four channels with varying alpha, as the default write has to leave alpha out of the file.
  const Image capture = testPicture(GetParam().width, GetParam().height, 4);
  const fs::path file = folder_ / "Lvl_7.png";

  ASSERT_TRUE(writePng(capture, file).ok());

  EXPECT_EQ(pythonCheck(file), 0);
  // The script prints the size it found in IHDR, and print adds the newline.
  EXPECT_EQ(readText(folder_ / "check.out"),
            std::to_string(GetParam().width) + " " + std::to_string(GetParam().height) + "\n");
  const DecodedPng decoded = readPng(file);
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(decoded.image.width, GetParam().width);
  EXPECT_EQ(decoded.image.height, GetParam().height);
  EXPECT_EQ(rgbOf(decoded.image), rgbOf(capture));
  bool opaque = true;
  // Decoded pixels are expected as four channels, so alpha sits at 3, 7, 11 and so on. Folding
  // them into one flag gives a single failure instead of one for each of more than a million
  // pixels.
  for (std::size_t i = 3; i < decoded.image.pixels.size(); i += 4)
    opaque = opaque && decoded.image.pixels[i] == 255;
  EXPECT_TRUE(opaque);
}

// The sizes are shares of the screen: 0.68 * 1920 = 1305.6, rounded to 1306, and four fifths of
// 1080, which is 864.
INSTANTIATE_TEST_SUITE_P(FromA1920x1080Screen, WritingCaptures,
                         testing::Values(CaptureSize{"TracingBand", 1306, 1080},
                                         CaptureSize{"PaintingBand", 1920, 864}),
                         [](const testing::TestParamInfo<CaptureSize>& info) { return info.param.name; });

TEST_F(PngFiles, EncodesRgbAndRgbaPixelsThatAnIndependentReaderDecodesExactly) {
  for (int channels : {3, 4}) {
    const Image picture = testPicture(37, 23, channels);
    const fs::path file = folder_ / "small.png";
    ASSERT_TRUE(writePng(picture, file).ok());

    ASSERT_EQ(pythonCheck(file, folder_ / "small.rgb"), 0) << channels << " channels";
    // The bytes arrive as char and are converted to uint8_t below, so values above 127 compare
    // correctly.
    const std::string raw = readText(folder_ / "small.rgb");
    EXPECT_EQ(std::vector<std::uint8_t>(raw.begin(), raw.end()), rgbOf(picture)) << channels << " channels";
  }
}

TEST_F(PngFiles, KeptAlphaReadsBackExactlyEvenWhereAPixelIsClear) {
  Image picture = testPicture(37, 23, 4);
  // Alpha varies from pixel to pixel and wraps: index 3 gives 21, index 39 gives 273, stored as
  // 17.
  for (std::size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = std::uint8_t(i * 7);
  const fs::path file = folder_ / "drawn.png";
  ASSERT_TRUE(writePng(picture, file, PngAlpha::Keep).ok());
  const DecodedPng read = readPng(file);
  ASSERT_TRUE(read.ok()) << read.error;
  // Compares colour as well as alpha, so colours scaled by their alpha on the way would fail here.
  EXPECT_TRUE(read.image.pixels == picture.pixels);
}

TEST_F(PngFiles, ReportsWhatCannotBeEncodedOrDecoded) {
  Image malformed(4, 4, 4);
  // A 4 x 4 picture with four channels needs 64 bytes, so its size and its data now disagree.
  malformed.pixels.resize(10);

  EXPECT_FALSE(encodePng(Image{}).ok());
  EXPECT_FALSE(encodePng(malformed).ok());
  EXPECT_FALSE(encodePng(Image(4, 4, 2)).ok());
  EXPECT_FALSE(decodePng(bytesOf("not a png at all")).ok());
  const EncodedPng png = encodePng(testPicture(8, 8, 3));
  ASSERT_TRUE(png.ok());
  // Half the bytes still begin with a valid signature but lack the end of the file.
  EXPECT_FALSE(decodePng(std::span(png.bytes).first(png.bytes.size() / 2)).ok());

  const DecodedPng missing = readPng(folder_ / "missing.png");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error.find("missing.png"), std::string::npos) << missing.error;
}

TEST_F(PngFiles, KeepsTheOldFileWhenTheFolderIsReadOnly) {
  const fs::path file = folder_ / "Lvl_1.png";
  ASSERT_TRUE(writeFileAtomically(file, bytesOf("old picture")).ok());
  // Without write permission on the folder no entry can be created or renamed in it, yet the file
  // itself stays writable. A writer that truncated the old file in place would therefore still
  // destroy its contents, which the last check would catch.
  fs::permissions(folder_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  if (::access(folder_.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write into read-only folders";

  EXPECT_FALSE(writePng(testPicture(16, 16, 3), file).ok());
  EXPECT_EQ(readText(file), "old picture");
}

}  // namespace
}  // namespace lawh
