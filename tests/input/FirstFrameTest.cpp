/*
 * Checks DecodeFirstFrame, which fills a TLead with the first picture of a file and returns an
 * input status. The parameterized test drives it with a FakeFrameSource that logs each request, so
 * a case can tell whether the program's own decoders sufficed or the engine was asked as well. The
 * second test runs the same call on small files written to a temporary directory. In both, the
 * control holds a foreign picture beforehand, which a failed decode has to remove.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <vector>

#include "input/DefaultFrameSource.h"
#include "input/FirstFrame.h"
#include "input/InputStatus.h"
#include "input/decode/FfmpegStatus.h"
#include "tests/input/FakeFrameSource.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

using test::FakeFrameSource;
using test::NumberedFrame;

struct FirstFrameCase {
  const char* name;
  FakeFrameSource::File file;
  int status;
  // FFmpeg's loader was asked for the first page.
  bool engineAsked;
};

void PrintTo(const FirstFrameCase& c, std::ostream* os) { *os << c.name; }

class FirstFrameTest : public testing::TestWithParam<FirstFrameCase> {};

// Each file starts with a picture of an earlier file in `work`: it never
// passes for the file's own, which is frame 0 of the file when it decodes.
TEST_P(FirstFrameTest, OwnDecodersThenTheEngine) {
  const FirstFrameCase& c = GetParam();
  FakeFrameSource decoder;
  decoder.Add("/in/file", c.file);
  TLead work;
  // No file added here yields file 9, frame 9, so a picture left over from before cannot pass the
  // check for NumberedFrame(1, 0).
  work.SetBitmap(NumberedFrame(9, 9));
  EXPECT_EQ(DecodeFirstFrame(decoder, work, "/in/file"), c.status);
  ASSERT_EQ(decoder.decodes.size(), 1U);
  EXPECT_EQ(decoder.decodes[0].first, 0);
  EXPECT_EQ(decoder.decodes[0].count, 1);
  // The two ways count differently: the decoders are asked for frame 0, the engine for page 1. The
  // size is asserted first because the entry is read next.
  ASSERT_EQ(decoder.engineLoads.size(), c.engineAsked ? 1U : 0U);
  if (c.engineAsked) {
    EXPECT_EQ(decoder.engineLoads[0].first, 1);
    EXPECT_EQ(decoder.engineLoads[0].count, 1);
  }
  if (c.status == kInputOk) {
    ASSERT_EQ(work.BitmapListCount(), 1);
    EXPECT_EQ(work.Bitmap(), NumberedFrame(1, 0));
  } else {
    EXPECT_FALSE(work.HasBitmap());
  }
}

// A decoder that yields no frame still hands over to the engine, but running out of memory ends
// the attempt at once. The names become part of the test names, so they must be unique and free of
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Files, FirstFrameTest,
    testing::Values(
        FirstFrameCase{"OwnDecoder", {}, kInputOk, false},
        FirstFrameCase{"OwnDecoderVideo", {.frames = 120}, kInputOk, false},
        FirstFrameCase{"FfmpegFallback", {.decodes = false}, kInputOk, true},
        FirstFrameCase{"FfmpegStatus",
                       {.decodes = false, .ffmpegStatus = kFfmpegTooLarge},
                       kInputTooLarge,
                       true},
        FirstFrameCase{
            "FfmpegThrows", {.decodes = false, .ffmpegThrows = true}, kInputUnreadable, true},
        FirstFrameCase{"NothingDecodes", {.frames = 0, .decodes = false}, kInputNoPicture, true},
        FirstFrameCase{"OwnDecoderGivesNoFrame", {.frames = 0}, kInputNoPicture, true},
        FirstFrameCase{"OutOfMemory", {.outOfMemory = true}, kInputOutOfMemory, false}),
    [](const testing::TestParamInfo<FirstFrameCase>& info) { return info.param.name; });

void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are on disk before a
  // decoder opens the file.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The picture dialog's preview and the add command share the decode through
// the real decoders.
TEST(FirstFrameRealFilesTest, TheProgramsDecodersThenTheEngine) {
  test::TempDir dir;
  const std::vector<std::uint8_t> bmp =
      test::MakeBmp({.width = 3, .height = 2, .pixels = std::vector<std::uint32_t>(6, 0x102030)});
  Write(dir / "a.bmp", bmp);
  // Not the program's own kind: FFmpeg's loader reads the same bitmap.
  Write(dir / "a.dib", bmp);
  Write(dir / "text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
  DefaultFrameSource decoder;
  TLead work;
  for (const char* name : {"a.bmp", "a.dib"}) {
    SCOPED_TRACE(name);
    work.SetBitmap(Raster(7, 7, 24));
    ASSERT_EQ(DecodeFirstFrame(decoder, work, dir / name), kInputOk);
    ASSERT_EQ(work.BitmapListCount(), 1);
    EXPECT_EQ(work.Bitmap().Width(), 3);
    EXPECT_EQ(work.Bitmap().At(2, 1), (Rgb{0x10, 0x20, 0x30}));
  }
  work.SetBitmap(Raster(7, 7, 24));
  EXPECT_NE(DecodeFirstFrame(decoder, work, dir / "text.png"), kInputOk);
  EXPECT_FALSE(work.HasBitmap());
}

}  // namespace
}  // namespace dw
