/*
 * Tests how the program finds the files that belong to it: companion files, which share its name
 * but have another extension, and its data folder. Most tests build a small tree in a temporary
 * folder and compare the returned path. Two others use the path of the running test program
 * itself, so they depend on how the build lays out its folders. A companion path is returned even
 * when no such file exists, and several cases rely on that.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/CompanionPath.h"
#include "app/DataFolder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using test::WriteText;

// A folder that bears the name of the file is a case of its own, because it must not be taken for
// the file.
enum class Present { kNothing, kFile, kFolder };

struct CompanionCase {
  const char* name;
  Present beside;
  Present inV12;
  const char* program;
  const char* extension;
  // Relative to the program's folder.
  const char* expected;

  friend void PrintTo(const CompanionCase& c, std::ostream* out) { *out << c.name; }
};

class Companion : public testing::TestWithParam<CompanionCase> {};

// For kNothing it returns before the parent is made, so in those cases the V12 folder does not
// exist either.
void Make(const fs::path& path, Present what) {
  if (what == Present::kNothing) return;
  fs::create_directories(path.parent_path());
  if (what == Present::kFile) WriteText(path, "[A]\n");
  if (what == Present::kFolder) fs::create_directory(path);
}

TEST_P(Companion, LiesBesideTheProgramOrInItsV12Folder) {
  const CompanionCase& c = GetParam();
  const test::TempDir dir;
  const fs::path program = dir / c.program;
  // The program file is really there, so an empty extension could be mistaken for a match with the
  // program itself.
  WriteText(program, "");
  // The files on disk always end in .INI, whatever extension the case asks for. "Dotwright.exe"
  // gives "Dotwright.INI".
  const fs::path name = fs::path(c.program).replace_extension(".INI");
  Make(dir / name, c.beside);
  Make(dir / "V12" / name, c.inV12);
  EXPECT_EQ(CompanionPath(program, c.extension), dir / c.expected);
}

// Two rows are less plain. An empty extension gives "V12/dotwright." with a trailing dot, which
// keeps the result apart from the program's own name. Asking for .MSG while .INI files lie in both
// places gives the V12 path, as neither file matches.
INSTANTIATE_TEST_SUITE_P(
    Cases, Companion,
    testing::Values(CompanionCase{"NoFileGivesTheV12Path", Present::kNothing, Present::kNothing,
                                  "dotwright", ".INI", "V12/dotwright.INI"},
                    CompanionCase{"FileOnlyInV12", Present::kNothing, Present::kFile, "dotwright",
                                  ".INI", "V12/dotwright.INI"},
                    CompanionCase{"FileBesideTheProgram", Present::kFile, Present::kNothing,
                                  "dotwright", ".INI", "dotwright.INI"},
                    CompanionCase{"FileBesideTakesPrecedence", Present::kFile, Present::kFile,
                                  "dotwright", ".INI", "dotwright.INI"},
                    CompanionCase{"FolderBesideIsNoFile", Present::kFolder, Present::kNothing,
                                  "dotwright", ".INI", "V12/dotwright.INI"},
                    CompanionCase{"ExtensionWithoutDot", Present::kFile, Present::kNothing,
                                  "dotwright", "INI", "dotwright.INI"},
                    CompanionCase{"ProgramExtensionIsReplaced", Present::kFile, Present::kNothing,
                                  "Dotwright.exe", ".INI", "Dotwright.INI"},
                    CompanionCase{"EmptyExtensionIsNotTheProgram", Present::kNothing,
                                  Present::kNothing, "dotwright", "", "V12/dotwright."},
                    CompanionCase{"OtherExtensionIgnoresTheSettings", Present::kFile,
                                  Present::kFile, "dotwright", ".MSG", "V12/dotwright.MSG"}),
    [](const testing::TestParamInfo<CompanionCase>& info) { return std::string(info.param.name); });

TEST(CompanionPath, GivesTheSamePathWithOrWithoutTheDot) {
  const test::TempDir dir;
  const fs::path program = dir / "dotwright";
  WriteText(program, "");
  // Compared first without any file and then with one beside the program, so that both outcomes of
  // the search are covered for either spelling.
  EXPECT_EQ(CompanionPath(program, "MSG"), CompanionPath(program, ".MSG"));
  WriteText(dir / "dotwright.MSG", "");
  EXPECT_EQ(CompanionPath(program, "MSG"), dir / "dotwright.MSG");
  EXPECT_EQ(CompanionPath(program, ".MSG"), dir / "dotwright.MSG");
}

TEST(CompanionPath, OfTheRunningProgramLiesBesideThisTestProgram) {
  const fs::path program = ProgramPath();
  ASSERT_TRUE(fs::is_regular_file(program));
  EXPECT_EQ(program.filename(), "tests_app");
  const fs::path companion = CompanionPath(".MSG");
  EXPECT_EQ(companion.filename(), "tests_app.MSG");
  // Two levels up from the companion is the program's folder, so the path runs through a
  // subfolder. This holds as long as no tests_app.MSG lies beside the test program.
  EXPECT_EQ(companion.parent_path().parent_path(), program.parent_path());
}

TEST(DataFolder, IsDataBesideTheProgramElseTheSharedFolderAbove) {
  const test::TempDir dir;
  fs::create_directories(dir / "bin");
  // The shared folder is never created here, so it is the answer whether or not it exists. For
  // bin/dotwright it is share/dotwright next to bin. A plain file named data does not change that;
  // a folder of that name does.
  EXPECT_EQ(DataFolder(dir / "bin" / "dotwright"), dir / "share" / "dotwright");
  WriteText(dir / "bin" / "data", "a file, no folder");
  EXPECT_EQ(DataFolder(dir / "bin" / "dotwright"), dir / "share" / "dotwright");
  fs::remove(dir / "bin" / "data");
  fs::create_directory(dir / "bin" / "data");
  EXPECT_EQ(DataFolder(dir / "bin" / "dotwright"), dir / "bin" / "data");
}

TEST(DataFolder, OfThisTestProgramIsTheBuildsDataFolder) {
  // Compares the folders themselves and not the spelling of their paths, so a link or a ".." in
  // one of them makes no difference.
  EXPECT_TRUE(fs::equivalent(DataFolder(ProgramPath()), DOTWRIGHT_BUILD_DATA_DIR));
}

}  // namespace
}  // namespace dw
