/*
 * Sorts a command's arguments into options and positional arguments by its CommandUsage, checking
 * each option's value against the option's rule. ParseCommand stops at the first argument it
 * cannot take and describes it in `problem`, so callers must look there before using the rest.
 * Storing the values is left to the command's own table.
 */
#include "cli/ParseCommand.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace dw::cli {

namespace {

// Names must match in full, so "--frames=5" finds nothing and is reported as unknown. The pointer
// leads into `usage` and is valid only as long as that is.
const OptionUsage* OptionNamed(const CommandUsage& usage, std::string_view name) {
  const auto found =
      std::find_if(usage.options.begin(), usage.options.end(),
                   [name](const OptionUsage& option) { return option.name == name; });
  return found == usage.options.end() ? nullptr : &*found;
}

// Takes `value.text` by `rule`; false when the rule refuses it.
bool TakeByRule(const ValueRule& rule, OptionValue& value) {
  const std::string_view text = value.text;
  switch (rule.kind) {
    case ValueRule::Kind::kAny:
      return true;
    case ValueRule::Kind::kNumber: {
      const auto [end, error] =
          std::from_chars(text.data(), text.data() + text.size(), value.number);
      // Reaching the end of the text matters as much as the range: "5x" reads as 5 but leaves the
      // x.
      return error == std::errc{} && end == text.data() + text.size() && value.number >= rule.low &&
             value.number <= rule.high;
    }
    case ValueRule::Kind::kName: {
      const auto found = std::find(rule.names.begin(), rule.names.end(), text);
      // The position is what the option tables index their lists with. For an unknown name it is
      // one past the end, but the rule then fails and ParseCommand returns without keeping the
      // value.
      value.number = found - rule.names.begin();
      return found != rule.names.end();
    }
    case ValueRule::Kind::kChecked:
      // `number` stays unset here; the option's function has to read `text` itself.
      return rule.check(text);
  }
  return false;
}

std::string WhatRuleTakes(const ValueRule& rule) {
  switch (rule.kind) {
    case ValueRule::Kind::kNumber:
      return rule.what + " from " + std::to_string(rule.low) + " to " + std::to_string(rule.high);
    case ValueRule::Kind::kName:
      return NameList(rule.names);
    case ValueRule::Kind::kAny:
    case ValueRule::Kind::kChecked:
      break;
  }
  return rule.what;
}

}  // namespace

bool ParsedCommand::Given(std::string_view name) const {
  return std::any_of(options.begin(), options.end(),
                     [name](const GivenOption& option) { return option.name == name; });
}

ParsedCommand ParseCommand(const CommandUsage& usage, std::span<const std::string_view> arguments) {
  ParsedCommand parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Known options are looked up first; of the rest only those starting with "--" are errors, so
    // "-x" counts as positional.
    const OptionUsage* option = OptionNamed(usage, argument);
    if (option == nullptr) {
      if (argument.starts_with("--")) {
        parsed.problem = "unknown option " + std::string(argument);
        return parsed;
      }
      parsed.positional.push_back(argument);
      continue;
    }
    OptionValue value;
    // An option whose usage names no value, such as --back, is a plain switch and leaves the next
    // argument alone.
    if (!option->value.empty()) {
      if (i + 1 == arguments.size()) {
        parsed.problem = option->name + " needs a value";
        return parsed;
      }
      // The next argument is the value whatever it looks like, which lets "--strength -5" work;
      // "--seed --back" fails by the number rule. Advancing `i` keeps the value from being read
      // again as a positional argument.
      value.text = arguments[++i];
      if (!TakeByRule(option->rule, value)) {
        parsed.problem = option->name + " takes " + WhatRuleTakes(option->rule);
        return parsed;
      }
    }
    // A repeated option is added again, in the order given.
    parsed.options.push_back({argument, value});
  }
  return parsed;
}

}  // namespace dw::cli
