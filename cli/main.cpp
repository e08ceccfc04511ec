#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/Commands.h"

namespace {

constexpr const char* kUsageText =
    "usage:\n"
    "  dotwright-cli info FILE\n"
    "  dotwright-cli export FILE OUTDIR\n"
    "  dotwright-cli pack OUT PICTURE... [--code N] [--dither burkes|jjn|none|ordered]\n"
    "                    [--effect 0..6] [--strength -1000..1000]\n";

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string_view> all(argv + 1, argv + argc);
  if (all.empty()) {
    std::fputs(kUsageText, stderr);
    return dw::cli::kUsage;
  }
  const std::string_view command = all.front();
  const std::span<const std::string_view> args(all.begin() + 1, all.end());
  if (command == "info") return dw::cli::Info(args);
  if (command == "export") return dw::cli::Export(args);
  if (command == "pack") return dw::cli::Pack(args);
  if (command != "--help" && command != "-h") {
    std::fprintf(stderr, "dotwright-cli: unknown command '%.*s'\n",
                 static_cast<int>(command.size()), command.data());
  }
  std::fputs(kUsageText, stderr);
  return command == "--help" || command == "-h" ? 0 : dw::cli::kUsage;
}
