/*
 * Checks how DecodeBlock chooses a decoder by file extension, what it reports when nothing is
 * decoded, and what it then leaves in the control. Each test writes small fixture files to a
 * temporary directory, calls DecodeBlock with a first frame and a frame count, and compares the
 * returned frames, status and cause with the TLead's picture list. Stills run from a table of
 * cases; missing files, bad counts and AVI clips have tests of their own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/AviStatus.h"
#include "input/decode/DecodeBlock.h"
#include "input/decode/PictureStatus.h"
#include "tests/support/AviFixture.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"
#include "tests/support/PngFixture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The stream is a temporary, so it is flushed and closed when the statement ends, before
// DecodeBlock opens the file.
void Write(const std::filesystem::path& file, const Bytes& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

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
  // Three samples a pixel, so 1 x 2 pixels take six.
  written.samples = {0, 255, 0, 9, 9, 9};
  return test::MakePng(written);
}

Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

Bytes Jpeg() {
  return test::MakeJpeg(test::PlainPicture(8, 8, {90, 90, 90}), test::JpegKind::Baseline);
}

struct StillCase {
  const char* name;
  const char* fileName;
  Bytes bytes;
  DecodedBlock result;
  int width;  // of the picture the control then holds
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of a dump
// of its bytes.
void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

class DecodeBlockStillTest : public testing::TestWithParam<StillCase> {};

TEST_P(DecodeBlockStillTest, DecodesByTheLowerCasedExtension) {
  const StillCase& c = GetParam();
  test::TempDir dir;
  Write(dir / c.fileName, c.bytes);
  TLead target;
  // Two pictures, 5 and 6 wide, go in first. The fixtures are 2, 1 and 8 wide, so a leftover
  // picture cannot pass for the decoded one, and a list that was added to instead of replaced
  // shows in the count.
  target.InsertBitmapListItem(-1, Raster(5, 5, 24));
  target.InsertBitmapListItem(-1, Raster(6, 6, 24));
  const DecodedBlock block = DecodeBlock(target, dir / c.fileName, 1, 100);
  EXPECT_EQ(block.frames, c.result.frames);
  EXPECT_EQ(block.status, c.result.status);
  EXPECT_EQ(block.cause, c.result.cause) << PictureStatusText(block.cause);
  if (c.result.frames == 1) {
    // The picture replaces the whole list.
    ASSERT_EQ(target.BitmapListCount(), 1);
    EXPECT_EQ(target.Bitmap().Bits(), 24);
    EXPECT_EQ(target.Bitmap().Width(), c.width);
  } else {
    EXPECT_EQ(target.BitmapListCount(), 2) << "a file not decoded here leaves the control alone";
  }
}

// The members left out keep their defaults, so a success is compared on status and cause too.
constexpr DecodedBlock kOnePicture{1};
constexpr DecodedBlock kFfmpegKind{0, kBlockFfmpegKind};

// Cutting the BMP to 20 bytes keeps its 14-byte file header, signature included, but only 6 bytes
// of what follows. It therefore counts as damaged, whereas the empty .jpg has no signature and
// counts as not of this kind. The names become part of the test names, so they must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Stills, DecodeBlockStillTest,
    testing::Values(
        StillCase{"Bmp", "a.bmp", Bmp(), kOnePicture, 2},
        StillCase{"Png", "a.png", Png(), kOnePicture, 1},
        StillCase{"Jpg", "a.jpg", Jpeg(), kOnePicture, 8},
        StillCase{"UpperCaseJpg", "a.JPG", Jpeg(), kOnePicture, 8},
        StillCase{"MixedCaseBmp", "a.Bmp", Bmp(), kOnePicture, 2},
        StillCase{"Jpeg", "a.jpeg", Jpeg(), kOnePicture, 8},
        StillCase{"Jfif", "a.JFIF", Jpeg(), kOnePicture, 8},
        // Left to FFmpeg's loader.
        StillCase{"NoExtension", "jpg", Jpeg(), kFfmpegKind, 0},
        // A .png without the PNG signature is not decoded here,
        // rather than an empty picture reported as decoded.
        StillCase{"PngWithoutSignature",
                  "a.png",
                  Jpeg(),
                  {0, kBlockPictureFailed, kPictureNotThisKind},
                  0},
        StillCase{
            "DamagedBmp", "a.bmp", Cut(Bmp(), 20), {0, kBlockPictureFailed, kPictureDamaged}, 0},
        StillCase{"EmptyJpg", "a.jpg", Bytes{}, {0, kBlockPictureFailed, kPictureNotThisKind}, 0}),
    [](const testing::TestParamInfo<StillCase>& info) { return info.param.name; });

// The order of the checks matters here: a.gif with a count of 0 reports the missing count, not
// that its kind is left to FFmpeg. Its content is never needed, so an empty file will do.
TEST(DecodeBlockTest, AMissingFileOrNoCountDecodesNothing) {
  test::TempDir dir;
  Write(dir / "a.bmp", Bmp());
  Write(dir / "a.gif", Bytes{});
  struct Case {
    std::filesystem::path file;
    int count;
    int status;
  };
  // A missing file is missing whatever else is wrong with the call.
  for (const Case& c :
       {Case{dir / "missing.bmp", 100, kBlockMissing}, Case{dir / "missing.gif", 0, kBlockMissing},
        Case{dir / "a.bmp", 0, kBlockNoCount}, Case{dir / "a.bmp", -1, kBlockNoCount},
        Case{dir / "a.gif", 0, kBlockNoCount}}) {
    // A new control for each case, so that HasBitmap can only be true if this call put a picture
    // there.
    TLead target;
    const DecodedBlock block = DecodeBlock(target, c.file, 1, c.count);
    EXPECT_EQ(block.frames, 0) << c.file << " " << c.count;
    EXPECT_EQ(block.status, c.status) << c.file << " " << c.count;
    EXPECT_FALSE(target.HasBitmap());
  }
}

TEST(DecodeBlockTest, AnAviGivesTheFramesOfTheBlockOrTheReadersCause) {
  test::TempDir dir;
  test::AviLayout written;
  written.streams.push_back(test::VideoStream(5));
  Write(dir / "clip.AVI", test::MakeAvi(written).bytes);
  // RIFF stands at offset 3 here, not at the start where an AVI has it.
  Write(dir / "text.avi", {'n', 'o', ' ', 'R', 'I', 'F', 'F'});
  TLead target;
  // Frames are numbered from 1 and the count is an upper limit: from frame 4 of 5, asking for 100
  // gives frames 4 and 5. The first item must then be frame 4, which its red value of 4 confirms.
  EXPECT_EQ(DecodeBlock(target, dir / "clip.AVI", 4, 100).frames, 2);
  ASSERT_EQ(target.BitmapListCount(), 2);
  EXPECT_EQ(target.BitmapListItem(0).At(0, 0).r, 4);
  EXPECT_EQ(target.BitmapDelay, 33);

  // Frame 6 is one past the end of the clip. Both failures below share one status, so only the
  // cause tells a block without frames from a file that is no AVI.
  const DecodedBlock pastTheEnd = DecodeBlock(target, dir / "clip.AVI", 6, 100);
  EXPECT_EQ(pastTheEnd.frames, 0);
  EXPECT_EQ(pastTheEnd.status, kBlockAviFailed);
  EXPECT_EQ(pastTheEnd.cause, kAviNoFrame);
  const DecodedBlock notAvi = DecodeBlock(target, dir / "text.avi", 1, 100);
  EXPECT_EQ(notAvi.frames, 0);
  EXPECT_EQ(notAvi.status, kBlockAviFailed);
  EXPECT_EQ(notAvi.cause, kAviNotAvi);
}

}  // namespace
}  // namespace dw
