#pragma once

#include <filesystem>
#include <string_view>

namespace dw {

// The running program's file; empty when the system cannot tell it.
std::filesystem::path ProgramPath();

// Where the companion file with `extension` ("INI" and ".INI" alike) of
// `program` lies: beside the program with the extension replaced when that
// file exists, else in the "V12" folder beside the program, whether or not
// the file or the folder exists there.
std::filesystem::path CompanionPath(const std::filesystem::path& program,
                                    std::string_view extension);
// The same for the running program.
std::filesystem::path CompanionPath(std::string_view extension);

}  // namespace dw
