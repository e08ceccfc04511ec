/*
 * Tests where the settings file is read and written, and what loading and saving do to the files.
 * ChooseSettingsPaths picks a path for each from three places, beside the program, its V12 folder
 * and the user's configuration folder; LoadSettings and SaveSettings then work on that pair. The
 * ProgramFolder fixture builds these places in a temporary folder, and a table runs through the
 * combinations of present, missing and blocked files. The remaining tests follow whole load and
 * save rounds, failures included, and the last one checks how the configuration folder follows
 * from the environment.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "app/Settings.h"
#include "app/SettingsFile.h"
#include "core/IniFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"
#include "tests/support/UnprivilegedUser.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using test::FilesIn;
using test::ReadText;
using test::WriteText;

// kNone stands for no path at all, which PathOf turns into an empty path.
enum class Place { kNone, kBeside, kV12, kConfig };

// What stands at a place: nothing, a settings file, or something that takes
// no settings file (a folder where the file would go, a plain file where its
// folder would be).
enum class Holds { kNothing, kFile, kBlocked };

// A program folder with the program in it, and a configuration folder.
class ProgramFolder : public testing::Test {
 protected:
  void SetUp() override {
    // The configuration folder is left out on purpose: tests check whether it comes into being.
    fs::create_directories(program_.parent_path());
    WriteText(program_, "");
  }

  fs::path PathOf(Place place) const {
    switch (place) {
      case Place::kBeside:
        return beside_;
      case Place::kV12:
        return v12_;
      case Place::kConfig:
        return config_ / "dotwright.INI";
      case Place::kNone:
        break;
    }
    return {};
  }

  // Nothing is created for kNothing, not even the parent folder. A blocked kConfig makes "config"
  // a folder and "config/dotwright" a plain file, so no settings file can be created below it.
  void Make(Place place, Holds holds) {
    const fs::path path = PathOf(place);
    if (holds == Holds::kFile) {
      fs::create_directories(path.parent_path());
      // Top=1 differs from the default of 100, so a loaded value tells whether the file was read.
      WriteText(path, "[MainForm]\nTop=1\n");
    }
    if (holds == Holds::kBlocked && place == Place::kBeside) fs::create_directory(path);
    if (holds == Holds::kBlocked && place != Place::kBeside) {
      fs::create_directories(path.parent_path().parent_path());
      WriteText(path.parent_path(), "no folder");
    }
  }

  // Must stay the first member, as the paths below are built from it and members are initialised
  // in the order of their declaration.
  test::TempDir dir_;
  fs::path program_ = dir_ / "bin" / "dotwright";
  fs::path beside_ = dir_ / "bin" / "dotwright.INI";
  fs::path v12_ = dir_ / "bin" / "V12" / "dotwright.INI";
  fs::path config_ = dir_ / "config" / "dotwright";
};

// One starting state of the three places, with the places expected for reading and for writing.
struct ChoiceCase {
  const char* name;
  Holds beside;
  // The V12 folder exists without a file when `v12` is kNothing and
  // `v12Folder` is set.
  Holds v12;
  bool v12Folder;
  Holds config;
  Place read;
  Place write;

  friend void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }
};

// ProgramFolder is already a test fixture, so the parameter comes in through the interface alone;
// TestWithParam would add a second testing::Test base.
class SettingsChoice : public ProgramFolder, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(SettingsChoice, ReadsTheFirstFileAndWritesWhereTheNextStartReads) {
  const ChoiceCase& c = GetParam();
  Make(Place::kBeside, c.beside);
  Make(Place::kV12, c.v12);
  if (c.v12Folder) fs::create_directories(v12_.parent_path());
  Make(Place::kConfig, c.config);
  // Listed before the call and compared after it: choosing the paths must leave no file behind,
  // not even one made to try out whether a folder can be written.
  const std::set<std::string> before = FilesIn(dir_.Path());

  const SettingsPaths paths = ChooseSettingsPaths(program_, config_);
  EXPECT_EQ(paths.read, PathOf(c.read));
  EXPECT_EQ(paths.write, PathOf(c.write));
  EXPECT_EQ(FilesIn(dir_.Path()), before);
  // The folder exists just where the case itself created it.
  EXPECT_EQ(fs::exists(config_), c.config != Holds::kNothing);
}

constexpr Holds kNo = Holds::kNothing;
constexpr Holds kFile = Holds::kFile;
constexpr Holds kBlocked = Holds::kBlocked;

// In the last row V12 could take a new file, yet the settings are written back to the
// configuration folder because they were read there. With the place beside the program blocked, no
// V12 folder and the configuration folder blocked as well, both paths come out empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsChoice,
    testing::Values(
        // A file the program's own folder holds is read and written there.
        ChoiceCase{"BesideOnly", kFile, kNo, false, kNo, Place::kBeside, Place::kBeside},
        ChoiceCase{"V12Only", kNo, kFile, false, kNo, Place::kV12, Place::kV12},
        ChoiceCase{"BesideBeforeV12", kFile, kFile, false, kNo, Place::kBeside, Place::kBeside},
        ChoiceCase{"BesideBeforeConfig", kFile, kNo, false, kFile, Place::kBeside, Place::kBeside},
        ChoiceCase{"V12BeforeConfig", kBlocked, kFile, false, kFile, Place::kV12, Place::kV12},
        // A new file goes to the V12 folder, else beside the program, else
        // to the configuration folder.
        ChoiceCase{"NewFileInTheV12Folder", kNo, kNo, true, kNo, Place::kNone, Place::kV12},
        ChoiceCase{"NewFileBesideWithoutV12Folder", kNo, kNo, false, kNo, Place::kNone,
                   Place::kBeside},
        ChoiceCase{"NewFileBesideWhenV12IsNoFolder", kNo, kBlocked, false, kNo, Place::kNone,
                   Place::kBeside},
        ChoiceCase{"NewFileInTheConfigFolder", kBlocked, kNo, false, kNo, Place::kNone,
                   Place::kConfig},
        ChoiceCase{"NewFileInTheConfigFolderWhenV12IsNoFolder", kBlocked, kBlocked, false, kNo,
                   Place::kNone, Place::kConfig},
        ChoiceCase{"NoPlaceWhenTheConfigFolderIsAFile", kBlocked, kNo, false, kBlocked,
                   Place::kNone, Place::kNone},
        // The configuration folder is read last, and written where it was read.
        ChoiceCase{"ConfigRead", kBlocked, kNo, false, kFile, Place::kConfig, Place::kConfig},
        ChoiceCase{"ConfigReadThoughV12TakesFiles", kNo, kNo, true, kFile, Place::kConfig,
                   Place::kConfig}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(ProgramFolder, NoConfigFolderLeavesOnlyTheProgramsFolder) {
  // An empty configuration folder means that there is none. The V12 folder does not exist here, so
  // a new file goes beside the program until that place is blocked too.
  EXPECT_EQ(ChooseSettingsPaths(program_, "").write, beside_);
  Make(Place::kBeside, Holds::kBlocked);
  const SettingsPaths paths = ChooseSettingsPaths(program_, "");
  EXPECT_TRUE(paths.read.empty());
  EXPECT_TRUE(paths.write.empty());
}

TEST_F(ProgramFolder, ReadOnlyFileIsWrittenToAPlaceReadBeforeIt) {
  // Read-only permissions do not hold back root, so the user is set up before they are applied.
  const test::UnprivilegedUser user(dir_.Path());
  Make(Place::kV12, Holds::kFile);
  fs::permissions(v12_, fs::perms::owner_read);
  // The V12 file cannot be written, but a new file beside the program is looked up before it, so
  // the next start would find the saved settings.
  EXPECT_EQ(ChooseSettingsPaths(program_, config_).write, beside_);
  // Now the first place in the reading order is read-only too, and no place comes before it.
  Make(Place::kBeside, Holds::kFile);
  fs::permissions(beside_, fs::perms::owner_read);
  // Anywhere else it would never be read.
  EXPECT_TRUE(ChooseSettingsPaths(program_, config_).write.empty());
}

TEST_F(ProgramFolder, NoFileAtStartGivesTheDefaultsAndCreatesNothing) {
  const SettingsPaths paths = ChooseSettingsPaths(program_, config_);
  const Settings settings = LoadSettings(paths, DefaultSettings(dir_ / "data"));
  EXPECT_EQ(settings.Top, 100);
  EXPECT_EQ(settings.Caption, "Default Caption");
  EXPECT_EQ(settings.DirPanelIn, dir_ / "data");
  // The folder still holds just the program: neither a settings file nor a V12 folder was made by
  // choosing and loading.
  EXPECT_EQ(FilesIn(program_.parent_path()), std::set<std::string>{"dotwright"});
}

TEST_F(ProgramFolder, FileOnlyInV12IsReadAndWrittenThere) {
  Make(Place::kV12, Holds::kFile);
  const SettingsPaths paths = ChooseSettingsPaths(program_, config_);
  Settings settings = LoadSettings(paths, DefaultSettings(dir_ / "data"));
  EXPECT_EQ(settings.Top, 1);
  settings.Top = 2;
  ASSERT_EQ(SaveSettings(paths, settings), 0);
  // Read back from the file itself, with 0 as the fallback, so a missing key could not pass for
  // the saved 2.
  EXPECT_EQ(IniFile(ReadText(v12_)).ReadInteger("MainForm", "Top", 0), 2);
  EXPECT_EQ(FilesIn(program_.parent_path()), (std::set<std::string>{"dotwright", "V12"}));
}

TEST_F(ProgramFolder, FileBesideTheProgramTakesPrecedenceOverV12) {
  Make(Place::kV12, Holds::kFile);
  WriteText(beside_, "[MainForm]\nTop=3\n");
  const std::string v12Before = ReadText(v12_);
  const SettingsPaths paths = ChooseSettingsPaths(program_, config_);
  Settings settings = LoadSettings(paths, DefaultSettings(dir_ / "data"));
  EXPECT_EQ(settings.Top, 3);
  settings.Top = 4;
  ASSERT_EQ(SaveSettings(paths, settings), 0);
  EXPECT_EQ(IniFile(ReadText(beside_)).ReadInteger("MainForm", "Top", 0), 4);
  // The V12 file loses on reading and must also stay untouched on saving.
  EXPECT_EQ(ReadText(v12_), v12Before);
}

TEST_F(ProgramFolder, SettingsOfAnInstalledProgramGoToTheConfigFolderAndComeBack) {
  Make(Place::kBeside, Holds::kBlocked);
  const Settings defaults = DefaultSettings(dir_ / "share" / "dotwright");
  // At this first choice there is no file to read, so the settings start from the defaults.
  Settings settings = LoadSettings(ChooseSettingsPaths(program_, config_), defaults);
  settings.Left = 640;
  settings.Levels.green.SetCount(2);
  // Neither "config" nor "config/dotwright" exists yet, so the save has to create both levels. The
  // paths are chosen again below, as a new start of the program would do.
  ASSERT_EQ(SaveSettings(ChooseSettingsPaths(program_, config_), settings), 0);
  EXPECT_EQ(FilesIn(config_), std::set<std::string>{"dotwright.INI"});

  const SettingsPaths again = ChooseSettingsPaths(program_, config_);
  EXPECT_EQ(again.read, config_ / "dotwright.INI");
  const Settings reread = LoadSettings(again, defaults);
  EXPECT_EQ(reread.Left, 640);
  EXPECT_EQ(reread.Levels.green.count, 2);
}

TEST_F(ProgramFolder, UnknownKeysOfTheFileReadSurviveASaveElsewhere) {
  // A file read from the configuration folder moves to the program's V12
  // folder once that can take it; the keys go with it.
  Make(Place::kBeside, Holds::kBlocked);
  // Called for the folders it creates; the next line replaces the contents of the file.
  Make(Place::kConfig, Holds::kFile);
  WriteText(PathOf(Place::kConfig), "[MainForm]\nTop=1\n[Mine]\nkept=yes\n");
  // Put together by hand, because ChooseSettingsPaths would write a file read from the
  // configuration folder back to the same place.
  const SettingsPaths paths{PathOf(Place::kConfig), v12_};
  fs::create_directories(v12_.parent_path());
  ASSERT_EQ(SaveSettings(paths, DefaultSettings(dir_ / "data")), 0);
  const IniFile saved(ReadText(v12_));
  EXPECT_EQ(saved.ReadString("Mine", "kept", ""), "yes");
  // Known keys take the values of the settings being saved, here the default 100 instead of the 1
  // in the old file; unknown ones are carried over from the file read.
  EXPECT_EQ(saved.ReadInteger("MainForm", "Top", 0), 100);
}

TEST_F(ProgramFolder, FailedSaveLeavesEveryFileAsItWas) {
  Make(Place::kV12, Holds::kFile);
  WriteText(dir_ / "plain", "no folder");
  const std::string before = ReadText(v12_);
  const Settings settings = DefaultSettings(dir_ / "data");
  // Three targets that cannot be written: no path at all, a file below a plain file, and one a
  // level deeper, where creating the missing folder fails as well.
  const SettingsPaths cases[] = {
      {v12_, ""},
      {v12_, dir_ / "plain" / "dotwright.INI"},
      {v12_, dir_ / "plain" / "deeper" / "dotwright.INI"},
  };
  for (const SettingsPaths& paths : cases) {
    SCOPED_TRACE(paths.write);
    EXPECT_EQ(SaveSettings(paths, settings), 1);
    EXPECT_EQ(ReadText(v12_), before);
    EXPECT_EQ(ReadText(dir_ / "plain"), "no folder");
  }
}

TEST_F(ProgramFolder, FileThatCannotBeReadIsNotWrittenOver) {
  WriteText(beside_, "[MainForm]\nTop=1\n");
  // One byte over the limit makes the file unreadable for the program. Growing it adds zero bytes
  // at the end, so the original text still stands at the start and can be checked afterwards.
  fs::resize_file(beside_, IniFile::kMaxFileSize + 1);
  const SettingsPaths paths = ChooseSettingsPaths(program_, config_);
  ASSERT_EQ(paths.write, beside_);
  // The result 2 sets this apart from the 1 of a failed write. Saving over a file that could not
  // be read would lose the keys that the program does not know.
  EXPECT_EQ(SaveSettings(paths, DefaultSettings(dir_ / "data")), 2);
  EXPECT_EQ(fs::file_size(beside_), IniFile::kMaxFileSize + 1);
  EXPECT_TRUE(ReadText(beside_).starts_with("[MainForm]\nTop=1\n"));
}

TEST_F(ProgramFolder, FileRemovedWhileRunningIsWrittenAfresh) {
  Make(Place::kBeside, Holds::kFile);
  // Chosen while the file exists, so paths.read names a file that is gone by the time of the save.
  // A missing file is no error, unlike one that is too large to read.
  const SettingsPaths paths = ChooseSettingsPaths(program_, config_);
  fs::remove(beside_);
  Settings settings = DefaultSettings(dir_ / "data");
  settings.Top = 9;
  ASSERT_EQ(SaveSettings(paths, settings), 0);
  EXPECT_EQ(IniFile(ReadText(beside_)).ReadInteger("MainForm", "Top", 0), 9);
}

// Sets an environment variable, or removes it for nothing, while it lives.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied at once, since the text that getenv points to may change or vanish
    // with the next setenv.
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    // A variable that was unset before is removed again and not left empty, as the two are
    // different states.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, possibly over a value set in between.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Just the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserConfigFolder, FollowsTheXdgVariablesThenHome) {
  struct Case {
    std::optional<std::string> config;
    std::optional<std::string> home;
    fs::path expected;
  };
  // An empty or relative XDG_CONFIG_HOME is passed over in favour of .config under HOME. Without
  // an absolute HOME the result is an empty path, the value that ChooseSettingsPaths takes as no
  // configuration folder.
  const Case cases[] = {
      {"/xdg", "/home/u", "/xdg/dotwright"},
      {std::nullopt, "/home/u", "/home/u/.config/dotwright"},
      {"", "/home/u", "/home/u/.config/dotwright"},
      {"relative/config", "/home/u", "/home/u/.config/dotwright"},
      {std::nullopt, std::nullopt, ""},
      {std::nullopt, "relative", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "XDG_CONFIG_HOME " << c.config.value_or("(unset)")
                                    << ", HOME " << c.home.value_or("(unset)"));
    // Both variables get their old values back at the end of each round, so no case affects the
    // next.
    const ScopedVariable config("XDG_CONFIG_HOME", c.config);
    const ScopedVariable home("HOME", c.home);
    EXPECT_EQ(UserConfigFolder(), c.expected);
  }
}

}  // namespace
}  // namespace dw
