#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/CliFixture.h"

namespace dw {
namespace {

const char* const kCommands[] = {"info", "export", "pack", "probe", "frame", "make", "preview", "text"};

struct ListedOption {
  std::string name;
  bool takesValue = false;
};

// The options a usage text lists: the lines that start with two blanks and
// "--", a value word after the name when the option takes one.
std::vector<ListedOption> ListedOptions(const std::string& usage) {
  std::vector<ListedOption> options;
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("  --")) continue;
    std::istringstream words(line);
    ListedOption option;
    std::string value;
    words >> option.name >> value;
    option.takesValue =
        !value.empty() && value.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
    options.push_back(option);
  }
  return options;
}

TEST_F(Cli, HelpAndVersionGoToStandardOutput) {
  for (const char* args : {"--help", "-h"}) {
    const CliRun run = Cmd(args);
    EXPECT_EQ(run.status, 0) << args;
    EXPECT_TRUE(run.out.starts_with("Usage: dotwright-cli COMMAND")) << args << ": " << run.out;
    EXPECT_TRUE(run.err.empty()) << args;
  }
  const CliRun version = Cmd("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("dotwright-cli (Dotwright) ") + DOTWRIGHT_VERSION + "\n");
  EXPECT_EQ(std::string(DOTWRIGHT_VERSION), "1.2.16.0");

  // Without a command the usage is an error.
  const CliRun bare = Cmd("");
  EXPECT_EQ(bare.status, 2);
  EXPECT_TRUE(bare.out.empty());
  EXPECT_TRUE(bare.err.starts_with("Usage: dotwright-cli COMMAND")) << bare.err;
}

// Each command's --help shows its synopsis and every option it takes, and
// the program's --help shows the same options under the command's name.
TEST_F(Cli, EachCommandsUsageListsEveryOptionTheProgramsHelpDoes) {
  const std::string help = Cmd("--help").out;
  for (const char* command : kCommands) {
    SCOPED_TRACE(command);
    // Asked for anywhere among the arguments, nothing else is done.
    for (const std::string& args :
         {std::string(command) + " --help", std::string(command) + " " + Path("x.qma") + " -h"}) {
      const CliRun run = Cmd(args);
      EXPECT_EQ(run.status, 0) << args;
      EXPECT_TRUE(run.out.starts_with(std::string("Usage: dotwright-cli ") + command + " "))
          << run.out;
      EXPECT_TRUE(run.err.empty()) << run.err;
    }
    EXPECT_NE(help.find(std::string("\n  ") + command + " "), std::string::npos);
    const std::vector<ListedOption> own = ListedOptions(Cmd(std::string(command) + " --help").out);
    const std::size_t section = help.find(std::string("Options of ") + command + ":\n");
    if (own.empty()) {
      EXPECT_EQ(section, std::string::npos);
      continue;
    }
    ASSERT_NE(section, std::string::npos);
    const std::string listed = help.substr(section, help.find("\n\n", section) - section);
    std::vector<std::string> names;
    for (const ListedOption& option : ListedOptions(listed)) names.push_back(option.name);
    std::vector<std::string> ownNames;
    for (const ListedOption& option : own) ownNames.push_back(option.name);
    EXPECT_EQ(names, ownNames);
  }
  EXPECT_FALSE(std::filesystem::exists(Path("x.qma")));
}

// Every option a usage lists is one its command takes: given a wrong value
// (or, for a switch, nothing wrong at all) the command complains about the
// value or the files, never about an unknown option.
TEST_F(Cli, EveryListedOptionIsTakenByItsCommand) {
  const std::string png = Picture("in.png", 8, 8, {1, 2, 3});
  for (const char* command : {"pack", "make"}) {
    const std::vector<ListedOption> options =
        ListedOptions(Cmd(std::string(command) + " --help").out);
    EXPECT_FALSE(options.empty()) << command;
    for (const ListedOption& option : options) {
      SCOPED_TRACE(std::string(command) + " " + option.name);
      const CliRun wrong = Cmd(std::string(command) + " " + Path("out.txt") + " " + png + " " +
                               option.name + (option.takesValue ? " wrong" : ""));
      EXPECT_NE(wrong.status, 0);
      EXPECT_EQ(wrong.err.find("unknown option"), std::string::npos) << wrong.err;
      if (option.takesValue) {
        EXPECT_NE(wrong.err.find(option.name), std::string::npos) << wrong.err;
      }
    }
  }
  // An option that is listed nowhere is refused by name.
  const CliRun unknown = Cmd("pack " + Path("out.qma") + " " + png + " --frames 3");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown option --frames"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace dw
