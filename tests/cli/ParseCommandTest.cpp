/*
 * Checks how command-line arguments are split into positional ones and options, and how the first
 * wrong one is turned into a message. One test runs a table of argument lists against a made-up
 * command. The other takes a table of option rows through UsageOf, ParseCommand and TakeOptions in
 * that order, since values reach the options struct only in the last step.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/ParseCommand.h"

namespace dw::cli {
namespace {

struct KindName {
  std::string_view name;
};

// The order matters twice: a value's number is its index here, so "c" gives 2, and the error
// message lists the names in this order.
constexpr KindName kKinds[] = {{"a"}, {"b"}, {"c"}};

// Wants text on both sides of the first comma. "-3,4" has its comma at 2 of 4 characters and
// passes, while "3", ",4" and "3," fail. The parts need not be digits.
bool IsPair(std::string_view text) {
  const std::size_t comma = text.find(',');
  return comma != std::string_view::npos && comma > 0 && comma + 1 < text.size();
}

// An option with an empty placeholder is a switch and takes no value, and one without a rule
// accepts any text. The limit of --seed is the largest unsigned 32-bit number, which a 32-bit int
// could not hold.
CommandUsage Usage() {
  return {"try",
          "OUT IN... [OPTION]...",
          "a command to read arguments with",
          {{"--count", "N", "a count", NumberRule("a number", 1, 9)},
           {"--kind", "KIND", "a kind", NameRule(kKinds)},
           {"--flag", "", "a switch"},
           {"--at", "X,Y", "a pair", CheckedRule(IsPair, "X,Y in dots")},
           {"--name", "TEXT", "any text"},
           {"--seed", "N", "a large number", NumberRule("a number", 0, 4294967295)}}};
}

// A comparable copy of a parsed option, so that whole lists can be checked with one EXPECT_EQ. The
// number stays 0 where the option's rule yields none.
struct Given {
  std::string name;
  std::string text;
  std::int64_t number = 0;
  friend bool operator==(const Given&, const Given&) = default;
};

struct Case {
  std::vector<std::string_view> arguments;
  std::vector<std::string_view> positional;
  std::vector<Given> options;
  std::string problem;
};

TEST(ParseCommand, TakesTheOptionsItsUsageListsAndRefusesTheFirstWrongArgument) {
  const Case cases[] = {
      // Positional arguments keep their order around options and switches.
      {{"out", "in1", "--flag", "in2"}, {"out", "in1", "in2"}, {{"--flag", "", 0}}, ""},
      {{"--count", "9", "out"}, {"out"}, {{"--count", "9", 9}}, ""},
      {{"--seed", "4294967295"}, {}, {{"--seed", "4294967295", 4294967295}}, ""},
      // A name is given as its place among the names.
      {{"--kind", "c"}, {}, {{"--kind", "c", 2}}, ""},
      {{"--at", "-3,4"}, {}, {{"--at", "-3,4", 0}}, ""},
      // A value is taken as it is, even one that looks like an option.
      {{"--name", "--flag"}, {}, {{"--name", "--flag", 0}}, ""},
      {{"--name", ""}, {}, {{"--name", "", 0}}, ""},
      // A single dash is no option.
      {{"-", "-x"}, {"-", "-x"}, {}, ""},
      // Every option given is kept, in order, repeated ones too.
      {{"--count", "1", "--count", "2"}, {}, {{"--count", "1", 1}, {"--count", "2", 2}}, ""},
      {{"--count", "0"}, {}, {}, "--count takes a number from 1 to 9"},
      {{"--count", "10"}, {}, {}, "--count takes a number from 1 to 9"},
      {{"--count", "3.5"}, {}, {}, "--count takes a number from 1 to 9"},
      {{"--count", " 3"}, {}, {}, "--count takes a number from 1 to 9"},
      {{"--count", ""}, {}, {}, "--count takes a number from 1 to 9"},
      {{"--seed", "4294967296"}, {}, {}, "--seed takes a number from 0 to 4294967295"},
      {{"--seed", "99999999999999999999"}, {}, {}, "--seed takes a number from 0 to 4294967295"},
      {{"--kind", "d"}, {}, {}, "--kind takes a, b or c"},
      {{"--kind", "A"}, {}, {}, "--kind takes a, b or c"},
      {{"--at", "3"}, {}, {}, "--at takes X,Y in dots"},
      {{"out", "--count"}, {"out"}, {}, "--count needs a value"},
      {{"out", "--other", "in"}, {"out"}, {}, "unknown option --other"},
      {{"--Flag"}, {}, {}, "unknown option --Flag"},
      // The first wrong argument is the one named.
      {{"--count", "99", "--other"}, {}, {}, "--count takes a number from 1 to 9"},
      {{"--other", "--count", "99"}, {}, {}, "unknown option --other"},
  };
  const CommandUsage usage = Usage();
  for (const Case& c : cases) {
    std::string line;
    for (const std::string_view argument : c.arguments) line += " " + std::string(argument);
    SCOPED_TRACE(line);
    const ParsedCommand parsed = ParseCommand(usage, c.arguments);
    EXPECT_EQ(parsed.problem, c.problem);
    // For a refused line only the message is compared, not what was read before the wrong
    // argument.
    if (!c.problem.empty()) continue;
    EXPECT_EQ(parsed.positional, c.positional);
    std::vector<Given> options;
    for (const GivenOption& option : parsed.options) {
      options.push_back(
          {std::string(option.name), std::string(option.value.text), option.value.number});
    }
    EXPECT_EQ(options, c.options);
  }
}

struct Inner {
  int count = 0;
  bool flag = false;
};

struct Outer {
  std::string name;
  Inner inner;
};

TEST(ParseCommand, TakesEachOptionIntoItsRowsPlaceTheLastOfARepeatedOneHolding) {
  const OptionTable<Inner> inner = {
      {{"--count", "N", "a count", NumberRule("a number", 1, 9)},
       [](const OptionValue& value, Inner& options) {
         // The rule has already held the number to 1 to 9, so narrowing it to int loses nothing.
         options.count = static_cast<int>(value.number);
       }},
      {{"--flag", "", "a switch"}, [](const OptionValue&, Inner& options) { options.flag = true; }},
  };
  OptionTable<Outer> table = {
      {{"--name", "TEXT", "any text"},
       [](const OptionValue& value, Outer& options) { options.name = value.text; }},
  };
  // The rows written for Inner are lifted to Outer through the member pointer, so one table can
  // fill both structs. They go in after --name, which puts --count at index 1 and --flag at index
  // 2.
  for (OptionRow<Outer>& row : RowsWithin(&Outer::inner, inner)) table.push_back(std::move(row));
  const CommandUsage usage = UsageOf("try", "OUT", "a command to read arguments with", table);
  ASSERT_EQ(usage.options.size(), 3u);
  EXPECT_EQ(usage.options[1].name, "--count");

  // The two --count values stand on either side of a positional argument and another option, so
  // repetition is tested across a gap.
  const std::vector<std::string_view> arguments = {"--count", "2",       "out", "--name",
                                                   "x",       "--count", "7",   "--flag"};
  const ParsedCommand parsed = ParseCommand(usage, arguments);
  ASSERT_EQ(parsed.problem, "");
  Outer options;
  TakeOptions(table, parsed, options);
  EXPECT_EQ(options.name, "x");
  // Values are taken in the order given: 2 is stored first and then overwritten by 7.
  EXPECT_EQ(options.inner.count, 7);
  EXPECT_TRUE(options.inner.flag);
  EXPECT_TRUE(parsed.Given("--flag"));
  // Asking for a name that no row has gives false and is no error.
  EXPECT_FALSE(parsed.Given("--other"));

  Outer untouched;
  // The temporary vector lives until the end of this statement, long enough for TakeOptions to use
  // what was parsed from it. With no option given, the struct keeps its defaults.
  TakeOptions(table, ParseCommand(usage, std::vector<std::string_view>{"out"}), untouched);
  EXPECT_EQ(untouched.inner.count, 0);
  EXPECT_FALSE(untouched.inner.flag);
}

}  // namespace
}  // namespace dw::cli
