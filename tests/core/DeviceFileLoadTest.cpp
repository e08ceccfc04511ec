/*
 * Checks how a load deals with its source and with a limit on frames. Most tests go through real
 * paths in a temporary folder: a file named in capitals, a missing one, and a pipe and a folder
 * that have no file size. The last reads from memory and asks for a set number of frames. A load
 * empties the caller's list first, so what is in it afterwards comes from this load alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/Cfilectl.h"
#include "core/MemoryByteSource.h"
#include "tests/core/DeviceFixtures.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

int LoadFile(const fs::path& path, TLead& list) {
  CustumFileControl control;
  control.SetFileName(path);
  TLead scratch;
  return control.LoadFrames(list, scratch);
}

TEST(DeviceFileLoad, AnimationNamedInCapitalsLoadsFromDisk) {
  test::TempDir dir;
  const TLead saved =
      test::ListOf({test::LevelPattern(160, 54, 2, 1), test::LevelPattern(160, 54, 2, 2)});
  // The bytes are saved under a small-letter name and written here under capitals, so only the
  // load has to deal with them.
  test::WriteBytes(dir / "CAPS.QMA", test::SavedBytes("x.qma", saved));
  TLead list;
  ASSERT_EQ(LoadFile(dir / "CAPS.QMA", list), 0);
  ASSERT_EQ(list.BitmapListCount(), 2);
  EXPECT_EQ(list.BitmapListItem(0), saved.BitmapListItem(0));
  EXPECT_EQ(list.BitmapListItem(1), saved.BitmapListItem(1));
}

TEST(DeviceFileLoad, FileThatCannotBeOpenedGivesStatus1AndAnEmptyList) {
  test::TempDir dir;
  // The list starts with a frame so that its removal shows even though nothing could be read.
  TLead list = test::ListOf({test::UniformFrame(2, 2, 2, 1)});
  EXPECT_EQ(LoadFile(dir / "missing.qml", list), 1);
  EXPECT_EQ(list.BitmapListCount(), 0);
}

TEST(DeviceFileLoad, PathWithoutAFileSizeGivesStatus2) {
  // A pipe has no size, and opening it must not wait for a writer; a folder
  // opens but has no size either.
  test::TempDir dir;
  ASSERT_EQ(mkfifo((dir / "pipe.qma").c_str(), 0600), 0);
  fs::create_directory(dir / "folder.qml");
  for (const char* name : {"pipe.qma", "folder.qml"}) {
    TLead list = test::ListOf({test::UniformFrame(2, 2, 2, 1)});
    EXPECT_EQ(LoadFile(dir / name, list), 2) << name;
    EXPECT_EQ(list.BitmapListCount(), 0) << name;
  }
}

// Only the records asked for are read: a damaged record after them, or a
// header that claims more records than the file holds, does not matter.
TEST(DeviceFileLoad, ReadsOnlyTheFirstFramesAsked) {
  const TLead saved =
      test::ListOf({test::LevelPattern(160, 54, 2, 1), test::LevelPattern(160, 54, 2, 2),
                    test::LevelPattern(160, 54, 2, 3)});
  test::Bytes damaged = test::SavedBytes("x.qma", saved, 0x2A);
  // This is a dot byte of the third record, whose check then fails with status 3; the two records
  // before it stay good.
  damaged.back() ^= 0x01;
  test::Bytes claimsMore = test::SavedBytes("x.qma", saved, 0x2A);
  // The header now claims 65535 records where 3 follow. Asking for 3 gives status 0; asking for
  // all gives status 4 at the missing fourth, with the 3 kept.
  claimsMore[2] = 0xFF;
  claimsMore[3] = 0xFF;
  struct Case {
    const char* name;
    const test::Bytes& bytes;
    int most;
    int status;
    int frames;
  };
  for (const Case& c :
       {Case{"before the damaged record", damaged, 2, 0, 2},
        Case{"up to the damaged record", damaged, 3, 3, 2}, Case{"none", damaged, 0, 0, 0},
        Case{"those there are", claimsMore, 3, 0, 3},
        Case{"all that are claimed", claimsMore, CustumFileControl::kAllFrames, 4, 3}}) {
    SCOPED_TRACE(c.name);
    CustumFileControl control;
    control.SetFileName("x.qma");
    MemoryByteSource source(c.bytes.data(), c.bytes.size());
    TLead list;
    TLead scratch;
    EXPECT_EQ(control.LoadFrames(source, list, scratch, c.most), c.status);
    ASSERT_EQ(list.BitmapListCount(), c.frames);
    for (int i = 0; i < c.frames; ++i) EXPECT_EQ(list.BitmapListItem(i), saved.BitmapListItem(i));
    // One colour code for each frame kept; a record that failed adds none.
    EXPECT_EQ(control.FrameCodes(), std::vector<std::uint8_t>(c.frames, 0x2A));
  }
}

}  // namespace
}  // namespace dw
