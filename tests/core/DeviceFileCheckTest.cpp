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
       0},
      {"short.qma", {'q', 'a'}, true, kDeviceFileMissing, CustumFileControl::kAnimationFile, 0},
      {"wrong.qma",
       {'x', 'a', 0, 2},
       true,
       kDeviceFileMissing,
       CustumFileControl::kAnimationFile,
       0},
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
  }
  const DeviceFileCheck missing = CheckDeviceFile(dir / "missing.qma");
  EXPECT_FALSE(missing.exists);
  EXPECT_EQ(missing.status, kDeviceFileMissing);
}

}  // namespace
}  // namespace dw
