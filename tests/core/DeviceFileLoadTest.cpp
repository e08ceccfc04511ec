#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/Cfilectl.h"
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
  test::WriteBytes(dir / "CAPS.QMA", test::SavedBytes("x.qma", saved));
  TLead list;
  ASSERT_EQ(LoadFile(dir / "CAPS.QMA", list), 0);
  ASSERT_EQ(list.BitmapListCount(), 2);
  EXPECT_EQ(list.BitmapListItem(0), saved.BitmapListItem(0));
  EXPECT_EQ(list.BitmapListItem(1), saved.BitmapListItem(1));
}

TEST(DeviceFileLoad, FileThatCannotBeOpenedGivesStatus1AndAnEmptyList) {
  test::TempDir dir;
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

}  // namespace
}  // namespace dw
