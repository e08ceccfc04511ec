/*
 * Checks that CustumFileControl::SaveFrames replaces an animation file whole or leaves it alone,
 * with a status that tells kinds of failure apart. The fixture saves a three-frame file and keeps
 * its bytes; the tests then save other lists and compare bytes, folder listing or permissions.
 * Failures come from a sink that stops part-way, from pictures that cannot be stored, and from
 * targets or folders that cannot be written.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "core/ByteSink.h"
#include "core/Cfilectl.h"
#include "tests/core/DeviceFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"
#include "tests/support/UnprivilegedUser.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

// Passes the first `limit` bytes on to the file, then writes nothing more,
// as a full disk does.
class FullDisk : public ByteSink {
 public:
  FullDisk(ByteSink& file, std::size_t limit) : file_(file), left_(limit) {}

  std::size_t Write(const std::uint8_t* data, std::size_t size) override {
    // With a limit of 3, a request for 4 bytes passes 3 on and returns 3; the short count is how
    // the caller learns of the failure.
    const std::size_t count = file_.Write(data, std::min(size, left_));
    left_ -= count;
    return count;
  }

 private:
  ByteSink& file_;
  std::size_t left_;
};

TLead Frames(int count, unsigned seed) {
  TLead list;
  for (int i = 0; i < count; ++i) {
    list.InsertBitmapListItem(-1, test::LevelPattern(160, 54, 2, seed + static_cast<unsigned>(i)));
  }
  return list;
}

class SafeSave : public testing::Test {
 protected:
  // An existing three-frame animation that a save may replace.
  void SetUp() override {
    control_.SetFileName(target_);
    control_.ColorCode = 63;
    ASSERT_EQ(control_.SaveFrames(Frames(3, 10)), 0);
    before_ = test::ReadBytes(target_);
    // Four header bytes and 2169 per frame, 6511 in all; the disk limits further down are built
    // from the same sizes.
    ASSERT_EQ(before_.size(), 4U + 3 * 2169);
  }

  void ExpectUnchanged() {
    EXPECT_EQ(test::ReadBytes(target_), before_);
    EXPECT_EQ(test::FilesIn(dir_.Path()), std::set<std::string>{"old.qma"});
  }

  test::TempDir dir_;
  // Built from dir_, so it has to be declared after it.
  fs::path target_ = dir_ / "old.qma";
  CustumFileControl control_;
  Bytes before_;
};

TEST_F(SafeSave, ShorterAnimationReplacesTheWholeFile) {
  const TLead shorter = Frames(1, 20);
  ASSERT_EQ(control_.SaveFrames(shorter), 0);
  // The new file is 4338 bytes shorter, so writing over the old one in place without cutting it
  // would leave a tail and fail here.
  EXPECT_EQ(test::ReadBytes(target_), test::SavedBytes("fresh.qma", shorter));
  EXPECT_EQ(test::FilesIn(dir_.Path()), std::set<std::string>{"old.qma"});
}

TEST_F(SafeSave, FailedWriteLeavesThePreviousFileAndNoTemporaryFile) {
  // Full after 0 or 3 header bytes, inside the first record, exactly after
  // it, and one byte short of the end.
  const std::size_t limits[] = {0, 3, 4, 4 + 100, 4 + 2169, 4 + 2 * 2169 - 1};
  for (const std::size_t limit : limits) {
    SCOPED_TRACE(testing::Message() << "disk full after " << limit << " bytes");
    // The callable receives the real file sink and returns the one to write to, which puts
    // FullDisk between the two. Two frames need 4342 bytes, so the last limit, 4341, fails on the
    // final byte.
    const int status = control_.SaveFrames(
        Frames(2, 30), [limit](ByteSink& file) { return std::make_unique<FullDisk>(file, limit); });
    EXPECT_EQ(status, 5);
    ExpectUnchanged();
  }
}

TEST_F(SafeSave, UnstorablePicturesLeaveThePreviousFile) {
  const TLead cases[] = {
      TLead(),                                           // nothing to take a depth from
      test::ListOf({Raster(16, 16, 24)}),                // colour picture
      test::ListOf({test::UniformFrame(257, 4, 2, 1)}),  // wider than a record can say
      test::ListOf({test::UniformFrame(4, 300, 2, 1)}),
  };
  for (const TLead& list : cases) {
    EXPECT_EQ(control_.SaveFrames(list), 6);
    ExpectUnchanged();
  }
}

TEST_F(SafeSave, TargetThatCannotBeReplacedGivesStatus1) {
  // These hold for every user, root included.
  CustumFileControl other;
  other.SetFileName(dir_ / "no such folder" / "new.qma");
  EXPECT_EQ(other.SaveFrames(Frames(1, 0)), 1);
  fs::create_directory(dir_ / "folder.qma");
  other.SetFileName(dir_ / "folder.qma");
  EXPECT_EQ(other.SaveFrames(Frames(1, 0)), 1);
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.qma"));
  // ExpectUnchanged accepts nothing but old.qma in the folder.
  fs::remove(dir_ / "folder.qma");
  ExpectUnchanged();
}

TEST_F(SafeSave, ReadOnlyTargetIsNotReplaced) {
  // Root is not held back by permission bits, so the test needs an ordinary user for them to
  // matter.
  const test::UnprivilegedUser user(dir_.Path());
  // The folder stays writable, and renaming a new file over this one would need no right to the
  // file itself, so the save has to respect the target's own permissions.
  fs::permissions(target_, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(control_.SaveFrames(Frames(1, 40)), 1);
  ExpectUnchanged();
}

TEST_F(SafeSave, ReadOnlyFolderTakesNoFile) {
  const test::UnprivilegedUser user(dir_.Path());
  fs::permissions(dir_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(control_.SaveFrames(Frames(1, 40)), 1);
  CustumFileControl other;
  other.SetFileName(dir_ / "new.qml");
  EXPECT_EQ(other.SaveFrames(Frames(1, 40)), 1);
  // Without write permission nothing in the folder could be deleted afterwards.
  fs::permissions(dir_.Path(), fs::perms::owner_all);
  ExpectUnchanged();
}

TEST_F(SafeSave, ReplacedFileKeepsItsPermissionsAndNewFilesGetTheUsualOnes) {
  // 0640 differs from the 0644 that a umask of 022 gives, so permissions that were not carried
  // over show up.
  fs::permissions(target_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(control_.SaveFrames(Frames(1, 50)), 0);
  EXPECT_EQ(fs::status(target_).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A new file is made as any other program makes one, under the umask.
  test::WriteBytes(dir_ / "reference", {});
  CustumFileControl other;
  other.SetFileName(dir_ / "new.qml");
  ASSERT_EQ(other.SaveFrames(Frames(1, 50)), 0);
  EXPECT_EQ(fs::status(dir_ / "new.qml").permissions(),
            fs::status(dir_ / "reference").permissions());
}

TEST_F(SafeSave, SavingThroughALinkReplacesTheFileItPointsAt) {
  fs::create_symlink(target_, dir_ / "link.qma");
  CustumFileControl viaLink;
  viaLink.SetFileName(dir_ / "link.qma");
  viaLink.ColorCode = 63;
  const TLead list = Frames(1, 60);
  ASSERT_EQ(viaLink.SaveFrames(list), 0);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.qma"));
  EXPECT_EQ(test::ReadBytes(target_), test::SavedBytes("fresh.qma", list));
}

}  // namespace
}  // namespace dw
