// Files refused for a limit stay refused whichever decoder would read them.

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "input/DefaultFrameSource.h"
#include "input/FirstFrame.h"
#include "input/Framectl.h"
#include "input/InputStatus.h"
#include "input/decode/AviStatus.h"
#include "input/decode/FfmpegStatus.h"
#include "input/decode/JpegReader.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The real decoders, counting what FFmpeg's loader is asked.
class CountingDecoders : public DefaultFrameSource {
 public:
  int FfmpegLoad(TLead& target, const std::filesystem::path& file, int firstPage,
                 int pages) override {
    ++engineLoads;
    return DefaultFrameSource::FfmpegLoad(target, file, firstPage, pages);
  }

  int engineLoads = 0;
};

// A JPEG of more scans than the program's reader takes is not handed to
// FFmpeg (which decodes it, and takes minutes on some such files); one the
// program reads itself meets the same limit. Both name the limit.
TEST(LimitRefusal, AJpegOfTooManyScansIsRefusedByEveryDecoder) {
  test::TempDir dir;
  const Raster picture = test::BusyPicture(32, 24);
  const std::vector<std::uint8_t> allowed = test::MakeJpegWithScans(picture, kMaxJpegScans);
  const std::vector<std::uint8_t> tooMany = test::MakeJpegWithScans(picture, kMaxJpegScans + 1);
  struct Case {
    const char* name;
    const std::vector<std::uint8_t>& bytes;
    int status;
    // FFmpeg's loader's loads for the decode test and the store's first window.
    int engineLoads;
  };
  const Case cases[] = {
      {"allowed.jpg", allowed, kInputOk, 0},       {"allowed.jpeg", allowed, kInputOk, 0},
      {"allowed", allowed, kInputOk, 2},           {"scans.jpg", tooMany, kFfmpegTooLarge, 0},
      {"scans.jpeg", tooMany, kFfmpegTooLarge, 0}, {"scans", tooMany, kFfmpegTooLarge, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingDecoders decoder;
    Write(dir / c.name, c.bytes);
    TLead work;
    EXPECT_EQ(DecodeFirstFrame(decoder, work, dir / c.name), c.status);
    EXPECT_EQ(work.HasBitmap(), c.status == kInputOk);
    if (c.status == kInputOk) {
      EXPECT_EQ(work.Bitmap().Width(), 32);
    }

    // The store's windows take the same way: no picture of a refused file.
    TFrameControl store(decoder);
    ASSERT_EQ(store.InsertAfter(dir / c.name, 100), kInputOk);
    EXPECT_EQ(store.Select(0)->HasBitmap(), c.status == kInputOk);
    EXPECT_EQ(decoder.engineLoads, c.engineLoads);
  }
}

// The real decoders, but the own AVI reader gives up for time on every file.
class OutOfTimeDecoders : public CountingDecoders {
 public:
  DecodedBlock DecodeBlock(TLead&, const std::filesystem::path&, int, int) override {
    return {0, kBlockAviFailed, kAviTimedOut};
  }
};

// An AVI file the own reader gave up on for time is not handed to FFmpeg,
// which would hold the window as long again, and the cause is the time.
TEST(LimitRefusal, AnAviOutOfTimeIsNotReadAgainByFfmpeg) {
  test::TempDir dir;
  Write(dir / "clip.avi", {'R', 'I', 'F', 'F'});
  OutOfTimeDecoders decoder;
  TLead work;
  EXPECT_EQ(DecodeFirstFrame(decoder, work, dir / "clip.avi"), kInputTimedOut);
  EXPECT_EQ(decoder.engineLoads, 0);
}

}  // namespace
}  // namespace dw
