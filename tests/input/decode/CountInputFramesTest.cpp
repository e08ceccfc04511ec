#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
  for (const char* name : {"a.bmp", "b.jpg", "c.png", "d.PNG", "e.Jpg"})
    WriteAll(dir / name, garbage);
  WriteAll(dir / "f.xyz", garbage);
  WriteAll(dir / "g.jpeg", garbage);

  // The AVI reader's count is the stream's end position, start + length,
  // where the engine would find the 3 frames the file holds.
  test::AviStreamLayout stream = test::VideoStream(3);
  stream.start = 4;
  WriteAll(dir / "long.avi", test::MakeAvi({{stream}}).bytes);

  ASSERT_TRUE(test::WriteMedia(dir / "clip.mkv", {"matroska", "ffv1", 12}));
  // No AVI inside: the engine counts it.
  std::filesystem::copy_file(dir / "clip.mkv", dir / "clip.avi");
  ASSERT_TRUE(test::WriteMedia(dir / "anim.gif", {"gif", "gif", 5}));

  struct Case {
    std::string name;
    int count;
  };
  const Case cases[] = {
      {"missing.mkv", 0}, {"missing.png", 0}, {"a.bmp", 1},    {"b.jpg", 1},  {"c.png", 1},
      {"d.PNG", 1},       {"e.Jpg", 1},       {"f.xyz", 0},    {"g.jpeg", 0}, {"long.avi", 7},
      {"clip.avi", 12},   {"clip.mkv", 12},   {"anim.gif", 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountInputFrames(dir / c.name), c.count) << c.name;
  }
  const std::string padded = "  " + (dir / "clip.mkv").string() + " \t";
  EXPECT_EQ(CountInputFrames(padded), 12);
  EXPECT_EQ(CountInputFrames("   "), 0);
}

}  // namespace
}  // namespace dw
