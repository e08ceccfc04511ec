/*
 * Checks that the extension of a path decides how a still picture is read. Small pictures are
 * written under various names into a temporary directory and read back; since the BMP, JPEG and
 * PNG are 3, 5 and 7 dots wide, the width tells which reader ran.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "input/decode/StillPicture.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"
#include "tests/support/PngFixture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read back.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The kind comes from the lower-cased extension alone, compared exactly.
TEST(StillPicture, ChoosesTheReaderByExtension) {
  test::TempDir dir;
  const auto bmp = test::MakeBmp({40, 3, 2, 24, 0, {}, {}, {1, 2, 3, 4, 5, 6}});
  const auto jpeg = test::MakeJpeg(test::PlainPicture(5, 4, {0, 0, 0}), test::JpegKind::Baseline);
  const auto png = test::MakePng({7, 1, 0, 8, false, std::vector<std::uint16_t>(7, 0)});
  struct Case {
    const char* name;
    const std::vector<std::uint8_t>* bytes;
    int width;  // 0: not read here
  };
  // The BMP bytes named j.png give width 0: the contents do not make up for a wrong extension.
  const Case cases[] = {
      {"a.bmp", &bmp, 3},     {"b.BMP", &bmp, 3}, {"c.jpg", &jpeg, 5},  {"d.JpG", &jpeg, 5},
      {"e.png", &png, 7},     {"f.PNG", &png, 7}, {"g.jpeg", &jpeg, 0}, {"h.jpe", &jpeg, 0},
      {"i.bmp.gif", &bmp, 0}, {"j.png", &bmp, 0}, {"bmp", &bmp, 0},
  };
  for (const Case& c : cases) {
    Write(dir / c.name, *c.bytes);
    EXPECT_EQ(ReadStillPicture(dir / c.name).Width(), c.width) << c.name;
  }
}

}  // namespace
}  // namespace dw
