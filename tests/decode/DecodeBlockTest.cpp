/*
 * Checks how DecodeBlock picks a decoder by file extension and what it leaves in the control. Each
 * test writes small made-up files into a temporary directory and passes the path, the first frame
 * and a count; the result is the number of pictures decoded. A still replaces the control's list
 * by one picture, an AVI by the frames of the block, and a still that cannot be decoded leaves the
 * list as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/DecodeBlock.h"
#include "tests/support/AviFixture.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"
#include "tests/support/PngFixture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before anything reads it.
void Write(const std::filesystem::path& file, const Bytes& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The three sample pictures are 2, 1 and 8 wide. These widths differ from each other and from the
// 5 and 6 already in the control, so a width tells which picture was decoded.
Bytes Bmp() {
  test::BmpLayout written;
  written.width = 2;
  written.height = 1;
  written.pixels = {0xFF0000, 0x0000FF};
  return test::MakeBmp(written);
}

Bytes Png() {
  test::PngLayout written;
  written.width = 1;
  written.height = 2;
  written.samples = {0, 255, 0, 9, 9, 9};
  return test::MakePng(written);
}

// Meant for sizes below the current one; a larger size would append zero bytes.
Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

Bytes Jpeg() {
  return test::MakeJpeg(test::PlainPicture(8, 8, {90, 90, 90}), test::JpegKind::Baseline);
}

// A result of 0 means the width is not looked at, so those cases give 0 for it.
struct StillCase {
  const char* name;
  const char* fileName;
  Bytes bytes;
  int result;
  int width;  // of the picture the control then holds
};

void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

class DecodeBlockStillTest : public testing::TestWithParam<StillCase> {};

TEST_P(DecodeBlockStillTest, DecodesByTheLowerCasedExtension) {
  const StillCase& c = GetParam();
  test::TempDir dir;
  Write(dir / c.fileName, c.bytes);
  TLead target;
  // Two pictures are put in first, so that a replaced list (1) and an untouched one (2) have
  // different counts.
  target.InsertBitmapListItem(-1, Raster(5, 5, 24));
  target.InsertBitmapListItem(-1, Raster(6, 6, 24));
  EXPECT_EQ(DecodeBlock(target, dir / c.fileName, 1, 100), c.result);
  if (c.result == 1) {
    // The picture replaces the whole list.
    ASSERT_EQ(target.BitmapListCount(), 1);
    // The decoded still is held with 24 bits per pixel, whichever of the three formats it came
    // from.
    EXPECT_EQ(target.Bitmap().Bits(), 24);
    EXPECT_EQ(target.Bitmap().Width(), c.width);
  } else {
    EXPECT_EQ(target.BitmapListCount(), 2) << "a file not decoded here leaves the control alone";
  }
}

// Name and content are varied apart: good JPEG bytes are refused under .jpeg, without an extension
// and under .png, while a right extension does not help a file cut to 20 bytes or an empty one.
INSTANTIATE_TEST_SUITE_P(Stills, DecodeBlockStillTest,
                         testing::Values(StillCase{"Bmp", "a.bmp", Bmp(), 1, 2},
                                         StillCase{"Png", "a.png", Png(), 1, 1},
                                         StillCase{"Jpg", "a.jpg", Jpeg(), 1, 8},
                                         StillCase{"UpperCaseJpg", "a.JPG", Jpeg(), 1, 8},
                                         StillCase{"MixedCaseBmp", "a.Bmp", Bmp(), 1, 2},
                                         // Left to the engine's own loader.
                                         StillCase{"Jpeg", "a.jpeg", Jpeg(), 0, 0},
                                         StillCase{"NoExtension", "jpg", Jpeg(), 0, 0},
                                         // A .png without the PNG signature is not decoded here,
                                         // rather than an empty picture reported as decoded.
                                         StillCase{"PngWithoutSignature", "a.png", Jpeg(), 0, 0},
                                         StillCase{"DamagedBmp", "a.bmp", Cut(Bmp(), 20), 0, 0},
                                         StillCase{"EmptyJpg", "a.jpg", Bytes{}, 0, 0}),
                         [](const testing::TestParamInfo<StillCase>& info) {
                           return info.param.name;
                         });

TEST(DecodeBlockTest, AMissingFileOrNoCountDecodesNothing) {
  test::TempDir dir;
  Write(dir / "a.bmp", Bmp());
  TLead target;
  EXPECT_EQ(DecodeBlock(target, dir / "missing.bmp", 1, 100), 0);
  // The file itself is good here, so the 0 comes from the count alone.
  EXPECT_EQ(DecodeBlock(target, dir / "a.bmp", 1, 0), 0);
  EXPECT_EQ(DecodeBlock(target, dir / "a.bmp", 1, -1), 0);
  EXPECT_FALSE(target.HasBitmap());
}

// The upper case extension also covers the lower-casing for videos.
TEST(DecodeBlockTest, AnAviGivesTheFramesOfTheBlock) {
  test::TempDir dir;
  test::AviLayout written;
  written.streams.push_back(test::VideoStream(5));
  Write(dir / "clip.AVI", test::MakeAvi(written).bytes);
  TLead target;
  // The block starts at frame 4 of 5, counted from 1, so only frames 4 and 5 are left of the 100
  // asked for.
  EXPECT_EQ(DecodeBlock(target, dir / "clip.AVI", 4, 100), 2);
  ASSERT_EQ(target.BitmapListCount(), 2);
  EXPECT_EQ(target.BitmapListItem(0).At(0, 0).r, 4);
  EXPECT_EQ(target.BitmapDelay, 33);
  // Frame 6 lies past the end, which gives 0 and not the last frame.
  EXPECT_EQ(DecodeBlock(target, dir / "clip.AVI", 6, 100), 0);
}

}  // namespace
}  // namespace dw
