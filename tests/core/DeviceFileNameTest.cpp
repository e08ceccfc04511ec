/*
 * Checks how a file name decides what a control will do. SetFileName picks the kind from the
 * extension, shortens a long base name, and keeps no name at all when the extension is not a
 * device one; saving, loading and counting then go by that stored name and kind. The name
 * therefore has to be set before any of them, and setting another replaces it fully.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Cfilectl.h"
#include "tests/core/DeviceFixtures.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

struct KindCase {
  const char* name;
  int kind;
};

// 1 is a picture file, 2 an animation and 0 neither. Only the ending of the last path part counts,
// and nothing need stand before its dot: .qma is an animation, x.qma/frames is neither.
TEST(DeviceFileName, KindFollowsTheExtensionWhateverItsCase) {
  const KindCase cases[] = {
      {"/tmp/a.qml", 1},     {"/tmp/a.qma", 2}, {"/tmp/A.QMA", 2},     {"/tmp/a.Qml", 1},
      {"a.qma", 2},          {"/tmp/.qma", 2},  {"/tmp/a.qma.bak", 0}, {"/tmp/a.qm", 0},
      {"/tmp/a.qmax", 0},    {"/tmp/a", 0},     {"/tmp/a.", 0},        {"/tmp/x.qma/frames", 0},
      {"/tmp/a.bmp.qml", 1}, {"", 0},
  };
  for (const KindCase& c : cases) {
    CustumFileControl control;
    EXPECT_EQ(control.SetFileName(c.name), c.kind) << c.name;
    EXPECT_EQ(control.FileName(), c.kind == 0 ? "" : c.name) << c.name;
  }
}

TEST(DeviceFileName, LongBaseNameIsCutTo122BytesKeepingFolderAndExtension) {
  CustumFileControl control;
  const std::string base(130, 'b');
  // The dot in the folder name must not be taken for the start of the extension; the last 8 of the
  // 130 base bytes go.
  EXPECT_EQ(control.SetFileName("/some.dir/" + base + ".QMA"), 2);
  EXPECT_EQ(control.FileName(), "/some.dir/" + base.substr(0, 122) + ".QMA");

  const std::string exact(122, 'c');
  control.SetFileName("/d/" + exact + ".qml");
  EXPECT_EQ(control.FileName(), "/d/" + exact + ".qml");
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// A character that would cross the limit is dropped whole: 121 + 2 = 123 gives 121 and 119 + 4 =
// 123 gives 119, while 120 + 2 = 122 still fits. Stepping back over continuation bytes needs an
// end, or a long run of them would leave no base name.
TEST(DeviceFileName, ACutNeverSplitsAUtf8Character) {
  const std::string a121(121, 'a');
  const std::string a120(120, 'a');
  const std::string a119(119, 'a');
  const struct {
    const char* name;
    std::string base;
    std::string kept;
  } cases[] = {
      {"two-byte character across the limit", a121 + "\xC3\xA9", a121},
      {"two-byte character ending at the limit", a120 + "\xC3\xA9" + "z", a120 + "\xC3\xA9"},
      {"three-byte character across the limit", a120 + "\xE6\x97\xA5", a120},
      {"four-byte character across the limit", a119 + "\xF0\x9F\x98\x80", a119},
      {"61 two-byte characters", Repeated("\xC3\xA9", 62), Repeated("\xC3\xA9", 61)},
      // No UTF-8: bytes are cut where the limit falls.
      {"a long run of continuation bytes", std::string(130, '\x80'), std::string(122, '\x80')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CustumFileControl control;
    EXPECT_EQ(control.SetFileName("/d/" + c.base + ".qma"), 2);
    EXPECT_EQ(control.FileName(), "/d/" + c.kept + ".qma");
  }
}

TEST(DeviceFileName, UnusableNameFailsLoadAndSaveWithoutTouchingFiles) {
  test::TempDir dir;
  const auto good = dir / "frames.qma";
  const auto other = dir / "frames.txt";
  test::WriteBytes(other, {1, 2, 3});

  CustumFileControl control;
  ASSERT_EQ(control.SetFileName(good), 2);
  // A later name without a device extension leaves no usable name, not the
  // earlier one.
  EXPECT_EQ(control.SetFileName(other), 0);
  TLead list = test::ListOf({test::UniformFrame(4, 4, 2, 1)});
  TLead scratch;
  // Saving comes first because loading empties the list even when it fails.
  EXPECT_EQ(control.SaveFrames(list), 1);
  EXPECT_EQ(control.LoadFrames(list, scratch), 1);
  EXPECT_EQ(list.BitmapListCount(), 0);
  EXPECT_EQ(control.CountFrames(), 0);
  EXPECT_FALSE(std::filesystem::exists(good));
  EXPECT_EQ(test::ReadBytes(other), (test::Bytes{1, 2, 3}));
}

TEST(DeviceFileName, CountFramesReadsOnlyTheAnimationHeader) {
  test::TempDir dir;
  struct Case {
    test::Bytes bytes;
    int count;
  };
  // The high byte comes first: 0x01 0x02 is 256 + 2 = 258. A header that is cut short or has
  // another magic counts as 0.
  const Case cases[] = {
      {{'q', 'a', 0x01, 0x02}, 258},  // no records needed
      {{'q', 'a', 0xFF, 0xFF, 1}, 65535},
      {{'q', 'a', 0, 0}, 0},
      {{'q', 'a', 0}, 0},
      {{'q', 'm', 0, 5}, 0},
      {{}, 0},
  };
  CustumFileControl control;
  for (const Case& c : cases) {
    test::WriteBytes(dir / "a.qma", c.bytes);
    control.SetFileName(dir / "a.qma");
    EXPECT_EQ(control.CountFrames(), c.count);
  }
  control.SetFileName(dir / "missing.qma");
  EXPECT_EQ(control.CountFrames(), 0);
  // A picture file holds one frame by its kind; it is not opened.
  control.SetFileName(dir / "missing.qml");
  EXPECT_EQ(control.CountFrames(), 1);
}

}  // namespace
}  // namespace dw
