/*
 * Builds BMP files in memory from a layout, decodes them and compares the picture or the refusal
 * with what is expected. The table covers palettes, direct colours, bit masks, header sizes and
 * run-length streams pixel by pixel, including damaged streams that still decode. The tests after
 * it start from a file that decodes, then cut it short or overwrite header fields, and check that
 * a refusal gives an empty picture together with the right status. The last one goes through real
 * files on disk.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

#include "input/decode/BmpReader.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

using test::BmpLayout;
using test::MakeBmp;
using test::PutU32;

// Expected wherever a palette index has no entry, and for pixels that a run-length stream leaves
// unset.
constexpr Rgb kBlack{0, 0, 0};

// Distinct colours for palette entries.
Rgb Entry(int i) {
  // The green value alone differs for each index from 0 to 255, so a wrong index cannot pass by
  // chance even though red and blue wrap: Entry(1) is {10, 254, 13}, Entry(255) is {252, 0, 243}.
  return {static_cast<std::uint8_t>(i * 7 + 3), static_cast<std::uint8_t>(255 - i),
          static_cast<std::uint8_t>(i * 13 % 256)};
}

std::vector<Rgb> Palette(int count) {
  std::vector<Rgb> palette;
  for (int i = 0; i < count; ++i) palette.push_back(Entry(i));
  return palette;
}

// A negative height in the layout makes a top-down file; the expected pixels are in the same order
// either way.
struct BmpCase {
  const char* name;
  BmpLayout layout;
  std::vector<Rgb> expected;  // every pixel, row by row from the top
};

// GoogleTest finds this by its name and prints the case's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const BmpCase& c, std::ostream* os) { *os << c.name; }

class BmpDecodeTest : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpDecodeTest, DecodesEveryPixel) {
  const BmpCase& c = GetParam();
  const DecodedPicture decoded = DecodeBmp(MakeBmp(c.layout));
  ASSERT_EQ(decoded.status, kPictureOk) << PictureStatusText(decoded.status);
  const Raster& picture = decoded.picture;
  ASSERT_FALSE(picture.Empty());
  // The depth of the decoded picture is 24 whatever the file's own depth, palettes included.
  EXPECT_EQ(picture.Bits(), 24);
  // The sign of the height only tells the row order, so -3 in the layout must come out as 3 rows.
  const int height = std::abs(c.layout.height);
  ASSERT_EQ(picture.Width(), c.layout.width);
  ASSERT_EQ(picture.Height(), height);
  // Stops the test before the loop could index past the end of a list that was written too short.
  ASSERT_EQ(c.expected.size(), static_cast<std::size_t>(c.layout.width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < c.layout.width; ++x) {
      const Rgb want = c.expected[static_cast<std::size_t>(y) * c.layout.width + x];
      const Rgb got = picture.At(x, y);
      // The channels are bytes, which a stream would print as characters without the widening to
      // int.
      EXPECT_EQ(got, want) << "at " << x << "," << y << ": got " << int{got.r} << " " << int{got.g}
                           << " " << int{got.b};
    }
  }
}

// Pixels are listed from the top row down whatever the sign of the height, as palette indices up
// to 8 bits and as raw pixel values above. The bottom-up and top-down 24-bit cases therefore share
// one list.
BmpLayout Packed(std::uint32_t header, int width, int height, int bits, std::uint32_t compression,
                 std::vector<Rgb> palette, std::vector<std::uint32_t> pixels,
                 std::array<std::uint32_t, 3> masks = {}) {
  return {header, width, height, bits, compression, std::move(palette), masks, std::move(pixels),
          {}};
}

// Unlike the pixels of Packed, the stream is taken as stored, so for a positive height it begins
// with the bottom row. Compression 1 goes with 8 bits and 2 with 4 bits. The 8-bit palette stops
// at 8 entries, which makes index 8 the first one without a colour.
BmpLayout Rle(int width, int height, int bits, std::vector<std::uint8_t> stream) {
  BmpLayout layout{40, width, height, bits, bits == 8 ? 1u : 2u, Palette(bits == 8 ? 8 : 16)};
  layout.rle = std::move(stream);
  return layout;
}

// Red, green and blue, as 5, 6 and 5 bits. Channels are scaled to 255 and rounded: 0x0400 is green
// 32 of 63, or 129.5, and gives 130, while 16 of 31 gives 132.
constexpr std::array<std::uint32_t, 3> k565{0xF800, 0x07E0, 0x001F};

const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};

// Masks of other widths scale the same way: 8 of 15 gives 136, 512 of 1023 gives 128 and 1 of 3
// gives 85. In the RLE4 case the pair 5, 0x12 alternates its two nibbles into 1 2 1 2 1. The
// absolute run of five then takes three bytes, 0x34 0x56 0x70, whose last nibble is unused, and a
// zero byte pads the run to an even length before the end of line.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BmpDecodeTest,
    testing::Values(
        // Nine pixels cross a byte and leave row padding.
        BmpCase{"1 bit",
                Packed(40, 9, 2, 1, 0, Palette(2),
                       {1, 0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}),
                {Entry(1), Entry(0), Entry(0), Entry(1), Entry(1), Entry(0), Entry(1), Entry(0),
                 Entry(1), Entry(0), Entry(0), Entry(0), Entry(0), Entry(0), Entry(0), Entry(0),
                 Entry(0), Entry(1)}},
        BmpCase{"4 bit",
                Packed(40, 3, 2, 4, 0, Palette(16), {0, 15, 7, 3, 9, 1}),
                {Entry(0), Entry(15), Entry(7), Entry(3), Entry(9), Entry(1)}},
        BmpCase{"8 bit",
                Packed(40, 5, 2, 8, 0, Palette(256), {0, 255, 128, 7, 1, 2, 3, 4, 5, 6}),
                {Entry(0), Entry(255), Entry(128), Entry(7), Entry(1), Entry(2), Entry(3), Entry(4),
                 Entry(5), Entry(6)}},
        BmpCase{"8 bit top-down",
                Packed(40, 2, -3, 8, 0, Palette(6), {0, 1, 2, 3, 4, 5}),
                {Entry(0), Entry(1), Entry(2), Entry(3), Entry(4), Entry(5)}},
        BmpCase{"8 bit short palette",
                Packed(40, 4, 1, 8, 0, Palette(3), {2, 3, 200, 0}),
                {Entry(2), kBlack, kBlack, Entry(0)}},
        BmpCase{"4 bit short palette",
                Packed(40, 3, 1, 4, 0, Palette(2), {1, 5, 15}),
                {Entry(1), kBlack, kBlack}},
        BmpCase{"1 bit no palette", Packed(40, 2, 1, 1, 0, {}, {0, 1}), {kBlack, kBlack}},
        BmpCase{"core header 8 bit",
                Packed(12, 3, 2, 8, 0, Palette(256), {1, 2, 3, 250, 5, 6}),
                {Entry(1), Entry(2), Entry(3), Entry(250), Entry(5), Entry(6)}},
        BmpCase{"core header short palette",
                Packed(12, 2, 1, 4, 0, Palette(4), {3, 4}),
                {Entry(3), kBlack}},
        BmpCase{"core header 24 bit",
                Packed(12, 1, 2, 24, 0, {}, {0x102030, 0xA0B0C0}),
                {{0x10, 0x20, 0x30}, {0xA0, 0xB0, 0xC0}}},
        // Three pixels leave three bytes of padding a row.
        BmpCase{"24 bit bottom-up",
                Packed(40, 3, 2, 24, 0, {},
                       {0xFF0000, 0x00FF00, 0x0000FF, 0x010203, 0x405060, 0xFFFFFF}),
                {kRed, kGreen, kBlue, {1, 2, 3}, {0x40, 0x50, 0x60}, {255, 255, 255}}},
        BmpCase{"24 bit top-down",
                Packed(40, 3, -2, 24, 0, {},
                       {0xFF0000, 0x00FF00, 0x0000FF, 0x010203, 0x405060, 0xFFFFFF}),
                {kRed, kGreen, kBlue, {1, 2, 3}, {0x40, 0x50, 0x60}, {255, 255, 255}}},
        BmpCase{"16 bit 5-5-5",
                Packed(40, 2, 2, 16, 0, {}, {0x7C00, 0x03E0, 0x001F, 0x4210}),
                {kRed, kGreen, kBlue, {132, 132, 132}}},
        BmpCase{"16 bit 5-6-5 masks after the header",
                Packed(40, 3, 1, 16, 3, {}, {0xF800, 0x07E0, 0x0400}, k565),
                {kRed, kGreen, {0, 130, 0}}},
        BmpCase{"16 bit 5-6-5 in a 52-byte header",
                Packed(52, 2, 1, 16, 3, {}, {0x001F, 0x8410}, k565),
                {kBlue, {132, 130, 132}}},
        BmpCase{"16 bit 5-6-5 in a 56-byte header",
                Packed(56, 2, 1, 16, 3, {}, {0x001F, 0x07E0}, k565),
                {kBlue, kGreen}},
        BmpCase{"16 bit 4-4-4 in a 108-byte header",
                Packed(108, 2, 1, 16, 3, {}, {0x0F00, 0xF8F0}, {0x0F00, 0x00F0, 0x000F}),
                {kRed, {136, 255, 0}}},
        BmpCase{"32 bit alpha ignored",
                Packed(40, 2, 1, 32, 0, {}, {0xFF112233, 0x00445566}),
                {{0x11, 0x22, 0x33}, {0x44, 0x55, 0x66}}},
        BmpCase{"32 bit 10-10-10 and 2-bit masks in a 124-byte header",
                Packed(124, 3, 1, 32, 3, {}, {0x000003FF, 0x00000200 | 0x40000000, 0x000FFC00},
                       {0x000003FF, 0x000FFC00, 0xC0000000}),
                {kRed, {128, 0, 85}, kGreen}},
        BmpCase{"32 bit top-down bit fields",
                Packed(40, 1, -2, 32, 3, {}, {0x00FF, 0xFF00}, {0x00FF, 0xFF00, 0}),
                {kRed, kGreen}},
        // Bottom row: a run of four; middle: absolute three then a run; top:
        // one pixel, a delta over two, one pixel, end of picture.
        BmpCase{
            "RLE8",
            Rle(4, 3, 8, {4, 1, 0, 0, 0, 3, 2, 3, 2, 0, 1, 1, 0, 0, 1, 2, 0, 2, 2, 0, 1, 3, 0, 1}),
            {Entry(2), kBlack, kBlack, Entry(3), Entry(2), Entry(3), Entry(2), Entry(1), Entry(1),
             Entry(1), Entry(1), Entry(1)}},
        BmpCase{"RLE8 top-down",
                Rle(2, -2, 8, {2, 1, 0, 0, 2, 2, 0, 1}),
                {Entry(1), Entry(1), Entry(2), Entry(2)}},
        BmpCase{"RLE8 ending at the last row without end of picture",
                Rle(2, 2, 8, {2, 1, 0, 0, 2, 2, 0, 0}),
                {Entry(2), Entry(2), Entry(1), Entry(1)}},
        BmpCase{"RLE8 short palette", Rle(2, 1, 8, {1, 7, 1, 8, 0, 1}), {Entry(7), kBlack}},
        BmpCase{"RLE4",
                Rle(5, 2, 4, {5, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 1}),
                {Entry(3), Entry(4), Entry(5), Entry(6), Entry(7), Entry(1), Entry(2), Entry(1),
                 Entry(2), Entry(1)}},
        // Damage that stays inside the picture decodes; nothing lands outside.
        BmpCase{"RLE8 run past the row end is cut",
                Rle(3, 2, 8, {5, 1, 0, 0, 2, 2, 0, 1}),
                {Entry(2), Entry(2), kBlack, Entry(1), Entry(1), Entry(1)}},
        BmpCase{"RLE4 absolute run past the row end is cut",
                Rle(2, 1, 4, {0, 6, 0x12, 0x34, 0x56, 0, 0, 1}),
                {Entry(1), Entry(2)}},
        BmpCase{"RLE8 delta past the picture ends it",
                Rle(2, 2, 8, {1, 1, 0, 2, 0, 5, 1, 2, 0, 1}),
                {kBlack, kBlack, Entry(1), kBlack}},
        BmpCase{"RLE8 delta past the row end drops pixels until the next row",
                Rle(2, 2, 8, {0, 2, 9, 0, 2, 3, 0, 0, 1, 4, 0, 1}),
                {Entry(4), kBlack, kBlack, kBlack}}),
    [](const testing::TestParamInfo<BmpCase>& info) {
      // Test names may hold only letters, digits and underscores, so "16 bit 5-5-5" becomes
      // "16_bit_5_5_5". Two cases whose names differ only in punctuation would collide.
      std::string name = info.param.name;
      for (char& ch : name) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // may have.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(BmpDecode, ColoursUsedBeyondTheDepthAreClamped) {
  std::vector<std::uint8_t> bmp = MakeBmp(Packed(40, 2, 1, 8, 0, Palette(256), {0, 255}));
  // Offset 46 is the number of colours used, 32 bytes into the header that follows the 14-byte
  // file header. Eight bits can address only 256 colours, so the claim of four billion must not
  // size the palette or move the pixels.
  PutU32(bmp, 46, 0xFFFFFFFF);
  const Raster picture = DecodeBmp(bmp).picture;
  ASSERT_FALSE(picture.Empty());
  EXPECT_EQ(picture.At(1, 0), Entry(255));
}

// Every prefix of a file is refused: a picture is read whole or not at all.
// Once the signature is there, the prefix is cut short.
TEST(BmpDecode, RefusesEveryTruncation) {
  // Each width here fills its rows to a multiple of four bytes, so no file ends in padding, whose
  // loss would be accepted. The run-length streams end in 0, 1, and losing that marker is a
  // truncation even when every pixel has been set.
  const std::vector<std::vector<std::uint8_t>> files = {
      MakeBmp(Packed(40, 4, 2, 8, 0, Palette(4), {0, 1, 2, 3, 3, 2, 1, 0})),
      MakeBmp(Packed(12, 4, 2, 8, 0, Palette(4), {0, 1, 2, 3, 3, 2, 1, 0})),
      MakeBmp(Packed(40, 4, 1, 24, 0, {}, {1, 2, 3, 4})),
      MakeBmp(Packed(40, 2, 1, 16, 3, {}, {1, 2}, k565)),
      MakeBmp(Packed(124, 1, 1, 32, 3, {}, {1}, {0xFF, 0xFF00, 0xFF0000})),
      MakeBmp(Rle(4, 2, 8, {4, 1, 0, 0, 4, 2, 0, 1})),
      MakeBmp(Rle(4, 2, 4, {0, 3, 0x12, 0x30, 0, 0, 4, 0x21, 0, 1})),
  };
  for (std::size_t f = 0; f < files.size(); ++f) {
    // The whole file has to decode first, or the refusals below would prove nothing about the cut.
    ASSERT_FALSE(DecodeBmp(files[f]).picture.Empty()) << "file " << f;
    for (std::size_t cut = 0; cut < files[f].size(); ++cut) {
      const std::vector<std::uint8_t> prefix(files[f].begin(), files[f].begin() + cut);
      const DecodedPicture decoded = DecodeBmp(prefix);
      EXPECT_TRUE(decoded.picture.Empty()) << "file " << f << " cut at " << cut;
      // With 0 or 1 bytes the two-byte signature is incomplete, so the file is not taken for a BMP
      // at all; from 2 bytes on it is a damaged one.
      EXPECT_EQ(decoded.status, cut < 2 ? kPictureNotThisKind : kPictureDamaged)
          << "file " << f << " cut at " << cut;
    }
  }
}

// The last row's padding may be missing; its pixels may not.
TEST(BmpDecode, AcceptsMissingPaddingOfTheLastRow) {
  std::vector<std::uint8_t> bmp = MakeBmp(Packed(40, 3, 2, 24, 0, {}, {1, 2, 3, 4, 5, 6}));
  // Three pixels take 9 bytes and are padded to 12, so exactly the padding goes. The file is
  // bottom-up, which makes the top row the last one stored, and its last pixel is the one checked
  // below.
  bmp.resize(bmp.size() - 3);
  const Raster picture = DecodeBmp(bmp).picture;
  ASSERT_FALSE(picture.Empty());
  EXPECT_EQ(picture.At(2, 0), (Rgb{0, 0, 3}));
}

// One header field overwritten in a file that is otherwise good, with the status this must give.
struct Damage {
  const char* name;
  // Counted from the start of the file, so fields of the header proper begin at 14.
  std::size_t at;
  // Stored low byte first, in four bytes, or in two for the fields at 0 and 28.
  std::uint32_t value;
  int status;
};

TEST(BmpDecode, RefusesDamagedHeaders) {
  const std::vector<std::uint8_t> good =
      MakeBmp(Packed(40, 4, 2, 8, 0, Palette(4), {0, 1, 2, 3, 3, 2, 1, 0}));
  const std::size_t size = good.size();
  // A width of -1 is damage, but a negative height is legal and means top-down, so the most
  // negative one is refused for its size instead; its magnitude, 2147483648, does not fit a signed
  // 32-bit integer. A pixel offset of 20 falls inside the headers, which end at 54. Width 16385 is
  // one past 16384, a side that the pixel limit test below accepts.
  const Damage damages[] = {
      {"signature", 0, 0x4D43, kPictureNotThisKind},
      {"pixel offset past the end", test::kBmpPixelOffsetField,
       static_cast<std::uint32_t>(size + 1), kPictureDamaged},
      {"pixel offset far past the end", test::kBmpPixelOffsetField, 0xFFFFFFFF, kPictureDamaged},
      {"pixel offset inside the header", test::kBmpPixelOffsetField, 20, kPictureDamaged},
      {"unknown header size", 14, 64, kPictureUnsupported},
      {"huge header size", 14, 0xFFFFFFF0, kPictureUnsupported},
      {"zero width", test::kBmpWidthField, 0, kPictureDamaged},
      {"negative width", test::kBmpWidthField, 0xFFFFFFFF, kPictureDamaged},
      {"width past the side limit", test::kBmpWidthField, 16385, kPictureTooLarge},
      {"zero height", test::kBmpHeightField, 0, kPictureDamaged},
      {"height past the side limit", test::kBmpHeightField, 20000, kPictureTooLarge},
      {"most negative height", test::kBmpHeightField, 0x80000000, kPictureTooLarge},
      {"2 bits a pixel", 28, 2, kPictureUnsupported},
      {"RLE4 at 8 bits", 30, 2, kPictureUnsupported},
      {"embedded JPEG", 30, 4, kPictureUnsupported},
  };
  for (const Damage& d : damages) {
    std::vector<std::uint8_t> bmp = good;
    // The signature and the bits per pixel are two bytes wide. A four-byte write would also change
    // the field behind them, such as the compression at 30, and the case would then test two
    // damages at once.
    if (d.at == 0 || d.at == 28) {
      bmp[d.at] = static_cast<std::uint8_t>(d.value);
      bmp[d.at + 1] = static_cast<std::uint8_t>(d.value >> 8);
    } else {
      PutU32(bmp, d.at, d.value);
    }
    const DecodedPicture decoded = DecodeBmp(bmp);
    EXPECT_TRUE(decoded.picture.Empty()) << d.name;
    EXPECT_EQ(decoded.status, d.status) << d.name << ": " << PictureStatusText(decoded.status);
  }
}

// Sizes the pixel count refuses, with and without data behind them: the
// uncompressed one would need gigabytes, the RLE one is a valid tiny stream.
TEST(BmpDecode, RefusesPicturesOverThePixelLimit) {
  std::vector<std::uint8_t> plain = MakeBmp(Packed(40, 1, 1, 24, 0, {}, {0}));
  // Both sides are within the side limit, so it is their product, 268435456 pixels, that is
  // refused. The file holds data for a single pixel, so the status also shows that size is judged
  // before missing data.
  PutU32(plain, test::kBmpWidthField, 16384);
  PutU32(plain, test::kBmpHeightField, 16384);
  const DecodedPicture huge = DecodeBmp(plain);
  EXPECT_TRUE(huge.picture.Empty());
  EXPECT_EQ(huge.status, kPictureTooLarge);
  // The stream is nothing but the end-of-picture marker, complete for a picture of any size, so
  // only the pixel count can refuse it.
  std::vector<std::uint8_t> rle = MakeBmp(Rle(1, 1, 8, {0, 1}));
  PutU32(rle, test::kBmpWidthField, 16384);
  // 16384 times 6104 is 100007936 pixels, far fewer than above and still too many.
  PutU32(rle, test::kBmpHeightField, 6104);
  const DecodedPicture hugeRle = DecodeBmp(rle);
  EXPECT_TRUE(hugeRle.picture.Empty());
  EXPECT_EQ(hugeRle.status, kPictureTooLarge);
  // Within the limit the same stream is a black picture.
  PutU32(rle, test::kBmpHeightField, 2);
  const Raster allowed = DecodeBmp(rle).picture;
  ASSERT_EQ(allowed.Width(), 16384);
  // The last pixel of the last row, which the stream never sets, so the picture must be filled to
  // its very end.
  EXPECT_EQ(allowed.At(16383, 1), kBlack);
}

TEST(BmpDecode, ReadsFromFile) {
  test::TempDir dir;
  const auto bytes = MakeBmp(Packed(40, 2, 1, 24, 0, {}, {0x010203, 0x0A0B0C}));
  // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
  // the file before ReadBmp opens it.
  std::ofstream(dir / "a.bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const Raster picture = ReadBmp(dir / "a.bmp").picture;
  ASSERT_FALSE(picture.Empty());
  EXPECT_EQ(picture.At(1, 0), (Rgb{10, 11, 12}));
  const DecodedPicture missing = ReadBmp(dir / "missing.bmp");
  EXPECT_TRUE(missing.picture.Empty());
  // A file that cannot be opened has a status of its own, apart from one that is damaged or of
  // another kind.
  EXPECT_EQ(missing.status, kPictureUnreadable);
}

}  // namespace
}  // namespace dw
