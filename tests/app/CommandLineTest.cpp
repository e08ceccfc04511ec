/*
 * Tests the command line at two levels. The first tests call the parser and the file sorter
 * directly with argument lists. The later ones start the built program through a shell, capture
 * its exit status and both output streams with RunProgram, and check that help, version and a
 * wrong option are answered without opening a window.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

TEST(ProgramArguments, HelpThenVersionThenAWrongOptionWin) {
  struct Case {
    std::vector<std::string> args;
    ProgramAction action;
    std::vector<fs::path> files;
    std::string wrong;
  };
  // The order of the options does not matter: help beats version, and version beats a wrong
  // option. Of two wrong options the first is reported, and the files are dropped unless the
  // window is to open. In the last row the first "--" ends the options and is dropped, while the
  // second is a file name.
  const Case cases[] = {
      {{}, kProgramOpenWindow, {}, ""},
      {{"a.qma", "b.jpg"}, kProgramOpenWindow, {"a.qma", "b.jpg"}, ""},
      {{"--help"}, kProgramPrintHelp, {}, ""},
      {{"a.qma", "-h"}, kProgramPrintHelp, {}, ""},
      {{"--version", "--frobnicate", "--help"}, kProgramPrintHelp, {}, ""},
      {{"--version", "a.qma"}, kProgramPrintVersion, {}, ""},
      {{"--frobnicate", "--version"}, kProgramPrintVersion, {}, ""},
      {{"a.qma", "--frobnicate", "-x"}, kProgramWrongArgument, {}, "--frobnicate"},
      // After "--" every argument is a file, and so is a lone "-".
      {{"--", "--help", "-x"}, kProgramOpenWindow, {"--help", "-x"}, ""},
      {{"-", "--", "--"}, kProgramOpenWindow, {"-", "--"}, ""},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& arg : c.args) trace += arg + " ";
    SCOPED_TRACE(trace);
    const ProgramArguments parsed = ParseProgramArguments(c.args);
    EXPECT_EQ(parsed.action, c.action);
    EXPECT_EQ(parsed.files, c.files);
    EXPECT_EQ(parsed.wrong, c.wrong);
  }
}

// Only the last extension counts, in any letter case: "dir/A.QML" is a device file, "a.qml.png"
// and "notes.qmlx" are not. Both lists keep the order of the arguments.
TEST(ProgramArguments, DeviceFilesGoByTheirNameToTheOpenButton) {
  const FilesToOpen sorted = SortFilesToOpen(
      {"z.png", "b.qma", "dir/A.QML", "clip.mp4", "a.qml.png", "notes.qmlx", "c.Qma"});
  EXPECT_EQ(sorted.deviceFiles, (std::vector<fs::path>{"b.qma", "dir/A.QML", "c.Qma"}));
  EXPECT_EQ(sorted.inputFiles,
            (std::vector<fs::path>{"z.png", "clip.mp4", "a.qml.png", "notes.qmlx"}));
}

struct ProgramRun {
  // Stays -1 when the program did not exit by itself, for instance when a signal ended it.
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the built program with `environment` (assignments for env(1)) and
// `args`.
ProgramRun RunProgram(const std::string& environment, const std::string& args) {
  const test::TempDir dir;
  const fs::path out = dir / "out.txt";
  const fs::path err = dir / "err.txt";
  // The shell splits `environment` and `args` into words, so a value with spaces would need its
  // own quotes. Input comes from /dev/null so that the program cannot wait for a terminal.
  const std::string line = "env " + environment + " " + DOTWRIGHT_PROGRAM + " " + args + " >" +
                           out.string() + " 2>" + err.string() + " </dev/null";
  const int raw = std::system(line.c_str());
  // std::system returns a wait status, in which the exit code is valid only after WIFEXITED. The
  // output files are read before `dir` goes out of scope.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::ReadText(out), test::ReadText(err)};
}

// Without any display, and with the platform that needs one asked for: the
// answer comes before the application would open it.
constexpr const char* kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb";

TEST(ProgramArguments, HelpAndVersionNeedNoDisplay) {
  const ProgramRun version = RunProgram(kNoDisplay, "--version");
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, std::string("dotwright (Dotwright) ") + DOTWRIGHT_VERSION + "\n");
  EXPECT_EQ(version.out, ProgramVersionText());
  EXPECT_TRUE(version.err.empty()) << version.err;

  // The second command line shows that a file before the option does not stop the help.
  for (const char* args : {"--help", "some.qma -h"}) {
    const ProgramRun help = RunProgram(kNoDisplay, args);
    EXPECT_EQ(help.status, 0) << args << ": " << help.err;
    EXPECT_EQ(help.out, ProgramHelpText()) << args;
    EXPECT_TRUE(help.out.starts_with("Usage: dotwright [OPTION]... [FILE]...\n"));
  }
}

TEST(ProgramArguments, AnUnknownOptionEndsTheProgramBeforeTheWindow) {
  // Qt's own options are Qt's: -platform is taken and does not count.
  const ProgramRun run = RunProgram("QT_QPA_PLATFORM=xcb", "-platform offscreen --frobnicate");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("dotwright: unknown option '--frobnicate'\nUsage:"), std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace dw
