#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "input/decode/StillPicture.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"
#include "tests/support/PngFixture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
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
    int status;
  };
  const Case cases[] = {
      {"a.bmp", &bmp, 3, kPictureOk},
      {"b.BMP", &bmp, 3, kPictureOk},
      {"c.jpg", &jpeg, 5, kPictureOk},
      {"d.JpG", &jpeg, 5, kPictureOk},
      {"e.png", &png, 7, kPictureOk},
      {"f.PNG", &png, 7, kPictureOk},
      {"g.jpeg", &jpeg, 5, kPictureOk},
      {"h.jpe", &jpeg, 5, kPictureOk},
      {"h.JFIF", &jpeg, 5, kPictureOk},
      {"h.jpeg", &bmp, 0, kPictureNotThisKind},
      {"i.bmp.gif", &bmp, 0, kPictureUnknownKind},
      {"j.png", &bmp, 0, kPictureNotThisKind},
      {"bmp", &bmp, 0, kPictureUnknownKind},
  };
  for (const Case& c : cases) {
    Write(dir / c.name, *c.bytes);
    const DecodedPicture decoded = ReadStillPicture(dir / c.name);
    EXPECT_EQ(decoded.picture.Width(), c.width) << c.name;
    EXPECT_EQ(decoded.status, c.status) << c.name << ": " << PictureStatusText(decoded.status);
  }
}

// Every still reader takes the file whole: one that is missing or a folder
// cannot be read, and one larger than any picture needs is refused before
// its bytes are read (the file here is sparse, so it costs no disk).
TEST(StillPicture, RefusesFilesThatCannotBeReadWhole) {
  test::TempDir dir;
  for (const char* extension : {".bmp", ".jpg", ".png"}) {
    SCOPED_TRACE(extension);
    const std::filesystem::path huge = dir / (std::string("huge") + extension);
    Write(huge, {});
    std::filesystem::resize_file(huge, (512u << 20) + 1);
    const std::filesystem::path folder = dir / (std::string("folder") + extension);
    std::filesystem::create_directory(folder);
    struct Case {
      std::filesystem::path file;
      int status;
    };
    for (const Case& c : {Case{dir / (std::string("missing") + extension), kPictureUnreadable},
                          Case{folder, kPictureUnreadable}, Case{huge, kPictureTooLarge}}) {
      const DecodedPicture decoded = ReadStillPicture(c.file);
      EXPECT_TRUE(decoded.picture.Empty()) << c.file;
      EXPECT_EQ(decoded.status, c.status) << c.file << ": " << PictureStatusText(decoded.status);
    }
  }
}

}  // namespace
}  // namespace dw
