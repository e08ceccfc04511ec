#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "input/DefaultFrameSource.h"
#include "input/FirstFrame.h"
#include "input/Framectl.h"
#include "tests/support/AviFixture.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

// Pictures as large as the limits take: 300 MB each at 24 bits, so that
// 100 of them would take 30 GB.
constexpr int kWide = 16384;
constexpr int kHigh = 6103;
constexpr std::int64_t kPictureBytes = std::int64_t{kWide} * kHigh * 3;

void WriteAll(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// An uncompressed AVI of that size whose 100 frames are all dropped: a
// file of 3 KB.
bool WriteDroppedFramesAvi(const std::filesystem::path& file) {
  test::AviLayout layout{{test::VideoStream(100, 0)}};
  layout.width = kWide;
  layout.height = kHigh;
  WriteAll(file, test::MakeAvi(layout).bytes);
  return true;
}

// A GIF that FFmpeg's GIF encoder wrote with 100 frames of 16 x 16, its
// canvas (the logical screen) then made that large: the decoder lays every
// frame on the whole canvas.
bool WriteHugeCanvasGif(const std::filesystem::path& file) {
  const std::filesystem::path small = file.parent_path() / "small.gif";
  if (!test::WriteMedia(
          small, {.muxer = "gif", .encoder = "gif", .frames = 100, .width = 16, .height = 16})) {
    return false;
  }
  std::ifstream in(small, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  if (bytes.size() < 13) return false;
  bytes[6] = kWide & 0xFF;
  bytes[7] = kWide >> 8;
  bytes[8] = kHigh & 0xFF;
  bytes[9] = kHigh >> 8;
  WriteAll(file, bytes);
  return true;
}

// The most memory the process has held, in bytes.
std::int64_t PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return std::int64_t{usage.ru_maxrss} * 1024;
}

struct HugeFile {
  const char* name;
  const char* file;
  std::function<bool(const std::filesystem::path&)> write;
};

void PrintTo(const HugeFile& f, std::ostream* os) { *os << f.name; }

class WindowBudgetTest : public testing::TestWithParam<HugeFile> {
 protected:
  static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

  void SetUp() override {
    if (!GetParam().write(file_)) GTEST_SKIP() << "no encoder for the file";
    ASSERT_LT(std::filesystem::file_size(file_), 8192U);
  }

  test::TempDir dir_;
  std::filesystem::path file_ = dir_ / GetParam().file;
};

// Adding the file as the window does (decode test, then the store) and
// going through its frames holds one picture a window, keeps the frames'
// numbers, and stays far below what 100 pictures would take. Run in a
// child process, whose peak memory is its own.
TEST_P(WindowBudgetTest, AWindowHoldsOnePictureAndMemoryStaysBounded) {
  const auto run = [this] {
    // Should the budget fail, allocations fail here rather than take the
    // machine's memory.
    const rlimit space{std::uint64_t{6} << 30, std::uint64_t{6} << 30};
    setrlimit(RLIMIT_AS, &space);
    DefaultFrameSource decoders;
    TFrameControl store(decoders);
    TLead work;
    if (DecodeFirstFrame(decoders, work, file_) != kInputOk) std::exit(2);
    work.ClearBitmapList();
    if (store.InsertAfter(file_, 100) != kInputOk) std::exit(3);
    if (store.TotalFrames() != 100) std::exit(4);
    for (const int index : {0, 1, 2, 57, 99}) {
      const Raster& shown = store.Select(index)->Bitmap();
      const TFrameData& source = *store.Current();
      if (!source.HoldsFrame(index)) std::exit(5);
      if (shown.Width() != kWide || shown.Height() != kHigh) std::exit(6);
      if (source.DecodedWindowFrames() != 1 || source.windowBase != index) std::exit(7);
      if (source.control.BitmapListCount() != 1) std::exit(8);
    }
    const std::int64_t peak = PeakResidentBytes();
    std::fprintf(stderr, "peak %lld MB\n", static_cast<long long>(peak >> 20));
    std::exit(peak < 5 * kPictureBytes ? 0 : 9);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "peak");
}

INSTANTIATE_TEST_SUITE_P(
    Files, WindowBudgetTest,
    testing::Values(HugeFile{"DroppedFramesAvi", "dropped.avi", WriteDroppedFramesAvi},
                    HugeFile{"HugeCanvasGif", "canvas.gif", WriteHugeCanvasGif}),
    [](const testing::TestParamInfo<HugeFile>& info) { return info.param.name; });

}  // namespace
}  // namespace dw
