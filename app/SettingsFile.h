#pragma once

#include <filesystem>

#include "app/Settings.h"

namespace dw {

// Which settings file is read at start and which one is written at close.
// The program's companion file (beside the program, else in its "V12"
// folder) comes first; a file in the user's configuration folder is read only
// when neither exists, and written only when neither can be written.
struct SettingsPaths {
  // Empty when there is no settings file: every key takes its default.
  std::filesystem::path read;
  // Empty when no place can take the settings.
  std::filesystem::path write;
};

// "$XDG_CONFIG_HOME/dotwright", else "$HOME/.config/dotwright"; empty when
// neither variable gives an absolute folder.
std::filesystem::path UserConfigFolder();

// The file read is the first existing one of: beside `program`, in its
// "V12" folder, in `configFolder`. The file written is the one read when it
// can be written; else the first that can be written of the "V12" folder,
// beside the program and `configFolder` (made when missing at the save),
// leaving out those that come after the file read, which the next start
// would not read. Nothing is touched.
SettingsPaths ChooseSettingsPaths(const std::filesystem::path& program,
                                  const std::filesystem::path& configFolder);

// Reads the settings from `paths.read`; a missing or unreadable file gives
// `defaults`.
Settings LoadSettings(const SettingsPaths& paths, const Settings& defaults);

// Writes `settings` into the contents of `paths.read` and saves them to
// `paths.write`, so keys the program does not know survive. Returns the
// status of IniFile::Save; 1 when there is no place to write to or its
// folder cannot be made; or the status of IniFile::Load when the file read
// at start is there but cannot be read now, so that it is not written over.
// After a failure every file is as it was.
int SaveSettings(const SettingsPaths& paths, const Settings& settings);

}  // namespace dw
