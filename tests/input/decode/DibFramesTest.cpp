#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/FrameStatus.h"
#include "input/decode/MemoryRandomAccess.h"
#include "input/decode/ReadAviFrames.h"
#include "tests/support/AviFixture.h"

namespace dw {
namespace {

constexpr int kWidth = 3;  // odd, so every depth below 32 bits pads its rows
constexpr int kHeight = 2;

struct DibCase {
  const char* name;
  std::uint16_t bits;
  std::uint32_t compression;
  std::vector<std::uint8_t> formatExtra;  // bit masks or palette
  // Stored values row by row from the top: indexes, packed pixels, 0xRRGGBB.
  std::vector<std::uint32_t> pixels;
  std::vector<Rgb> expected;
};

void PrintTo(const DibCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::uint8_t> Le32s(std::initializer_list<std::uint32_t> values) {
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t v : values) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  return bytes;
}

// The frame's rows as a DIB stores them: bottom-up unless top-down, each
// padded to 4 bytes.
std::vector<std::uint8_t> DibChunk(const DibCase& c, bool topDown) {
  const std::size_t bytesPerPixel = c.bits / 8;
  const std::size_t stride = (kWidth * bytesPerPixel + 3) / 4 * 4;
  std::vector<std::uint8_t> chunk(stride * kHeight, 0xEE);
  for (int y = 0; y < kHeight; ++y) {
    const int stored = topDown ? y : kHeight - 1 - y;
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t v = c.pixels[static_cast<std::size_t>(y * kWidth + x)];
      for (std::size_t b = 0; b < bytesPerPixel; ++b) {
        chunk[stored * stride + x * bytesPerPixel + b] = static_cast<std::uint8_t>(v >> (8 * b));
      }
    }
  }
  return chunk;
}

std::vector<std::uint8_t> DibAvi(const DibCase& c, bool topDown,
                                 std::vector<std::vector<std::uint8_t>> frames) {
  test::AviLayout written;
  written.width = kWidth;
  written.height = topDown ? -kHeight : kHeight;
  test::AviStreamLayout stream;
  stream.bitCount = c.bits;
  stream.compression = c.compression;
  stream.formatExtra = c.formatExtra;
  stream.frames = std::move(frames);
  written.streams.push_back(stream);
  return test::MakeAvi(written).bytes;
}

std::vector<Rgb> Pixels(const Raster& picture) {
  std::vector<Rgb> out;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) out.push_back(picture.At(x, y));
  }
  return out;
}

const Rgb kBlack{0, 0, 0};
const Rgb kWhite{255, 255, 255};
const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};

const DibCase kCases[] = {
    // Palette entries are B G R x; index 3 lies past the three given.
    {"Palette8",
     8,
     0,
     {0x30, 0x20, 0x10, 0, 0xFF, 0xFF, 0xFF, 0, 0x00, 0x80, 0xFF, 0},
     {0, 1, 2, 2, 3, 0},
     {{0x10, 0x20, 0x30},
      kWhite,
      {0xFF, 0x80, 0x00},
      {0xFF, 0x80, 0x00},
      kBlack,
      {0x10, 0x20, 0x30}}},
    // 5-5-5 without masks; 16 of 31 widens to 132.
    {"Rgb555",
     16,
     0,
     {},
     {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0000, 0x4210},
     {kRed, kGreen, kBlue, kWhite, kBlack, {132, 132, 132}}},
    // 5-6-5 through bit fields; green 32 of 63 widens to 130.
    {"Rgb565",
     16,
     3,
     Le32s({0xF800, 0x07E0, 0x001F}),
     {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x0400},
     {kRed, kGreen, kBlue, kWhite, kBlack, {0, 130, 0}}},
    {"Bgr24",
     24,
     0,
     {},
     {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0x000000, 0xFFFFFF},
     {kRed, kGreen, kBlue, {0x12, 0x34, 0x56}, kBlack, kWhite}},
    // Stored B G R x: the default of 32 bits ignores the top byte.
    {"Bgrx32",
     32,
     0,
     {},
     {0xFF123456, 0x00FF0000, 0x0000FF00, 0x000000FF, 0, 0xFFFFFFFF},
     {{0x12, 0x34, 0x56}, kRed, kGreen, kBlue, kBlack, kWhite}},
    // Bit fields with red in the low byte.
    {"Rgbx32BitFields",
     32,
     3,
     Le32s({0x0000FF, 0x00FF00, 0xFF0000}),
     {0x0000FF, 0x00FF00, 0xFF0000, 0x563412, 0, 0xFFFFFF},
     {kRed, kGreen, kBlue, {0x12, 0x34, 0x56}, kBlack, kWhite}},
};

class DibFramesTest : public testing::TestWithParam<std::tuple<DibCase, bool>> {};

TEST_P(DibFramesTest, DecodeToTheExactPixels) {
  const auto& [c, topDown] = GetParam();
  const std::vector<std::uint8_t> bytes = DibAvi(c, topDown, {DibChunk(c, topDown)});
  MemoryRandomAccess source(bytes);
  TLead target;
  ASSERT_EQ(ReadAviFrames(target, source, 1, 100).frames, 1);
  const Raster& picture = target.BitmapListItem(0);
  EXPECT_EQ(picture.Bits(), 24);
  ASSERT_EQ(picture.Width(), kWidth);
  ASSERT_EQ(picture.Height(), kHeight);
  EXPECT_EQ(Pixels(picture), c.expected);
}

// A chunk too short for its picture does not decode: it shows the picture
// before it, as a dropped frame does, or black when there is none, and the
// frames after it keep their numbers.
TEST_P(DibFramesTest, AChunkShorterThanThePictureShowsThePictureBefore) {
  const auto& [c, topDown] = GetParam();
  std::vector<std::uint8_t> good = DibChunk(c, topDown);
  std::vector<std::uint8_t> cut(good.begin(), good.end() - 1);
  const std::vector<std::uint8_t> bytes = DibAvi(c, topDown, {cut, good, cut, good});
  MemoryRandomAccess source(bytes);
  TLead target;
  const DecodedBlock block = ReadAviFrames(target, source, 1, 100);
  ASSERT_EQ(block.frames, 4);
  EXPECT_EQ(Pixels(target.BitmapListItem(0)), std::vector<Rgb>(c.expected.size()));
  for (int i = 1; i < 4; ++i) EXPECT_EQ(Pixels(target.BitmapListItem(i)), c.expected) << i;
}

INSTANTIATE_TEST_SUITE_P(Depths, DibFramesTest,
                         testing::Combine(testing::ValuesIn(kCases), testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "TopDown" : "BottomUp");
                         });

TEST(DibFormatTest, DepthsAndMasksNothingDecodesGiveNoFrames) {
  struct Unreadable {
    std::uint16_t bits;
    std::uint32_t compression;
    std::vector<std::uint8_t> formatExtra;
    int cause;
  };
  // 4 bits plain, 24 bits with bit fields, bit fields without their masks.
  for (const Unreadable& u :
       {Unreadable{4, 0, {}, kFrameUnsupported}, Unreadable{24, 3, {}, kFrameUnsupported},
        Unreadable{16, 3, {}, kFrameNoFormat}}) {
    const DibCase c{"", u.bits, u.compression, u.formatExtra, {}, {}};
    const std::vector<std::uint8_t> bytes = DibAvi(c, false, {std::vector<std::uint8_t>(64, 1)});
    MemoryRandomAccess source(bytes);
    TLead target;
    const DecodedBlock block = ReadAviFrames(target, source, 1, 100);
    EXPECT_EQ(block.frames, 0) << u.bits << " bits";
    EXPECT_EQ(block.status, kBlockFrameFailed) << u.bits << " bits";
    EXPECT_EQ(block.cause, u.cause) << u.bits << " bits";
    EXPECT_EQ(target.BitmapListCount(), 0);
  }
}

}  // namespace
}  // namespace dw
