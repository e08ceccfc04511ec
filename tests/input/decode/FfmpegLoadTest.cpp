#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "input/decode/FfmpegLoader.h"
#include "input/decode/MemoryRandomAccess.h"
#include "tests/support/FfmpegCommand.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/PhoneMedia.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

struct Made {
  const char* name;
  test::MediaRecipe written;
};

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The painted index of every loaded frame, -1 where none can be told.
std::vector<int> Indexes(const TLead& lead) {
  std::vector<int> indexes;
  for (int i = 0; i < lead.BitmapListCount(); ++i) {
    indexes.push_back(test::PaintedIndex(lead.BitmapListItem(i)));
  }
  return indexes;
}

std::vector<int> Range(int first, int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(first + i);
  return values;
}

// Every kind FFmpeg's loader reads: its count, and a load from the start that
// gives every frame in order as 24-bit pictures of the file's size.
TEST(FfmpegLoad, ReadsEveryKindFromTheStart) {
  const Made cases[] = {
      {"ffv1.mkv", {"matroska", "ffv1", 12}},
      {"png.mkv", {"matroska", "png", 12}},
      {"png.mov", {"mov", "png", 12}},
      {"mjpeg.avi", {"avi", "mjpeg", 12}},
      {"mpeg4.mp4", {"mp4", "mpeg4", 12, 48, 32, 10, 2}},
      {"anim.gif", {"gif", "gif", 12}},
      {"still.png", {nullptr, "png", 1}},
      {"still.tiff", {nullptr, "tiff", 1}},
      {"still.webp", {nullptr, "libwebp", 1}},
  };
  test::TempDir dir;
  for (const Made& c : cases) {
    SCOPED_TRACE(c.name);
    if (!test::EncoderAvailable(c.written.encoder)) continue;
    ASSERT_TRUE(test::WriteMedia(dir / c.name, c.written));
    EXPECT_EQ(FfmpegFrameCount(dir / c.name), c.written.frames);
    TLead lead;
    ASSERT_EQ(FfmpegLoad(lead, dir / c.name, 1, 100), kFfmpegOk);
    EXPECT_EQ(Indexes(lead), Range(0, c.written.frames));
    const Raster& first = lead.BitmapListItem(0);
    EXPECT_EQ(first.Bits(), 24);
    EXPECT_EQ(first.Width(), c.written.width);
    EXPECT_EQ(first.Height(), c.written.height);
  }
}

// Pictures whose bytes carry no signature FFmpeg knows them by: a TGA, an
// SVG on one line or after a byte-order mark. Read as the ffmpeg command
// reads them from their name.
TEST(FfmpegLoad, FormatsKnownByTheirNameAreRead) {
  test::TempDir dir;
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
      "<rect width=\"40\" height=\"30\" fill=\"#c03020\"/>"
      "<circle cx=\"20\" cy=\"15\" r=\"9\" fill=\"#20a040\"/></svg>\n";
  const auto text = [&](const std::string& prefix) {
    const std::string bytes = prefix + svg;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  };
  WriteAll(dir / "line.svg", text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  WriteAll(dir / "marked.svg", text("\xEF\xBB\xBF"));
  test::MediaRecipe targa;
  targa.muxer = nullptr;
  targa.encoder = "targa";
  ASSERT_TRUE(test::WriteMedia(dir / "picture.tga", targa,
                               [&](int) { return test::ClipFrame(targa.width, targa.height, 3); }));
  struct Case {
    const char* name;
    int width;
    int height;
  };
  for (const Case& c : {Case{"picture.tga", targa.width, targa.height}, Case{"line.svg", 40, 30},
                        Case{"marked.svg", 40, 30}}) {
    SCOPED_TRACE(c.name);
    const std::vector<Raster> reference =
        test::FfmpegCommandFrames(dir / c.name, c.width, c.height);
    ASSERT_EQ(reference.size(), 1U);
    EXPECT_EQ(FfmpegFrameCount(dir / c.name), 1);
    TLead lead;
    ASSERT_EQ(FfmpegLoad(lead, dir / c.name, 1, 100), kFfmpegOk);
    ASSERT_EQ(lead.BitmapListCount(), 1);
    EXPECT_LT(test::MeanDifference(lead.Bitmap(), reference[0]), 1.0);
  }
}

// A block starting inside a group of pictures is the same frames, pixel for
// pixel, as the ones a read from the start gives at those positions, in
// containers that seek by timestamp in different ways.
TEST(FfmpegLoad, SeeksExactlyToTheFirstWantedFrame) {
  const Made cases[] = {
      {"mpeg4.mp4", {"mp4", "mpeg4", 60, 48, 32, 10, 2}},
      {"mpeg4.mkv", {"matroska", "mpeg4", 60, 48, 32, 10, 2}},
      {"mpeg4.avi", {"avi", "mpeg4", 60, 48, 32, 10, 0}},
      {"anim.gif", {"gif", "gif", 60}},
  };
  test::TempDir dir;
  for (const Made& c : cases) {
    SCOPED_TRACE(c.name);
    if (!test::EncoderAvailable(c.written.encoder)) continue;
    ASSERT_TRUE(test::WriteMedia(dir / c.name, c.written));
    TLead whole;
    ASSERT_EQ(FfmpegLoad(whole, dir / c.name, 1, 100), kFfmpegOk);
    ASSERT_EQ(Indexes(whole), Range(0, 60));

    TLead block;
    ASSERT_EQ(FfmpegLoad(block, dir / c.name, 37, 100), kFfmpegOk);
    ASSERT_EQ(Indexes(block), Range(36, 24));
    for (int i = 0; i < block.BitmapListCount(); ++i) {
      EXPECT_EQ(block.BitmapListItem(i), whole.BitmapListItem(36 + i)) << "frame " << 37 + i;
    }
    // Key frames, the frames on either side of them, and the last frame.
    for (int first : {2, 10, 11, 12, 21, 50, 60}) {
      const int count = std::min(3, 61 - first);
      ASSERT_EQ(FfmpegLoad(block, dir / c.name, first, 3), kFfmpegOk) << first;
      ASSERT_EQ(Indexes(block), Range(first - 1, count)) << first;
      for (int i = 0; i < count; ++i) {
        EXPECT_EQ(block.BitmapListItem(i), whole.BitmapListItem(first - 1 + i)) << first;
      }
    }
  }
}

TEST(FfmpegLoad, BlockBoundsAndPageCounts) {
  test::TempDir dir;
  const auto file = dir / "clip.mkv";
  ASSERT_TRUE(test::WriteMedia(file, {"matroska", "ffv1", 20}));
  struct Case {
    int first;
    int pages;
    int status;
    std::vector<int> indexes;
  };
  const Case cases[] = {
      {0, 3, kFfmpegOk, {0, 1, 2}}, {-5, 2, kFfmpegOk, {0, 1}},    {19, 100, kFfmpegOk, {18, 19}},
      {20, 1, kFfmpegOk, {19}},     {21, 100, kFfmpegNoFrame, {}}, {1000, 100, kFfmpegNoFrame, {}},
      {1, 0, kFfmpegNoFrame, {}},   {5, -1, kFfmpegNoFrame, {}},
  };
  for (const Case& c : cases) {
    TLead lead;
    lead.InsertBitmapListItem(-1, Raster(2, 2, 24));
    EXPECT_EQ(FfmpegLoad(lead, file, c.first, c.pages), c.status) << c.first;
    EXPECT_EQ(Indexes(lead), c.indexes) << c.first;
  }
}

TEST(FfmpegLoad, RefusesPicturesLargerThanTheEngineTakes) {
  test::TempDir dir;
  const Made cases[] = {
      {"wide.mkv", {"matroska", "ffv1", 2, Raster::kMaxSide + 2, 2}},
      {"tall.png", {nullptr, "png", 1, 2, Raster::kMaxSide + 2}},
  };
  for (const Made& c : cases) {
    ASSERT_TRUE(test::WriteMedia(dir / c.name, c.written)) << c.name;
    TLead lead;
    EXPECT_EQ(FfmpegLoad(lead, dir / c.name, 1, 100), kFfmpegTooLarge) << c.name;
    EXPECT_FALSE(lead.HasBitmap()) << c.name;
  }
}

// Files that are no media, or media cut or overwritten anywhere, end with a
// status or with correct frames, never with a crash, a hang or a wrong frame.
TEST(FfmpegLoad, DamagedAndForeignFilesFail) {
  test::TempDir dir;
  WriteAll(dir / "empty.mkv", {});
  WriteAll(dir / "text.mp4", std::vector<std::uint8_t>(3000, 'x'));
  std::vector<std::uint8_t> noise(5000);
  for (std::size_t i = 0; i < noise.size(); ++i)
    noise[i] = static_cast<std::uint8_t>(i * 7919 >> 3);
  WriteAll(dir / "noise.gif", noise);
  for (const char* name : {"missing.mkv", "empty.mkv", "text.mp4", "noise.gif"}) {
    TLead lead;
    EXPECT_NE(FfmpegLoad(lead, dir / name, 1, 100), kFfmpegOk) << name;
    EXPECT_FALSE(lead.HasBitmap()) << name;
    EXPECT_EQ(FfmpegFrameCount(dir / name), 0) << name;
    EXPECT_EQ(FfmpegFrameDelay(dir / name), 0) << name;
  }

  // The MP4 muxer writes its index at the end: without it nothing is read.
  ASSERT_TRUE(test::WriteMedia(dir / "clip.mp4", {"mp4", "mpeg4", 30}));
  std::vector<std::uint8_t> mp4 = ReadAll(dir / "clip.mp4");
  mp4.resize(mp4.size() * 3 / 4);
  MemoryRandomAccess cutMp4(mp4);
  TLead lead;
  EXPECT_NE(FfmpegLoad(lead, cutMp4, 1, 100), kFfmpegOk);
  EXPECT_FALSE(lead.HasBitmap());

  ASSERT_TRUE(test::WriteMedia(dir / "clip.mkv", {"matroska", "ffv1", 30}));
  const std::vector<std::uint8_t> mkv = ReadAll(dir / "clip.mkv");
  for (std::size_t cut = 0; cut < mkv.size(); cut += mkv.size() / 23 + 1) {
    const std::span<const std::uint8_t> head(mkv.data(), cut);
    MemoryRandomAccess source(head);
    const int status = FfmpegLoad(lead, source, 1, 100);
    if (status == kFfmpegOk) {
      EXPECT_EQ(Indexes(lead), Range(0, lead.BitmapListCount())) << cut;
    } else {
      EXPECT_FALSE(lead.HasBitmap()) << cut;
    }
    EXPECT_LE(FfmpegFrameCount(source), 30) << cut;
  }
  for (std::size_t at = 0; at < mkv.size(); at += mkv.size() / 31 + 1) {
    std::vector<std::uint8_t> spoilt = mkv;
    for (std::size_t i = at; i < std::min(spoilt.size(), at + 16); ++i) spoilt[i] ^= 0xA5;
    MemoryRandomAccess source(spoilt);
    const int status = FfmpegLoad(lead, source, 5, 100);
    EXPECT_LE(lead.BitmapListCount(), 26) << at;
    if (status != kFfmpegOk) {
      EXPECT_FALSE(lead.HasBitmap()) << at;
    }
  }
}

void PutU32Le(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& bytes, const char* tag) {
  bytes.insert(bytes.end(), tag, tag + 4);
}

long PeakRssKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// FFmpeg's AVI demuxer checks a metadata tag's size only against the size
// its list claims, not against the file: a file of a few dozen bytes asked
// it for a block of gigabytes. FFmpeg's loader bounds every block FFmpeg takes.
TEST(FfmpegLoad, ATinyFileCannotClaimAHugeBlock) {
  std::vector<std::uint8_t> avi;
  PutTag(avi, "RIFF");
  PutU32Le(avi, 40);
  PutTag(avi, "AVI ");
  PutTag(avi, "LIST");
  PutU32Le(avi, 0xFFFFFFF0);
  PutTag(avi, "INFO");
  PutTag(avi, "ISFT");
  PutU32Le(avi, 0x60000000);  // 1.6 GB
  avi.insert(avi.end(), 16, 'x');
  MemoryRandomAccess source(avi);
  const long before = PeakRssKilobytes();
  EXPECT_EQ(FfmpegFrameCount(source), 0);
  TLead lead;
  EXPECT_NE(FfmpegLoad(lead, source, 1, 100), kFfmpegOk);
  EXPECT_FALSE(lead.HasBitmap());
  EXPECT_LT(PeakRssKilobytes() - before, 256 * 1024);
}

struct RateCase {
  const char* name;
  // The source's frame rate and the encoder, as the ffmpeg command takes
  // them.
  const char* rate;
  const char* encoder;
  int frames;
  int delay;
};

// The rate rounded to the millisecond; where the stream keeps no average
// rate (Theora) its base frame rate, and for a GIF too short to average its
// first frame's time.
TEST(FfmpegLoad, FrameDelayFollowsTheFrameRate) {
  const RateCase cases[] = {
      {"25.mkv", "25", "ffv1", 3, 40},
      {"10.mkv", "10", "ffv1", 3, 100},
      {"30.mkv", "30", "ffv1", 3, 33},
      {"59.94.mp4", "60000/1001", "libx264", 3, 17},
      {"23.976.mp4", "24000/1001", "libx264", 3, 42},
      {"240.mp4", "240", "libx264", 3, 4},
      {"theora.ogv", "30000/1001", "libtheora", 3, 33},
      {"two.gif", "10", "gif", 2, 100},
  };
  test::TempDir dir;
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dir / c.name;
    ASSERT_TRUE(test::FfmpegWrite(std::string("-f lavfi -i testsrc2=s=48x32:r=") + c.rate +
                                      " -frames:v " + std::to_string(c.frames) + " -c:v " +
                                      c.encoder,
                                  file));
    EXPECT_EQ(FfmpegFrameDelay(file), c.delay);
    TLead lead;
    ASSERT_EQ(FfmpegLoad(lead, file, 1, 100), kFfmpegOk);
    EXPECT_EQ(lead.BitmapDelay, c.delay);
  }
}

// A source that stalls once, for `stall`, when a read reaches `from`.
class StallingSource : public MemoryRandomAccess {
 public:
  StallingSource(std::span<const std::uint8_t> bytes, std::uint64_t from,
                 std::chrono::milliseconds stall)
      : MemoryRandomAccess(bytes), from_(from), stall_(stall) {}

  bool ReadAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) override {
    if (!stalled_ && offset + size > from_) {
      stalled_ = true;
      std::this_thread::sleep_for(stall_);
    }
    return MemoryRandomAccess::ReadAt(offset, data, size);
  }

 private:
  std::uint64_t from_;
  std::chrono::milliseconds stall_;
  bool stalled_ = false;
};

// A load that outlasts its time gives up with its own status and no
// frames, wherever the deadline finds it: before it starts, or reading the
// frames.
TEST(FfmpegLoad, ALoadGivesUpAtItsDeadline) {
  test::TempDir dir;
  ASSERT_TRUE(test::WriteMedia(dir / "clip.mkv", {"matroska", "ffv1", 40, 64, 48}));
  const std::vector<std::uint8_t> mkv = ReadAll(dir / "clip.mkv");
  using std::chrono::milliseconds;
  struct Case {
    const char* name;
    std::uint64_t stallFrom;
    milliseconds stall;
    milliseconds allowed;
    int status;
  };
  const Case cases[] = {
      {"inTime", 0, milliseconds(0), kFfmpegTimeLimit, kFfmpegOk},
      {"noTimeAtAll", 0, milliseconds(0), milliseconds(0), kFfmpegTimedOut},
      {"stallInTheFrames", mkv.size() / 2, milliseconds(400), milliseconds(300), kFfmpegTimedOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StallingSource source(mkv, c.stallFrom, c.stall);
    TLead lead;
    EXPECT_EQ(FfmpegLoad(lead, source, 1, 100, c.allowed), c.status);
    EXPECT_EQ(lead.BitmapListCount(), c.status == kFfmpegOk ? 40 : 0);
  }
}

}  // namespace
}  // namespace dw
