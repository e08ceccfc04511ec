#include <gtest/gtest.h>

#include <filesystem>

#include "core/Cfilectl.h"
#include "core/DeviceFileCheck.h"
#include "tests/core/DeviceFixtures.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

// What the check before a load tells of each kind of chosen file; only a
// missing file and an animation that counts no frame are refused.
TEST(CheckDeviceFile, RefusesMissingFilesAndAnimationsWithoutFrames) {
  struct Case {
    const char* name;
    test::Bytes bytes;
    bool exists;
    DeviceFileStatus status;
    int kind;
    int frames;
    DeviceFileRefusal refusal = DeviceFileRefusal::kNone;
  };
  const TLead three = test::ListOf({test::LevelPattern(8, 4, 2, 1), test::LevelPattern(8, 4, 2, 2),
                                    test::LevelPattern(8, 4, 2, 3)});
  const std::vector<Case> cases = {
      {"three.qma", test::SavedBytes("x.qma", three), true, kDeviceFileOk,
       CustumFileControl::kAnimationFile, 3},
      {"one.qml", test::SavedBytes("x.qml", three), true, kDeviceFileOk,
       CustumFileControl::kPictureFile, 1},
      {"none.qma",
       {'q', 'a', 0, 0},
       true,
       kDeviceFileMissing,
       CustumFileControl::kAnimationFile,
       0,
       DeviceFileRefusal::kNoFrames},
      {"short.qma",
       {'q', 'a'},
       true,
       kDeviceFileMissing,
       CustumFileControl::kAnimationFile,
       0,
       DeviceFileRefusal::kNotDeviceFile},
      {"wrong.qma",
       {'x', 'a', 0, 2},
       true,
       kDeviceFileMissing,
       CustumFileControl::kAnimationFile,
       0,
       DeviceFileRefusal::kNotDeviceFile},
      // The load itself refuses a name of another kind.
      {"other.txt", {'q', 'a', 0, 2}, true, kDeviceFileOk, CustumFileControl::kNoDeviceFile, 1},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    test::WriteBytes(dir / c.name, c.bytes);
    const DeviceFileCheck check = CheckDeviceFile(dir / c.name);
    EXPECT_EQ(check.exists, c.exists) << c.name;
    EXPECT_EQ(check.status, c.status) << c.name;
    EXPECT_EQ(check.kind, c.kind) << c.name;
    EXPECT_EQ(check.frames, c.frames) << c.name;
    EXPECT_EQ(check.refusal, c.refusal) << c.name;
  }
  const DeviceFileCheck missing = CheckDeviceFile(dir / "missing.qma");
  EXPECT_FALSE(missing.exists);
  EXPECT_EQ(missing.status, kDeviceFileMissing);
  EXPECT_EQ(missing.refusal, DeviceFileRefusal::kMissing);
}

// Files that are there but give no count, each refused with its cause.
TEST(CheckDeviceFile, NamesWhyAFileThatIsThereGivesNoFrames) {
  test::TempDir dir;
  std::filesystem::create_symlink("loop.qma", dir / "loop.qma");
  std::filesystem::create_directory(dir / "folder.qma");
  // Opens, but no read of it succeeds, for root as well.
  std::filesystem::create_symlink("/proc/self/mem", dir / "unreadable.qma");
  struct Case {
    const char* name;
    DeviceFileRefusal refusal;
  };
  for (const Case& c : {Case{"loop.qma", DeviceFileRefusal::kLinkLoop},
                        Case{"folder.qma", DeviceFileRefusal::kNotRegular},
                        Case{"unreadable.qma", DeviceFileRefusal::kUnreadable}}) {
    const DeviceFileCheck check = CheckDeviceFile(dir / c.name);
    EXPECT_EQ(check.status, kDeviceFileMissing) << c.name;
    EXPECT_EQ(check.refusal, c.refusal) << c.name;
  }
}

}  // namespace
}  // namespace dw
