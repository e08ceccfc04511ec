/*
 * Checks what IniFile's Load and Save return and what they leave in memory and on disk. Both give
 * 0 on success, and other numbers tell the failures apart: a missing file from one that cannot be
 * taken, and a save that cannot begin from one that breaks off. Each test works in a temporary
 * folder of its own. Several compare the folder's whole list of names, so that a leftover
 * temporary file shows up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/IniFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"
#include "tests/support/UnprivilegedUser.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::FilesIn;
using test::FileSizeLimit;
using test::ReadText;
using test::WriteText;

class IniFileOnDisk : public testing::Test {
 protected:
  // Must stay declared before path_, since members are initialised in the order of their
  // declaration and path_ is built from this one.
  test::TempDir dir_;
  fs::path path_ = dir_ / "dotwright.INI";
};

TEST_F(IniFileOnDisk, LoadTakesEveryByte) {
  const std::string text = "; x\r\n[A]\r\nk=v\0w\r\n\r\n[B]\nj=1"s;
  WriteText(path_, text);
  IniFile file("[Old]\nk=1\n");
  ASSERT_EQ(file.Load(path_), 0);
  EXPECT_EQ(file.Text(), text);
  EXPECT_EQ(file.ReadString("A", "k", ""), "v\0w"s);
  // The fallback 0 shows that loading replaced the text given to the constructor instead of adding
  // to it.
  EXPECT_EQ(file.ReadInteger("Old", "k", 0), 0);
}

// A failed load also drops what the object held before: k was 5, and afterwards reading it gives
// the fallback 9.
TEST_F(IniFileOnDisk, LoadFailuresLeaveAnEmptyFile) {
  fs::create_directory(dir_ / "folder.INI");
  WriteText(dir_ / "huge.INI", "[A]\nk=1\n");
  // Sparse, so the test costs no disk space.
  fs::resize_file(dir_ / "huge.INI", IniFile::kMaxFileSize + 1);
  const std::pair<fs::path, int> cases[] = {
      {dir_ / "missing.INI", 1},
      {dir_ / "no folder" / "x.INI", 1},
      {dir_ / "folder.INI", 2},
      {dir_ / "huge.INI", 2},
  };
  for (const auto& [path, status] : cases) {
    SCOPED_TRACE(path);
    IniFile file("[A]\nk=5\n");
    EXPECT_EQ(file.Load(path), status);
    EXPECT_EQ(file.Text(), "");
    EXPECT_EQ(file.ReadInteger("A", "k", 9), 9);
    // A later write starts a fresh text.
    ASSERT_TRUE(file.WriteInteger("A", "k", 1));
    EXPECT_EQ(file.Text(), "[A]\nk=1\n");
  }
}

TEST_F(IniFileOnDisk, LoadTakesAFileOfTheLargestSize) {
  WriteText(path_, "[A]\nk=1\n");
  // Growing the file fills it with NUL bytes after the last line end, so k=1 stays a line of its
  // own. This is the largest size that is taken; one byte more gives status 2 in the test above.
  fs::resize_file(path_, IniFile::kMaxFileSize);
  IniFile file;
  ASSERT_EQ(file.Load(path_), 0);
  EXPECT_EQ(file.Text().size(), IniFile::kMaxFileSize);
  EXPECT_EQ(file.ReadInteger("A", "k", 0), 1);
}

TEST_F(IniFileOnDisk, SaveWritesTheTextAndLeavesNoOtherFile) {
  // The key named unknown is never touched through the object and has to survive the save.
  WriteText(path_, "[A]\nk=1\nunknown=2\n");
  IniFile file;
  ASSERT_EQ(file.Load(path_), 0);
  ASSERT_TRUE(file.WriteInteger("A", "k", 7));
  ASSERT_EQ(file.Save(path_), 0);
  EXPECT_EQ(ReadText(path_), "[A]\nk=7\nunknown=2\n");
  ASSERT_EQ(file.Save(dir_ / "new.INI"), 0);
  EXPECT_EQ(ReadText(dir_ / "new.INI"), file.Text());
  EXPECT_EQ(FilesIn(dir_.Path()), (std::set<std::string>{"dotwright.INI", "new.INI"}));
}

TEST_F(IniFileOnDisk, SaveThatCannotStartTouchesNothing) {
  WriteText(dir_ / "plain", "not a folder");
  fs::create_directory(dir_ / "folder.INI");
  const IniFile file("[A]\nk=1\n");
  // The three paths fail for different reasons: the parent folder is missing, the parent is a
  // plain file, and the target itself is a folder.
  for (const fs::path& path :
       {dir_ / "no folder" / "x.INI", dir_ / "plain" / "x.INI", dir_ / "folder.INI"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(file.Save(path), 1);
  }
  EXPECT_EQ(ReadText(dir_ / "plain"), "not a folder");
  EXPECT_TRUE(fs::is_empty(dir_ / "folder.INI"));
  EXPECT_EQ(FilesIn(dir_.Path()), (std::set<std::string>{"plain", "folder.INI"}));
}

TEST_F(IniFileOnDisk, SaveThatFailsPartWayLeavesThePreviousFile) {
  const std::string before = "[A]\nk=1\n";
  WriteText(path_, before);
  const IniFile file("[A]\nk=" + std::string(100000, '7') + "\n");
  {
    // The text is about 100,000 bytes long, so the save can begin but not finish under a limit of
    // 4096. The block ends the limit's lifetime before the folder is checked.
    const FileSizeLimit full(4096);
    EXPECT_EQ(file.Save(path_), 3);
  }
  EXPECT_EQ(ReadText(path_), before);
  EXPECT_EQ(FilesIn(dir_.Path()), std::set<std::string>{"dotwright.INI"});
}

TEST_F(IniFileOnDisk, ReadOnlyFileIsNotReplaced) {
  // Root may write to a file whatever its permission bits say, so the check means something only
  // for an ordinary user. Renaming another file over this one would need rights to the folder
  // alone, so the refusal has to come from the file's own permissions.
  const test::UnprivilegedUser user(dir_.Path());
  const std::string before = "[A]\nk=1\n";
  WriteText(path_, before);
  fs::permissions(path_, fs::perms::owner_read);
  EXPECT_EQ(IniFile("[A]\nk=2\n").Save(path_), 1);
  EXPECT_EQ(ReadText(path_), before);
}

}  // namespace
}  // namespace dw
