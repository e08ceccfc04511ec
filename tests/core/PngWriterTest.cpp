/*
 * Checks WritePng by reading its files back through libpng and comparing the pixels, and by
 * looking at what a failed or successful write leaves in the folder. ReadBack yields a 24-bit
 * picture, or an empty one when decoding fails, so a broken file shows up as an unequal picture.
 * Failures are provoked by an empty picture, a missing folder, a full device and a file size
 * limit.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/PngWriter.h"
#include "core/engine/ColorRes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace dw {
namespace {

// Decoded by libpng itself, so the writer is checked against another reader.
Raster ReadBack(const std::filesystem::path& file) {
  png_image image{};
  // libpng refuses the image unless the version is set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return {};
  image.format = PNG_FORMAT_RGB;
  Raster picture(static_cast<int>(image.width), static_cast<int>(image.height), 24);
  // A row stride of 0 means tightly packed rows, 999 bytes for 333 pixels, so this relies on
  // Raster keeping no padding at the end of 24-bit rows.
  const int ok = png_image_finish_read(&image, nullptr, picture.Data(), 0, nullptr);
  png_image_free(&image);
  return ok != 0 ? picture : Raster();
}

TEST(PngWriterTest, PicturesComeBackAsWritten) {
  test::TempDir dir;
  Raster indexed(7, 3, 2);
  // Indices 0, 1, 2, 3, 0, 1, 2 in the middle row use each of the four palette entries.
  for (int x = 0; x < 7; ++x) indexed.SetIndex(x, 1, static_cast<std::uint8_t>(x % 4));
  const struct {
    const char* name;
    Raster picture;
    Raster expected;
  } cases[] = {
      {"odd width", test::BusyPicture(333, 5), test::BusyPicture(333, 5)},
      {"one pixel", test::BusyPicture(1, 1), test::BusyPicture(1, 1)},
      {"indexed through its palette", indexed, ToRgb24(indexed)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same path serves each case, so the later ones also replace an earlier picture.
    const auto file = dir.Path() / "out.png";
    ASSERT_TRUE(WritePng(c.picture, file));
    EXPECT_EQ(ReadBack(file), c.expected);
  }
}

// The temporary file's name is longer than the target's: a name near the
// file system's limit of 255 bytes must leave it room.
TEST(PngWriterTest, ANameNearTheFileSystemsLimitIsWritten) {
  test::TempDir dir;
  const std::filesystem::path file = dir.Path() / (std::string(251, 'n') + ".png");
  ASSERT_TRUE(WritePng(test::BusyPicture(3, 3), file));
  EXPECT_EQ(ReadBack(file), test::BusyPicture(3, 3));
  EXPECT_EQ(test::FilesIn(dir.Path()), std::set<std::string>{file.filename().string()});
}

TEST(PngWriterTest, FailureLeavesNoFileBehind) {
  test::TempDir dir;
  EXPECT_FALSE(WritePng(Raster(), dir.Path() / "empty.png"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "empty.png"));
  EXPECT_FALSE(WritePng(test::BusyPicture(4, 4), dir.Path() / "missing" / "out.png"));
  // On Linux each write to this device fails for lack of space; elsewhere it may not exist, hence
  // the check. The device itself must not be removed when the failed write is cleaned up.
  if (access("/dev/full", W_OK) == 0) {
    EXPECT_FALSE(WritePng(test::BusyPicture(64, 64), "/dev/full"));
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
  }
}

// What was at the output's place before a write that fails part-way (a full
// disk) and before one that succeeds.
TEST(PngWriterTest, AnOutputIsReplacedWholeOrNotAtAllAndALinkOnlyByThePicture) {
  namespace fs = std::filesystem;
  const Raster big = test::BusyPicture(256, 256);
  const Raster small = test::BusyPicture(2, 2);
  const struct {
    const char* name;
    bool link;
    bool full;
  } cases[] = {
      {"file, write fails", false, true},
      {"file, write succeeds", false, false},
      {"link, write fails", true, true},
      {"link, write succeeds", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path out = dir.Path() / "out.png";
    const fs::path other = dir.Path() / "other.txt";
    test::WriteText(other, "someone's file");
    if (c.link) {
      // Writing through the link would destroy other.txt, which the check on its text below would
      // show.
      fs::create_symlink(other, out);
    } else {
      test::WriteText(out, "previous picture");
    }
    bool written = false;
    {
      const test::FileSizeLimit limit(c.full ? 4096 : RLIM_INFINITY);
      written = WritePng(c.full ? big : small, out);
    }
    EXPECT_EQ(written, !c.full);
    EXPECT_EQ(test::ReadText(other), "someone's file");
    EXPECT_EQ(test::FilesIn(dir.Path()), (std::set<std::string>{"other.txt", "out.png"}));
    if (c.full) {
      // A failed write must not have removed the link before the picture was complete.
      EXPECT_EQ(fs::is_symlink(out), c.link);
      if (!c.link) {
        EXPECT_EQ(test::ReadText(out), "previous picture");
      }
    } else {
      EXPECT_FALSE(fs::is_symlink(out));
      EXPECT_EQ(ReadBack(out), small);
    }
  }
}

}  // namespace
}  // namespace dw
