/*
 * Checks that WritePngFolder delivers a whole set of pictures or leaves the disk as it found it.
 * Each test starts from a fresh temporary directory, passes callbacks that give the picture and
 * the file name for an index, and compares listings and texts afterwards. A full disk is imitated
 * by a file size limit held only around the call, and Picture is laid out so that the failing
 * index is known in advance.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/PngFolder.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

// More than four, so the picture that fails has finished ones before it and unwritten ones after
// it.
constexpr int kCount = 6;

// The index counts from 0 and the name from 1: Name(3), the picture that fails, is frame_4.png.
std::string Name(int i) { return "frame_" + std::to_string(i + 1) + ".png"; }

// The first three pictures fit under the limit; the fourth does not, as on a
// disk that fills up part-way.
Raster Picture(int i) { return i < 3 ? test::BusyPicture(2, 2) : test::BusyPicture(128, 128); }

std::set<std::string> AllNames() {
  std::set<std::string> names;
  for (int i = 0; i < kCount; ++i) names.insert(Name(i));
  return names;
}

TEST(PngFolderTest, ASetOfPicturesIsWrittenWholeOrLeavesTheFolderAsItWas) {
  const struct {
    const char* name;
    bool existing;
    bool full;
  } cases[] = {
      {"new folder, disk full", false, true},
      {"new folder", false, false},
      {"existing folder, disk full", true, true},
      {"existing folder", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    // Neither level exists yet, so a new-folder case has to create both and, on failure, take both
    // away.
    const fs::path folder = dir.Path() / "deeper" / "frames";
    std::set<std::string> before;
    if (c.existing) {
      fs::create_directories(folder);
      test::WriteText(folder / "notes.txt", "kept");
      // Shares its name with the first picture, so it must be replaced on success and survive a
      // failure; notes.txt must survive both.
      test::WriteText(folder / Name(0), "old frame");
      before = {"notes.txt", Name(0)};
    }
    PngFolderResult result;
    {
      const test::FileSizeLimit limit(c.full ? 4096 : RLIM_INFINITY);
      result = WritePngFolder(folder, kCount, Picture, Name);
    }
    // No working folder is left beside the folder, nor a folder half full,
    // nor the folder made to hold it.
    if (c.existing || !c.full) {
      EXPECT_EQ(test::FilesIn(dir.Path() / "deeper"), std::set<std::string>{"frames"});
    } else {
      EXPECT_EQ(test::FilesIn(dir.Path()), std::set<std::string>{});
    }
    if (c.full) {
      EXPECT_EQ(result.status, kPngFolderCannotWrite);
      // The path reported is the one the picture would have had in the target folder, not one in a
      // working folder.
      EXPECT_EQ(result.failed, folder / Name(3));
      EXPECT_EQ(fs::exists(folder), c.existing);
      if (c.existing) {
        EXPECT_EQ(test::FilesIn(folder), before);
        EXPECT_EQ(test::ReadText(folder / Name(0)), "old frame");
      }
      continue;
    }
    EXPECT_EQ(result.status, kPngFolderOk);
    std::set<std::string> expected = AllNames();
    if (c.existing) expected.insert("notes.txt");
    EXPECT_EQ(test::FilesIn(folder), expected);
    EXPECT_NE(test::ReadText(folder / Name(0)), "old frame");
    if (c.existing) {
      EXPECT_EQ(test::ReadText(folder / "notes.txt"), "kept");
    }
  }
}

TEST(PngFolderTest, AFolderNameNearTheFileSystemsLimitIsWritten) {
  test::TempDir dir;
  // 255 bytes is the usual limit for one name, so a working folder named by adding a suffix to
  // this one could not be created.
  const fs::path folder = dir.Path() / std::string(255, 'f');
  ASSERT_EQ(WritePngFolder(
                folder, kCount, [](int) { return test::BusyPicture(2, 2); }, Name)
                .status,
            kPngFolderOk);
  EXPECT_EQ(test::FilesIn(folder), AllNames());
  EXPECT_EQ(test::FilesIn(dir.Path()), std::set<std::string>{folder.filename().string()});
}

TEST(PngFolderTest, ANameTakenByAnythingButAFolderIsRefusedUntouched) {
  test::TempDir dir;
  const fs::path file = dir.Path() / "frames";
  test::WriteText(file, "a file");
  const fs::path dangling = dir.Path() / "dangling";
  // A link to nothing counts as absent for fs::exists, which follows links, so a check by that
  // alone would take the name as free.
  fs::create_symlink(dir.Path() / "nowhere", dangling);
  for (const fs::path& taken : {file, dangling}) {
    SCOPED_TRACE(taken);
    const PngFolderResult result = WritePngFolder(taken, kCount, Picture, Name);
    EXPECT_EQ(result.status, kPngFolderNoFolder);
    EXPECT_EQ(result.failed, taken);
  }
  EXPECT_EQ(test::ReadText(file), "a file");
  EXPECT_EQ(test::FilesIn(dir.Path()), (std::set<std::string>{"dangling", "frames"}));
  EXPECT_FALSE(fs::exists(dir.Path() / "nowhere"));
}

}  // namespace
}  // namespace dw
