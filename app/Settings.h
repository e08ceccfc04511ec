#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ColorLevels.h"
#include "core/IniFile.h"
#include "core/PanelProfile.h"

namespace dw {

// Everything the settings file holds.
struct Settings {
  // MainForm: the main window at its last close.
  std::int32_t Top = 100;
  std::int32_t Left = 100;
  std::string Caption = "Default Caption";
  bool InitMax = false;
  // Panel.
  PanelProfile Panel;
  // Directory: start folders of the open-picture and device-file dialogs,
  // and the folder of the panel picture and panel definition files.
  std::filesystem::path DirPicIn;
  std::filesystem::path DirImg;
  std::filesystem::path DirPanelIn;
  // URL: the pages offering panel pictures and panel animations. Read, never
  // written, so a value edited by hand stays.
  std::string PanelURL;
  std::string AnimeURL;
  // Red, Green, Blue.
  ColorLevels Levels;
  // Language: the code of the catalog the program starts with.
  std::string Language = "ja";
  // Input: the input page's check box that scales generated frames by area.
  bool SmoothScale = false;
  // Recent: the device files last opened or saved, newest first (File1 to
  // File8; an empty key is no file).
  std::vector<std::filesystem::path> RecentFiles;
  // Dots: whether applying an effect to all frames asks first when that
  // removes the dot page's edits.
  bool AskBeforeDotEditsGo = true;
};

// The defaults: the three folders are the shipped data folder, the two pages
// are help pages in it.
Settings DefaultSettings(const std::filesystem::path& dataFolder);

// Every key, each missing or unusable one taken from `defaults`. A channel's
// count above four is taken as four; its levels from the count up are 0.
Settings ReadSettings(const IniFile& file, const Settings& defaults);

// Writes every key but the pages into `file`, section by section in the
// order above (so a new file lists them so): each channel its count and the
// levels below it, leaving other level keys as they are; the recent files
// one key each, emptying the keys beyond them. False when some
// value cannot be stored (it holds a line break); that key keeps its
// previous value.
bool WriteSettings(IniFile& file, const Settings& settings);

}  // namespace dw
