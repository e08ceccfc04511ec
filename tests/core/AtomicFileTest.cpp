/*
 * Checks that a file written through AtomicFile changes its target only at Commit, and that no
 * temporary file is left after a success, a failed rename or an abandoned write. The fixture puts
 * an old target into a temporary folder. A test then opens it, writes the longer new bytes,
 * commits or lets the object go, and compares both the contents and the names in the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/AtomicFile.h"
#include "tests/core/DeviceFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

class AtomicFileTest : public testing::Test {
 protected:
  void SetUp() override { test::WriteBytes(target_, old_); }

  // More than one block, so that some bytes reach the temporary file
  // before the commit.
  const Bytes new_ = Bytes(200 * 1024, 0x5A);
  const Bytes old_ = Bytes(10, 0x11);
  test::TempDir dir_;
  // Built from dir_, so it must be declared after it: members are initialised in declaration
  // order.
  fs::path target_ = dir_ / "file.qma";
};

TEST_F(AtomicFileTest, CommitReplacesTheTargetWithExactlyTheNewBytes) {
  AtomicFile file;
  ASSERT_TRUE(file.Open(target_));
  ASSERT_EQ(file.Write(new_.data(), new_.size()), new_.size());
  EXPECT_EQ(test::ReadBytes(target_), old_);
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(test::ReadBytes(target_), new_);
  EXPECT_EQ(test::FilesIn(dir_.Path()), std::set<std::string>{"file.qma"});
}

TEST_F(AtomicFileTest, WithoutCommitTheTargetStaysAndTheTemporaryFileGoes) {
  {
    // The inner scope destroys the object without a Commit, and that must remove the temporary
    // file.
    AtomicFile file;
    ASSERT_TRUE(file.Open(target_));
    ASSERT_EQ(file.Write(new_.data(), new_.size()), new_.size());
    // The target and the temporary file lie side by side in the folder.
    EXPECT_EQ(test::FilesIn(dir_.Path()).size(), 2U);
  }
  EXPECT_EQ(test::ReadBytes(target_), old_);
  EXPECT_EQ(test::FilesIn(dir_.Path()), std::set<std::string>{"file.qma"});
}

TEST_F(AtomicFileTest, FailedRenameLeavesNoTemporaryFile) {
  AtomicFile file;
  ASSERT_TRUE(file.Open(target_));
  ASSERT_EQ(file.Write(new_.data(), new_.size()), new_.size());
  // The target becomes a folder with something in it, which no file can
  // replace.
  fs::remove(target_);
  fs::create_directory(target_);
  test::WriteBytes(target_ / "inside", old_);
  EXPECT_FALSE(file.Commit());
  // This name now belongs to the folder; a leftover temporary file would add a second one.
  EXPECT_EQ(test::FilesIn(dir_.Path()), std::set<std::string>{"file.qma"});
  EXPECT_EQ(test::ReadBytes(target_ / "inside"), old_);
}

TEST_F(AtomicFileTest, ALinkIsFollowedOrReplacedAsAsked) {
  const fs::path link = dir_ / "link.qma";
  const fs::path nowhere = dir_ / "nowhere.qma";
  const struct {
    const char* name;
    AtomicFile::Link rule;
    fs::path pointsAt;
    bool linkStays;
  } cases[] = {
      {"followed", AtomicFile::Link::kFollow, target_, true},
      {"replaced", AtomicFile::Link::kReplace, target_, false},
      // A link to nothing has no file to stand for.
      {"followed to nothing", AtomicFile::Link::kFollow, nowhere, false},
      {"replaced to nothing", AtomicFile::Link::kReplace, nowhere, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteBytes(target_, old_);
    // Removes the link itself, not what it points at, because create_symlink needs the name free.
    // On the first pass there is no link, which is no error.
    fs::remove(link);
    fs::create_symlink(c.pointsAt, link);
    AtomicFile file;
    ASSERT_TRUE(file.Open(link, c.rule));
    ASSERT_EQ(file.Write(new_.data(), new_.size()), new_.size());
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(fs::is_symlink(link), c.linkStays);
    EXPECT_EQ(test::ReadBytes(link), new_);
    // Following writes through the link and changes the target; replacing turns the link into a
    // plain file and leaves the target old.
    EXPECT_EQ(test::ReadBytes(target_), c.linkStays ? new_ : old_);
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_EQ(test::FilesIn(dir_.Path()), (std::set<std::string>{"file.qma", "link.qma"}));
  }
}

}  // namespace
}  // namespace dw
