#include "app/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "app/CompanionPath.h"
#include "core/IniFile.h"

namespace dw {

namespace {

namespace fs = std::filesystem;

enum Place : std::size_t { kBeside, kV12, kConfig, kPlaces };

// A new settings file goes to the first of these that can take it.
constexpr std::array<Place, kPlaces> kNewFileOrder{kV12, kBeside, kConfig};

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool Writable(const fs::path& path) {
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Whether a save at `file` can succeed: the file is missing or a regular file
// that may be written, and its folder takes new files (the save puts a
// temporary file there first).
bool CanSaveAt(const fs::path& file) {
  struct stat info {};
  if (stat(file.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode) || !Writable(file)) return false;
  } else if (errno != ENOENT) {
    return false;
  }
  const fs::path folder = file.parent_path();
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && Writable(folder);
}

}  // namespace

fs::path UserConfigFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && fs::path(config).is_absolute()) return fs::path(config) / "dotwright";
  const char* home = std::getenv("HOME");
  if (home != nullptr && fs::path(home).is_absolute()) {
    return fs::path(home) / ".config" / "dotwright";
  }
  return {};
}

SettingsPaths ChooseSettingsPaths(const fs::path& program, const fs::path& configFolder) {
  const fs::path name = CompanionPath(program, ".INI").filename();
  const std::array<fs::path, kPlaces> places{
      program.parent_path() / name, program.parent_path() / "V12" / name,
      configFolder.empty() ? fs::path() : configFolder / name};
  std::size_t read = kPlaces;
  for (std::size_t place = 0; place < kPlaces && read == kPlaces; ++place) {
    if (!places[place].empty() && IsFile(places[place])) read = place;
  }

  SettingsPaths paths;
  if (read < kPlaces) {
    paths.read = places[read];
    if (CanSaveAt(paths.read)) {
      paths.write = paths.read;
      return paths;
    }
  }
  // A file in a place read after the one read now would never be read.
  for (const Place place : kNewFileOrder) {
    if (place >= read || places[place].empty()) continue;
    std::error_code error;
    const bool folderToMake = place == kConfig && !fs::exists(configFolder, error);
    if (folderToMake || CanSaveAt(places[place])) {
      paths.write = places[place];
      break;
    }
  }
  return paths;
}

Settings LoadSettings(const SettingsPaths& paths, const Settings& defaults) {
  IniFile file;
  if (!paths.read.empty()) file.Load(paths.read);
  return ReadSettings(file, defaults);
}

int SaveSettings(const SettingsPaths& paths, const Settings& settings) {
  if (paths.write.empty()) return 1;
  IniFile file;
  std::error_code error;
  if (!paths.read.empty() && fs::exists(paths.read, error)) {
    const int status = file.Load(paths.read);
    if (status != 0) return status;
  }
  WriteSettings(file, settings);
  const fs::path folder = paths.write.parent_path();
  if (!folder.empty() && !fs::exists(folder, error)) {
    fs::create_directories(folder, error);
    if (error) return 1;
  }
  return file.Save(paths.write);
}

}  // namespace dw
