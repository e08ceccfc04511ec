#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace dw {

// What the desktop program's arguments ask for.
enum ProgramAction : int {
  kProgramOpenWindow = 0,
  kProgramPrintHelp = 1,
  kProgramPrintVersion = 2,
  kProgramWrongArgument = 3,  // an option the program does not know
};

struct ProgramArguments {
  ProgramAction action = kProgramOpenWindow;
  // For the window: the files to open, in the order given.
  std::vector<std::filesystem::path> files;
  // For a wrong argument: that argument.
  std::string wrong;
};

// Reads the arguments after the program's name. --help (-h) wins over
// everything, then --version, then an unknown option; all else names files,
// and so does everything after "--". Qt's own options are taken out by the
// application before the window's arguments are read.
ProgramArguments ParseProgramArguments(std::span<const std::string> args);

// What --help and --version print.
std::string ProgramHelpText();
std::string ProgramVersionText();

// The files to open as the window's two buttons would: device files (.qml,
// .qma by name) through the open button, one after another in the order
// given, and all other files at once through the add button.
struct FilesToOpen {
  std::vector<std::filesystem::path> deviceFiles;
  std::vector<std::filesystem::path> inputFiles;
};
FilesToOpen SortFilesToOpen(const std::vector<std::filesystem::path>& files);

}  // namespace dw
