#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/Usage.h"

namespace dw::cli {

// An option's value as its rule took it.
struct OptionValue {
  std::string_view text;    // as given; empty for a switch
  std::int64_t number = 0;  // a number's value, or a name's place among its rule's names
};

struct GivenOption {
  std::string_view name;
  OptionValue value;
};

// A command's arguments read by its usage.
struct ParsedCommand {
  std::vector<std::string_view> positional;
  std::vector<GivenOption> options;  // in the order given
  // Empty when every argument was taken, else what is wrong, naming the
  // first wrong argument.
  std::string problem;

  bool Given(std::string_view name) const;
};

// Reads `arguments` by the options `usage` lists: an option with a value
// word takes the next argument, checked by its rule; any other argument
// starting with "--" is unknown; the rest are positional.
ParsedCommand ParseCommand(const CommandUsage& usage, std::span<const std::string_view> arguments);

// One option of a command: its usage and where its value goes.
template <class Options>
struct OptionRow {
  OptionUsage usage;
  std::function<void(const OptionValue& value, Options& options)> take;
};

template <class Options>
using OptionTable = std::vector<OptionRow<Options>>;

// The usage of a command whose options are `table`'s.
template <class Options>
CommandUsage UsageOf(std::string name, std::string arguments, std::string summary,
                     const OptionTable<Options>& table) {
  CommandUsage usage{std::move(name), std::move(arguments), std::move(summary), {}};
  for (const OptionRow<Options>& row : table) usage.options.push_back(row.usage);
  return usage;
}

// `table`'s rows for the part `member` of a larger set of options.
template <class Outer, class Inner>
OptionTable<Outer> RowsWithin(Inner Outer::*member, const OptionTable<Inner>& table) {
  OptionTable<Outer> rows;
  for (const OptionRow<Inner>& row : table) {
    rows.push_back({row.usage, [take = row.take, member](const OptionValue& value, Outer& outer) {
                      take(value, outer.*member);
                    }});
  }
  return rows;
}

// Puts each option of `parsed` into `options` in the order given, so that
// the last of a repeated option holds.
template <class Options>
void TakeOptions(const OptionTable<Options>& table, const ParsedCommand& parsed, Options& options) {
  for (const GivenOption& given : parsed.options) {
    for (const OptionRow<Options>& row : table) {
      if (row.usage.name == given.name) row.take(given.value, options);
    }
  }
}

}  // namespace dw::cli
