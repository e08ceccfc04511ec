/*
 * Builds paths of files that share the program's name from the program's own path and an
 * extension.
 */
#include "app/CompanionPath.h"

#include <string>
#include <system_error>

namespace dw {

std::filesystem::path ProgramPath() {
  std::error_code error;
  // Linux links this name to the running executable, so the result depends neither on the current
  // folder nor on argv[0].
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program;
}

std::filesystem::path CompanionPath(const std::filesystem::path& program,
                                    std::string_view extension) {
  std::string dotted(extension);
  if (!dotted.starts_with('.')) dotted.insert(0, 1, '.');
  // Only the last extension is replaced: "/opt/dotwright" with "INI" gives the name
  // "dotwright.INI".
  const std::filesystem::path name =
      std::filesystem::path(program.filename()).replace_extension(dotted);
  std::filesystem::path beside = program.parent_path() / name;
  std::error_code error;
  if (std::filesystem::is_regular_file(beside, error)) return beside;
  return program.parent_path() / "V12" / name;
}

std::filesystem::path CompanionPath(std::string_view extension) {
  return CompanionPath(ProgramPath(), extension);
}

}  // namespace dw
