/*
 * Starts the command-line program and hands its arguments to the command named first. The table
 * pairs each command's usage with the function that runs it, and Run finds the entry by the name
 * in its usage, so help and dispatch share one list. Help that was asked for goes to stdout with
 * status 0; a missing or unknown command prints it to stderr and returns kUsage.
 */
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "cli/Usage.h"
#include "core/FileSizeSignal.h"
#include "input/InputStatus.h"
#include "input/decode/FfmpegSetup.h"

namespace {

struct Command {
  dw::cli::CommandUsage (*usage)();
  int (*run)(std::span<const std::string_view> args);
};

// The commands in the order the help lists them.
const Command kCommands[] = {
    {dw::cli::InfoUsage, dw::cli::Info},       {dw::cli::ExportUsage, dw::cli::Export},
    {dw::cli::PackUsage, dw::cli::Pack},       {dw::cli::ProbeUsage, dw::cli::Probe},
    {dw::cli::FrameUsage, dw::cli::Frame},     {dw::cli::MakeUsage, dw::cli::Make},
    {dw::cli::PreviewUsage, dw::cli::Preview}, {dw::cli::TextUsage, dw::cli::Text},
};

bool AsksForHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

std::string ProgramHelp() {
  std::vector<dw::cli::CommandUsage> usages;
  for (const Command& command : kCommands) usages.push_back(command.usage());
  return dw::cli::ProgramHelpText(usages);
}

int Run(const std::vector<std::string_view>& all) {
  if (all.empty()) {
    std::fputs(ProgramHelp().c_str(), stderr);
    return dw::cli::kUsage;
  }
  const std::string_view name = all.front();
  if (AsksForHelp(name)) {
    std::fputs(ProgramHelp().c_str(), stdout);
    return 0;
  }
  if (name == "--version") {
    std::fputs(dw::cli::VersionText().c_str(), stdout);
    return 0;
  }
  // The span only views `all`, which therefore has to outlive the command's run.
  const std::span<const std::string_view> args(all.begin() + 1, all.end());
  for (const Command& command : kCommands) {
    const dw::cli::CommandUsage usage = command.usage();
    if (usage.name != name) continue;
    // A help request anywhere after the command name is answered before the command sees its
    // arguments, so the command does not run.
    for (const std::string_view arg : args) {
      if (AsksForHelp(arg)) {
        std::fputs(dw::cli::CommandHelpText(usage).c_str(), stdout);
        return 0;
      }
    }
    return command.run(args);
  }
  std::fprintf(stderr, "dotwright-cli: unknown command '%.*s'\n", static_cast<int>(name.size()),
               name.data());
  std::fputs(ProgramHelp().c_str(), stderr);
  return dw::cli::kUsage;
}

}  // namespace

int main(int argc, char* argv[]) {
  dw::IgnoreFileSizeSignal();
  // The animation writers use FFmpeg too and would otherwise print its log
  // among the program's own lines.
  dw::SetUpFfmpeg();
  try {
    // argv[0], the program's own path, is left out, so the command name comes first.
    return Run({argv + 1, argv + argc});
  } catch (const std::bad_alloc&) {
    // The message is a fixed string, so reporting the failure needs no new string memory.
    std::fputs("dotwright-cli: out of memory\n", stderr);
    return dw::kInputOutOfMemory;
  }
}
