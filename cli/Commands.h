#pragma once

#include <span>
#include <string_view>

#include "cli/Usage.h"

namespace dw::cli {

// Each command takes its own arguments (after the command name) and returns
// the process exit status. Usage errors give kUsage.
inline constexpr int kUsage = 2;

int Info(std::span<const std::string_view> args);
int Export(std::span<const std::string_view> args);
int Pack(std::span<const std::string_view> args);
int Probe(std::span<const std::string_view> args);
int Frame(std::span<const std::string_view> args);
int Make(std::span<const std::string_view> args);
int Preview(std::span<const std::string_view> args);
int Text(std::span<const std::string_view> args);

// Each command's usage, which its --help, the program's --help and the
// manual page show; a new option is added to its command's list there.
CommandUsage InfoUsage();
CommandUsage ExportUsage();
CommandUsage PackUsage();
CommandUsage ProbeUsage();
CommandUsage FrameUsage();
CommandUsage MakeUsage();
CommandUsage PreviewUsage();
CommandUsage TextUsage();

// Prints "dotwright-cli: <what>: <cause>" on stderr and returns `status`.
int Fail(int status, std::string_view what, std::string_view cause);

}  // namespace dw::cli
