/*
 * Turns the argument list into one action with its files, supplies the texts of the two printing
 * actions, and divides files between the two ways of opening. While it loops, the parser only
 * collects. Whether version or a wrong option wins is settled after the loop, because a later
 * --help overrides both.
 */
#include "app/CommandLine.h"

#include "core/Cfilectl.h"
#include "shell/VersionRecord.h"

namespace dw {

ProgramArguments ParseProgramArguments(std::span<const std::string> args) {
  ProgramArguments parsed;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (!optionsEnded && arg == "--") {
      // Only the first "--" is consumed. A second one finds the flag set and counts as a file
      // name.
      optionsEnded = true;
    } else if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
      // A lone "-" is a file name too.
      parsed.files.emplace_back(arg);
    } else if (arg == "--help" || arg == "-h") {
      // Returning at once lets help win over a wrong option met earlier: "-x --help" gives help.
      return {kProgramPrintHelp, {}, {}};
    } else if (arg == "--version") {
      parsed.action = kProgramPrintVersion;
    } else if (parsed.wrong.empty()) {
      // Holds the first unknown option only: "-x -y" reports "-x".
      parsed.wrong = arg;
    }
  }
  if (parsed.action == kProgramPrintVersion) return {kProgramPrintVersion, {}, {}};
  // The files are dropped here, so a wrong option comes back with nothing to open.
  if (!parsed.wrong.empty()) return {kProgramWrongArgument, {}, parsed.wrong};
  return parsed;
}

std::string ProgramHelpText() {
  return "Usage: dotwright [OPTION]... [FILE]...\n"
         "Turns pictures and video into animations and still pictures for the 160 x 54\n"
         "dot-matrix panel of an audio device, and reads and writes the device's own\n"
         "picture (.qml) and animation (.qma) files.\n"
         "\n"
         "Each FILE opens in the window: a .qml or .qma file is loaded at the end of the\n"
         "output frames as the open button loads it, every other file (a JPEG, PNG, BMP\n"
         "or AVI, or any picture or video FFmpeg reads) is added to the input pictures\n"
         "as the add button adds it.\n"
         "\n"
         "Options:\n"
         "  -h, --help     this text\n"
         "  --version      the program's name and version\n"
         "  --             every argument after it is a file\n"
         "Qt's own options (-platform NAME, -style NAME, ...) are taken as well.\n"
         "\n"
         "The batch commands are those of dotwright-cli.\n";
}

std::string ProgramVersionText() {
  return "dotwright (" + std::string(kVersionRecord.ProductName) + ") " +
         std::string(kVersionRecord.FileVersion) + "\n";
}

FilesToOpen SortFilesToOpen(const std::vector<std::filesystem::path>& files) {
  FilesToOpen sorted;
  for (const std::filesystem::path& file : files) {
    // A new control for each file keeps state from one name out of the answer for the next.
    CustumFileControl control;
    const bool deviceFile = control.SetFileName(file) != CustumFileControl::kNoDeviceFile;
    (deviceFile ? sorted.deviceFiles : sorted.inputFiles).push_back(file);
  }
  return sorted;
}

}  // namespace dw
