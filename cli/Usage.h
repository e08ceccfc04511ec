#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dw::cli {

// Which values an option takes. Another value is refused with the option's
// name, "takes" and what it takes: "--frames takes a number from 1 to 90".
struct ValueRule {
  enum class Kind { kAny, kNumber, kName, kChecked };
  Kind kind = Kind::kAny;
  // kNumber: the number's word ("a number", "whole points"); kChecked: all
  // of what it takes ("X,Y in dots").
  std::string what = {};
  std::int64_t low = 0;
  std::int64_t high = 0;
  std::vector<std::string> names = {};              // kName
  bool (*check)(std::string_view value) = nullptr;  // kChecked
};

// A whole number from `low` to `high`.
ValueRule NumberRule(std::string what, std::int64_t low, std::int64_t high);
// One of the `name`s of `table`'s entries, taken as its place in the table.
template <class Table>
ValueRule NameRule(const Table& table) {
  ValueRule rule{.kind = ValueRule::Kind::kName};
  for (const auto& entry : table) rule.names.emplace_back(entry.name);
  return rule;
}
// A text that `check` accepts.
ValueRule CheckedRule(bool (*check)(std::string_view value), std::string what);

// "a, b or c".
std::string NameList(std::span<const std::string> names);

// One option of a command, as its usage lists it.
struct OptionUsage {
  std::string name;     // "--dither"
  std::string value;    // what it takes ("METHOD"); empty for a switch
  std::string text;     // what it does
  ValueRule rule = {};  // which values it takes
};

// A command as its usage, the program's --help and the manual page show
// it: the one place that says which options the command takes.
struct CommandUsage {
  std::string name;
  std::string arguments;  // after the name: "OUT PICTURE... [OPTION]..."
  std::string summary;
  std::vector<OptionUsage> options;
};

// What `dotwright-cli COMMAND --help` prints.
std::string CommandHelpText(const CommandUsage& usage);
// What `dotwright-cli --help` prints: every command with every option.
std::string ProgramHelpText(std::span<const CommandUsage> commands);
// What `dotwright-cli --version` prints.
std::string VersionText();

}  // namespace dw::cli
