/*
 * Runs the PNG reader on pictures built in memory and on one written to disk. A layout gives size,
 * colour type, bit depth, interlacing and samples; MakePng turns it into file bytes, and DecodePng
 * answers with a picture and a status. Sound input is judged by its pixels. Bad input, for the
 * most part cut or edited from sound bytes, has to give an empty picture and the status that fits.
 * Where the damage is meant to lie deeper than a chunk's CRC, the CRC is computed anew after the
 * edit.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <ostream>

#include "input/decode/PngReader.h"
#include "tests/support/PngFixture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

using test::MakePng;
using test::PngLayout;

struct PngCase {
  const char* name;
  PngLayout layout;
  Rgb first;  // expected colour of pixel (0, 0)
  Rgb last;   // expected colour of the last pixel
};

void PrintTo(const PngCase& c, std::ostream* os) { *os << c.name; }

class PngDecodeTest : public testing::TestWithParam<PngCase> {};

// Whatever the colour type and depth of the layout, the result has 24 bits. Two opposite corners
// stand for the pixels.
TEST_P(PngDecodeTest, DecodesToRgb24) {
  const PngCase& c = GetParam();
  const DecodedPicture decoded = DecodePng(MakePng(c.layout));
  ASSERT_EQ(decoded.status, kPictureOk) << PictureStatusText(decoded.status);
  const Raster& picture = decoded.picture;
  ASSERT_FALSE(picture.Empty());
  EXPECT_EQ(picture.Bits(), 24);
  EXPECT_EQ(picture.Width(), c.layout.width);
  EXPECT_EQ(picture.Height(), c.layout.height);
  EXPECT_EQ(picture.At(0, 0), c.first);
  EXPECT_EQ(picture.At(c.layout.width - 1, c.layout.height - 1), c.last);
}

// Rises evenly from 0 to max: Ramp(81, 255) starts 0, 3, 6 and ends at 255. The division by count
// - 1 needs a count of at least 2.
std::vector<std::uint16_t> Ramp(int count, int max) {
  std::vector<std::uint16_t> v(count);
  for (int i = 0; i < count; ++i) v[i] = static_cast<std::uint16_t>(i * max / (count - 1));
  return v;
}

// Low depths are stretched to the full range, so 4-bit 5 becomes 5 x 17 = 85; 16-bit 0x8000
// becomes 128. Transparent pixels are blended over black: 200 at alpha 128 gives 200 x 128 / 255,
// about 100, and white at palette alpha 51 gives 51. In the layouts the colour type follows the
// size: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PngDecodeTest,
    testing::Values(
        PngCase{"rgb8",
                {2, 1, 2, 8, false, {10, 20, 30, 200, 210, 220}},
                {10, 20, 30},
                {200, 210, 220}},
        PngCase{"rgb16",
                {2, 1, 2, 16, false, {0x0A0A, 0x1414, 0x1E1E, 0xFFFF, 0, 0x8000}},
                {10, 20, 30},
                {255, 0, 128}},
        PngCase{"grey1", {8, 1, 0, 1, false, {0, 1, 0, 1, 0, 1, 0, 1}}, {0, 0, 0}, {255, 255, 255}},
        PngCase{"grey2", {4, 1, 0, 2, false, {0, 1, 2, 3}}, {0, 0, 0}, {255, 255, 255}},
        PngCase{"grey4", {2, 1, 0, 4, false, {5, 15}}, {85, 85, 85}, {255, 255, 255}},
        PngCase{"grey16", {1, 2, 0, 16, false, {0x8000, 0xFFFF}}, {128, 128, 128}, {255, 255, 255}},
        PngCase{"palette2",
                {3, 1, 3, 2, false, {0, 1, 2}, {1, 2, 3, 40, 50, 60, 70, 80, 90}},
                {1, 2, 3},
                {70, 80, 90}},
        PngCase{"palette8 with alpha over black",
                {2, 1, 3, 8, false, {0, 1}, {200, 100, 50, 255, 255, 255}, {0, 51}},
                {0, 0, 0},
                {51, 51, 51}},
        PngCase{"rgba half transparent",
                {1, 1, 6, 8, false, {200, 100, 50, 128}},
                {100, 50, 25},
                {100, 50, 25}},
        PngCase{"grey alpha opaque", {1, 1, 4, 8, false, {77, 255}}, {77, 77, 77}, {77, 77, 77}},
        PngCase{"interlaced", {9, 9, 0, 8, true, Ramp(81, 255)}, {0, 0, 0}, {255, 255, 255}}),
    [](const testing::TestParamInfo<PngCase>& info) {
      // GoogleTest takes only letters, digits and underscores in these names, so "rgba half
      // transparent" becomes rgba_half_transparent.
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// The 189 samples all differ, since 37 has no common factor with 256, so a pixel put in the wrong
// place shows. At 9 x 7 each of the seven interlace passes holds at least one pixel.
TEST(PngDecode, InterlacedMatchesPlain) {
  PngLayout plain{9, 7, 2, 8, false, {}};
  for (int i = 0; i < 9 * 7 * 3; ++i)
    plain.samples.push_back(static_cast<std::uint16_t>(i * 37 % 256));
  PngLayout interlaced = plain;
  interlaced.interlaced = true;
  EXPECT_EQ(DecodePng(MakePng(plain)).picture, DecodePng(MakePng(interlaced)).picture);
}

TEST(PngDecode, RefusesDamagedData) {
  const std::vector<std::uint8_t> good =
      MakePng({4, 4, 2, 8, false, std::vector<std::uint16_t>(48, 9)});
  std::vector<std::uint8_t> notPng = good;
  notPng[1] = 'X';
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int status;
  };
  // Four correct signature bytes count as a PNG cut short, while one wrong byte makes the data
  // another kind of file.
  std::vector<Case> cases = {
      {"empty", {}, kPictureNotThisKind},
      {"signature", notPng, kPictureNotThisKind},
      {"half the signature", {good.begin(), good.begin() + 4}, kPictureDamaged},
  };
  // The cuts fall right after the signature, inside the header's data, right after the header
  // chunk (8 + 12 + 13 = 33), and one byte before the 12-byte end chunk, which also takes the last
  // CRC byte of the chunk before it.
  for (std::size_t cut : {std::size_t{8}, std::size_t{20}, std::size_t{33}, good.size() - 13}) {
    cases.push_back(
        {"cut", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)}, kPictureDamaged});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " at " << c.bytes.size() << " bytes");
    const DecodedPicture decoded = DecodePng(c.bytes);
    EXPECT_TRUE(decoded.picture.Empty());
    EXPECT_EQ(decoded.status, c.status) << PictureStatusText(decoded.status);
  }
}

// The length counts the data alone; with length field, type and CRC the chunk takes 12 bytes more.
struct Chunk {
  std::size_t at = 0;  // where its length field starts
  std::uint32_t length = 0;
};

// The first chunk of this type; chunks start after the 8-byte signature.
Chunk FindChunk(const std::vector<std::uint8_t>& png, const char* type) {
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = std::uint32_t{png[at]} << 24 | std::uint32_t{png[at + 1]} << 16 |
                                 std::uint32_t{png[at + 2]} << 8 | png[at + 3];
    if (std::memcmp(png.data() + at + 4, type, 4) == 0) return {at, length};
    at += 12 + std::size_t{length};
  }
  // The failure does not stop the test. The offset 0 returned here is one no real chunk has, as
  // the first starts at 8.
  ADD_FAILURE() << "no " << type << " chunk";
  return {};
}

void PutU32Be(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// Sets the length and CRC of the chunk at `at` to its data of `length` bytes.
void Reseal(std::vector<std::uint8_t>& png, std::size_t at, std::uint32_t length) {
  // The CRC covers the type and the data but not the length field, hence length + 4 bytes from at
  // + 4. The data must have its final content and size before this call.
  PutU32Be(png, at, length);
  PutU32Be(png, at + 8 + length,
           static_cast<std::uint32_t>(crc32(0, png.data() + at + 4, length + 4)));
}

// Damage libpng meets only while it reads the rows, after the picture's
// memory was taken: the jump back must leave nothing behind (the sanitizer
// builds catch a leak) and print nothing.
TEST(PngDecode, RefusesDamageInsideTheRowsQuietly) {
  // One plain 16-bit layout and one interlaced 8-bit layout, both with alpha: 2 x 2 x 2 = 8
  // samples and 9 x 9 x 4 = 324.
  const PngLayout layouts[] = {
      {2, 2, 4, 16, false, {0x0102, 0xFFFF, 0x0304, 0x8000, 0x0506, 0, 0x0708, 0x1234}},
      {9, 9, 6, 8, true, std::vector<std::uint16_t>(324, 99)},
  };
  struct Damage {
    const char* name;
    void (*apply)(std::vector<std::uint8_t>&, Chunk idat);
  };
  const Damage damages[] = {
      {"zlib check",
       [](std::vector<std::uint8_t>& png, Chunk idat) {
         // The compressed data ends with zlib's own checksum. With the chunk CRC made right again,
         // the damage is left for the inflating to find.
         png[idat.at + 8 + idat.length - 1] ^= 0x5A;
         Reseal(png, idat.at, idat.length);
       }},
      {"chunk CRC",
       [](std::vector<std::uint8_t>& png, Chunk idat) { png[idat.at + 8 + idat.length] ^= 1; }},
      {"image data short",
       [](std::vector<std::uint8_t>& png, Chunk idat) {
         const std::uint32_t kept = idat.length / 2;
         // The bytes go first, which moves the old CRC field up against the kept half; Reseal then
         // overwrites it in place.
         png.erase(png.begin() + static_cast<std::ptrdiff_t>(idat.at + 8 + kept),
                   png.begin() + static_cast<std::ptrdiff_t>(idat.at + 8 + idat.length));
         Reseal(png, idat.at, kept);
       }},
  };
  for (const PngLayout& layout : layouts) {
    const std::vector<std::uint8_t> good = MakePng(layout);
    // The untouched file has to decode, or a refusal below would prove nothing about the damage.
    ASSERT_FALSE(DecodePng(good).picture.Empty());
    const Chunk idat = FindChunk(good, "IDAT");
    for (const Damage& damage : damages) {
      SCOPED_TRACE(testing::Message() << damage.name << ", interlaced " << layout.interlaced);
      std::vector<std::uint8_t> png = good;
      damage.apply(png, idat);
      // Capturing must start before the decode, as libpng's default handlers write errors and
      // warnings to stderr. The check below ends the capture.
      testing::internal::CaptureStderr();
      const DecodedPicture decoded = DecodePng(png);
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
      EXPECT_TRUE(decoded.picture.Empty());
      EXPECT_EQ(decoded.status, kPictureDamaged);
    }
  }
}

// The header's size is refused before any pixel memory is taken.
TEST(PngDecode, RefusesOversizedHeader) {
  std::vector<std::uint8_t> png = MakePng({4, 4, 0, 8, false, std::vector<std::uint16_t>(16, 1)});
  // IHDR data starts at byte 16: width, height big-endian; its CRC follows at 29.
  const std::uint32_t huge = 20000;
  // Only the width grows, from 4 to 20000, stored as 00 00 4E 20; the height stays 4.
  for (int i = 0; i < 4; ++i) png[16 + i] = static_cast<std::uint8_t>(huge >> (24 - 8 * i));
  // The CRC runs over the 4 type bytes and the 13 data bytes. It has to match, or the header would
  // be refused as damaged and not for its size.
  const uLong crc = crc32(0, png.data() + 12, 17);
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  const DecodedPicture decoded = DecodePng(png);
  EXPECT_TRUE(decoded.picture.Empty());
  EXPECT_EQ(decoded.status, kPictureTooLarge);
}

TEST(PngDecode, ReadsFromFile) {
  test::TempDir dir;
  const auto bytes = MakePng({2, 2, 2, 8, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // it is read.
  std::ofstream(dir / "a.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const Raster picture = ReadPng(dir / "a.png").picture;
  ASSERT_FALSE(picture.Empty());
  EXPECT_EQ(picture.At(1, 1), (Rgb{10, 11, 12}));
  // A file that cannot be opened has its own status, apart from damaged data.
  const DecodedPicture missing = ReadPng(dir / "missing.png");
  EXPECT_TRUE(missing.picture.Empty());
  EXPECT_EQ(missing.status, kPictureUnreadable);
}

}  // namespace
}  // namespace dw
