#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "input/decode/CountInputFrames.h"
#include "tests/support/AviFixture.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

void WriteAll(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

TEST(CountInputFrames, CountsByKind) {
  test::TempDir dir;
  // Pictures count as one frame without being decoded: garbage still counts.
  const std::vector<std::uint8_t> garbage(64, 0x5A);
  for (const char* name : {"a.bmp", "b.jpg", "c.png", "d.PNG", "e.Jpg", "g.jpeg"})
    WriteAll(dir / name, garbage);
  WriteAll(dir / "f.xyz", garbage);
  WriteAll(dir / "h.gif", garbage);

  // The AVI reader's count is the stream's end position, start + length,
  // where FFmpeg's loader would find the 3 frames the file holds.
  test::AviStreamLayout stream = test::VideoStream(3);
  stream.start = 4;
  WriteAll(dir / "long.avi", test::MakeAvi({{stream}}).bytes);

  ASSERT_TRUE(test::WriteMedia(dir / "clip.mkv", {"matroska", "ffv1", 12}));
  // No AVI inside: FFmpeg's loader counts it.
  std::filesystem::copy_file(dir / "clip.mkv", dir / "clip.avi");
  ASSERT_TRUE(test::WriteMedia(dir / "anim.gif", {"gif", "gif", 5}));

  struct Case {
    std::string name;
    int count;
  };
  const Case cases[] = {
      {"missing.mkv", 0}, {"missing.png", 0}, {"a.bmp", 1},     {"b.jpg", 1},    {"c.png", 1},
      {"d.PNG", 1},       {"e.Jpg", 1},       {"f.xyz", 0},     {"g.jpeg", 1},   {"h.gif", 0},
      {"long.avi", 7},    {"clip.avi", 12},   {"clip.mkv", 12}, {"anim.gif", 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountInputFrames(dir / c.name), c.count) << c.name;
  }
  const std::string padded = "  " + (dir / "clip.mkv").string() + " \t";
  EXPECT_EQ(CountInputFrames(padded), 12);
  EXPECT_EQ(CountInputFrames("   "), 0);
}

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Headers that claim 2^31 - 1 frames, as a damaged or hostile file may: an
// AVI's dwLength, and an MP4 whose one time-to-sample entry says so (FFmpeg
// takes the frame count from it). No count exceeds the file's size.
TEST(CountInputFrames, HeaderCountsAreBoundByTheFileSize) {
  test::TempDir dir;
  test::AviStreamLayout stream = test::VideoStream(3);
  stream.length = 0x7FFFFFFF;
  WriteAll(dir / "claims.avi", test::MakeAvi({{stream}}).bytes);

  ASSERT_TRUE(
      test::WriteMedia(dir / "clip.mp4", {.muxer = "mp4", .encoder = "mpeg4", .frames = 3}));
  std::vector<std::uint8_t> mp4 = ReadAll(dir / "clip.mp4");
  const std::string text(mp4.begin(), mp4.end());
  const std::size_t stts = text.find("stts");
  ASSERT_NE(stts, std::string::npos);
  // Version and flags, one entry, then the entry's sample count.
  ASSERT_EQ(mp4[stts + 11], 1);
  for (const std::size_t at : {stts + 12, stts + 13, stts + 14, stts + 15}) mp4[at] = 0xFF;
  mp4[stts + 12] = 0x7F;
  WriteAll(dir / "claims.mp4", mp4);

  for (const char* name : {"claims.avi", "claims.mp4"}) {
    SCOPED_TRACE(name);
    const int count = CountInputFrames(dir / name);
    EXPECT_GE(count, 3);
    EXPECT_LE(static_cast<std::uintmax_t>(count), std::filesystem::file_size(dir / name));
  }
}

}  // namespace
}  // namespace dw
