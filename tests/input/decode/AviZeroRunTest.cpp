#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "core/engine/TLead.h"
#include "input/DefaultFrameSource.h"
#include "input/FirstFrame.h"
#include "input/InputStatus.h"
#include "input/decode/AviFile.h"
#include "input/decode/CountInputFrames.h"
#include "input/decode/FileRandomAccess.h"
#include "input/decode/MemoryRandomAccess.h"
#include "tests/support/AviFixture.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr std::uintmax_t kExtended = std::uintmax_t{1} << 30;
constexpr int kFrames = 12;

void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

void PutLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// What opening, counting and decoding the first frame gave.
struct Seen {
  int open = -1;
  std::uint32_t length = 0;
  int counted = 0;
  int firstFrame = -1;
};

Seen OpenCountAndDecode(const std::filesystem::path& file) {
  Seen seen;
  FileRandomAccess source;
  if (source.Open(file)) {
    AviFile avi;
    seen.open = avi.Open(source);
    if (seen.open == kAviOk) seen.length = avi.Length(0);
  }
  seen.counted = CountInputFrames(file);
  DefaultFrameSource decoders;
  TLead work;
  seen.firstFrame = DecodeFirstFrame(decoders, work, file);
  return seen;
}

// Runs the reading on a thread of its own so that a reader that walks the
// zeros fails the test at the deadline instead of holding it for minutes.
std::optional<Seen> WithinDeadline(const std::filesystem::path& file, seconds deadline) {
  auto task =
      std::make_shared<std::packaged_task<Seen()>>([file] { return OpenCountAndDecode(file); });
  std::future<Seen> result = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  if (result.wait_for(deadline) != std::future_status::ready) return std::nullopt;
  return result.get();
}

// The start of the first LIST 'movi' of a made file.
std::size_t MoviStart(const test::AviBytes& avi) {
  for (const std::size_t start : avi.chunkStarts) {
    if (std::memcmp(avi.bytes.data() + start, "LIST", 4) == 0 &&
        std::memcmp(avi.bytes.data() + start + 8, "movi", 4) == 0) {
      return start;
    }
  }
  return 0;
}

// A valid clip extended with zeros to 1 GiB (as `truncate -s 1G` does, so
// the files take no disk) opens, counts and decodes at once: the zeros hold
// no chunk, and the walk stops where they start past the last chunk, also
// where the sizes of a writer that reserved the space run over them.
TEST(AviZeroRun, AClipFollowedByZerosOpensAtOnce) {
  const test::TempDir dir;
  const auto fromFfmpeg = dir / "ffmpeg.avi";
  ASSERT_TRUE(
      test::WriteMedia(fromFfmpeg, {.muxer = "avi", .encoder = "mjpeg", .frames = kFrames}));

  std::vector<test::AviStreamLayout> video{test::VideoStream(kFrames)};
  Write(dir / "no_index.avi",
        test::MakeAvi({.streams = video, .index = test::AviIndexKind::kNone}).bytes);
  Write(dir / "opendml.avi",
        test::MakeAvi({.streams = video, .index = test::AviIndexKind::kOpenDml, .framesPerPart = 5})
            .bytes);
  // The RIFF part and its movi list claim the reserved space up to the end.
  test::AviBytes reserved = test::MakeAvi({.streams = video, .index = test::AviIndexKind::kNone});
  const std::size_t movi = MoviStart(reserved);
  ASSERT_NE(movi, 0u);
  PutLe32(reserved.bytes, 4, kExtended - 8);
  PutLe32(reserved.bytes, movi + 4, kExtended - movi - 8);
  Write(dir / "reserved.avi", reserved.bytes);
  // Zeros where a writer left room before the movi list are walked over:
  // chunks follow them.
  test::AviBytes padded = test::MakeAvi({.streams = video, .index = test::AviIndexKind::kNone});
  const std::size_t paddedMovi = MoviStart(padded);
  ASSERT_NE(paddedMovi, 0u);
  padded.bytes.insert(padded.bytes.begin() + static_cast<std::ptrdiff_t>(paddedMovi), 4096, 0);
  PutLe32(padded.bytes, 4, padded.bytes.size() - 8);
  Write(dir / "padded.avi", padded.bytes);

  for (const char* name :
       {"ffmpeg.avi", "no_index.avi", "opendml.avi", "reserved.avi", "padded.avi"}) {
    SCOPED_TRACE(name);
    std::filesystem::resize_file(dir / name, kExtended);
    const std::optional<Seen> seen = WithinDeadline(dir / name, seconds(10));
    ASSERT_TRUE(seen) << "still reading after 10 s";
    EXPECT_EQ(seen->open, kAviOk);
    EXPECT_EQ(seen->length, static_cast<std::uint32_t>(kFrames));
    EXPECT_EQ(seen->counted, kFrames);
    EXPECT_EQ(seen->firstFrame, kInputOk);
  }
}

// Reads that each take a millisecond: a walk over thousands of chunks.
class SlowSource : public RandomAccess {
 public:
  explicit SlowSource(std::span<const std::uint8_t> bytes) : memory_(bytes) {}
  std::uint64_t Size() const override { return memory_.Size(); }
  bool ReadAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) override {
    std::this_thread::sleep_for(milliseconds(1));
    return memory_.ReadAt(offset, data, size);
  }

 private:
  MemoryRandomAccess memory_;
};

// Opening gives up when its time is over, as FFmpeg's loader does, and
// says so; in time the same file opens.
TEST(AviZeroRun, OpeningGivesUpAtItsTimeLimit) {
  // Enough small chunks that a scan reads the source many times even in
  // large blocks.
  const test::AviBytes file = test::MakeAvi(
      {.streams = {test::VideoStream(200'000, 8)}, .index = test::AviIndexKind::kNone});
  struct Case {
    const char* name;
    milliseconds allowed;
    int status;
  };
  for (const Case& c :
       {Case{"outOfTime", milliseconds(5), kAviTimedOut}, Case{"inTime", kAviTimeLimit, kAviOk}}) {
    SCOPED_TRACE(c.name);
    SlowSource source(file.bytes);
    AviFile avi;
    EXPECT_EQ(avi.Open(source, c.allowed), c.status);
    EXPECT_EQ(avi.Streams().size(), c.status == kAviOk ? 1u : 0u);
  }
}

}  // namespace
}  // namespace dw
