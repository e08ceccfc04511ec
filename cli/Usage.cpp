/*
 * Builds the help and version texts and the rules that option values are checked by. The help is
 * laid out from CommandUsage records: Synopsis makes the command line, OptionLines the two-column
 * option list, and Wrapped breaks running text to the line width. CommandHelpText shows one
 * command and ProgramHelpText all those it is given, both through these same helpers.
 */
#include "cli/Usage.h"

#include <utility>

#include "shell/VersionRecord.h"

namespace dw::cli {

namespace {

constexpr std::size_t kLineWidth = 79;
// Where an option's text starts; longer names put it on the next line.
constexpr std::size_t kOptionTextColumn = 30;

// `text` broken into lines of at most kLineWidth, each starting with
// `indent` spaces (the first one only when `first` is true).
std::string Wrapped(std::string_view text, std::size_t indent, bool first = true) {
  std::string out;
  std::size_t column = 0;
  bool lineStart = true;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    if (word.empty()) continue;
    // The 1 is the space before the word: at column 74 a word of 4 letters ends exactly at 79 and
    // stays, while one of 5 would reach 80 and moves down.
    if (!lineStart && column + 1 + word.size() > kLineWidth) {
      out += '\n';
      lineStart = true;
    }
    if (lineStart) {
      if (first || !out.empty()) out.append(indent, ' ');
      column = indent;
      lineStart = false;
    } else {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
  }
  return out + '\n';
}

std::string Synopsis(const CommandUsage& usage) {
  return "dotwright-cli " + usage.name + (usage.arguments.empty() ? "" : " " + usage.arguments);
}

std::string OptionLines(std::span<const OptionUsage> options, std::size_t indent) {
  std::string out;
  for (const OptionUsage& option : options) {
    std::string head(indent, ' ');
    head += option.name;
    if (!option.value.empty()) head += " " + option.value;
    // At least two spaces must separate the name from its text, so a head of up to 28 characters
    // shares the line. "  --text STRING" has 15 and is padded to 30; one of 29 gets a line of its
    // own.
    if (head.size() + 2 > kOptionTextColumn) {
      out += head + '\n';
      out += Wrapped(option.text, kOptionTextColumn);
    } else {
      head.resize(kOptionTextColumn, ' ');
      out += head + Wrapped(option.text, kOptionTextColumn, false);
    }
  }
  return out;
}

// This is prose that no code derives from the statuses, so a changed status, such as Preview's 7
// for a missing panel picture, must be changed here too. The pieces join without a separator,
// hence the space at the end of each.
const char kExitStatus[] =
    "0 on success; 2 for wrong arguments, with a line naming the wrong one; otherwise the "
    "status of the failing step. Device files: 1 cannot open or create, or not a .qml or .qma "
    "name; 2 size unknown; 3 check byte wrong; 4 damaged or truncated; 5 short write; "
    "6 unsupported depth; 7 missing file or no frames. Input files of probe and frame: "
    "1 missing or unreadable, 7 no picture or N outside the frames. pack and make give 7 for "
    "a missing input, make also for an F outside the input frames or a frame that does not "
    "decode. preview: 7 no panel picture, a panel definition's own status (1 cannot open, "
    "2 size unknown, 4 not a panel definition, 13 a size the panel cannot take), 1 the "
    "output cannot be written. text: 2 also for a font family the "
    "system lacks, 7 for an --onto file without frames. Every command exits with 21 when memory "
    "runs out.";

}  // namespace

// Both bounds are allowed values: 0 and 3 give the four levels 0 to 3.
ValueRule NumberRule(std::string what, std::int64_t low, std::int64_t high) {
  return {.kind = ValueRule::Kind::kNumber, .what = std::move(what), .low = low, .high = high};
}

ValueRule CheckedRule(bool (*check)(std::string_view value), std::string what) {
  return {.kind = ValueRule::Kind::kChecked, .what = std::move(what), .check = check};
}

std::string NameList(std::span<const std::string> names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The last name gets " or " and those between get a comma: one name stands alone, two give "a
    // or b", three give "a, b or c".
    if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
    list += names[i];
  }
  return list;
}

std::string CommandHelpText(const CommandUsage& usage) {
  std::string out = "Usage: " + Synopsis(usage) + "\n" + Wrapped(usage.summary, 0);
  // A command without options, such as probe, gets no Options heading.
  if (!usage.options.empty()) out += "\nOptions:\n" + OptionLines(usage.options, 2);
  return out;
}

std::string ProgramHelpText(std::span<const CommandUsage> commands) {
  std::string out =
      "Usage: dotwright-cli COMMAND ARGUMENT... [OPTION]...\n"
      "  or:  dotwright-cli COMMAND --help\n"
      "  or:  dotwright-cli --help | --version\n" +
      Wrapped(
          "Batch work with the same code as the program Dotwright: reads and writes the "
          "device's picture (.qml) and animation (.qma) files and makes them from input "
          "pictures and videos (JPEG, PNG, BMP, AVI and every other file FFmpeg reads).",
          0);
  out += "\nCommands:\n";
  for (const CommandUsage& usage : commands) {
    out += "  " + usage.name + (usage.arguments.empty() ? "" : " " + usage.arguments) + "\n" +
           Wrapped(usage.summary, 6) + "\n";
  }
  // A second pass puts the options after the whole command list, so the list stays short enough to
  // scan.
  for (const CommandUsage& usage : commands) {
    if (!usage.options.empty()) {
      out += "Options of " + usage.name + ":\n" + OptionLines(usage.options, 2) + "\n";
    }
  }
  // These entries exist for display only; main.cpp matches the words itself, so a change has to be
  // made there as well.
  const OptionUsage own[] = {
      {"-h, --help", "", "this text; after a command, that command's usage"},
      {"--version", "", "the program's name and version"},
  };
  out += "Options:\n" + OptionLines(own, 2);
  return out + "\nExit status:\n" + Wrapped(kExitStatus, 2);
}

std::string VersionText() {
  return "dotwright-cli (" + std::string(kVersionRecord.ProductName) + ") " +
         std::string(kVersionRecord.FileVersion) + "\n";
}

}  // namespace dw::cli
