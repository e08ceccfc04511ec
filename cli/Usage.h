#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dw::cli {

// One option of a command, as its usage lists it.
struct OptionUsage {
  std::string name;   // "--dither"
  std::string value;  // what it takes ("METHOD"); empty for a switch
  std::string text;   // what it does
};

// A command as its usage, the program's --help and the manual page show
// it: the one place that says which options the command takes.
struct CommandUsage {
  std::string name;
  std::string arguments;  // after the name: "OUT PICTURE... [OPTION]..."
  std::string summary;
  std::vector<OptionUsage> options;
};

// The option `name` of `usage`, or null when the command has none of that name.
const OptionUsage* FindOption(const CommandUsage& usage, std::string_view name);

// What `dotwright-cli COMMAND --help` prints.
std::string CommandHelpText(const CommandUsage& usage);
// What `dotwright-cli --help` prints: every command with every option.
std::string ProgramHelpText(std::span<const CommandUsage> commands);
// What `dotwright-cli --version` prints.
std::string VersionText();

}  // namespace dw::cli
