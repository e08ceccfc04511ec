/*
 * Carries the program's settings between a Settings value and the keys of an INI file. Defaults
 * are built from the data folder, and reading falls back on them key by key. Writing stores the
 * same sections again, apart from the URL pages. Both directions share the section names, the
 * rectangle key tables and the recent-file key function, so what one writes the other finds.
 * Writing gathers its result in one flag and goes on after a failed key, so that one unusable
 * value does not hold back the rest.
 */
#include "app/Settings.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

#include "app/RecentFiles.h"
#include "core/PanelRectKeys.h"

namespace dw {

namespace {

// Indexed in step with the arrays from Channels, so both must keep the order red, green, blue.
constexpr std::array<std::string_view, 3> kChannelSections{"Red", "Green", "Blue"};

// The pointers lead into `levels`, so a change through them reaches the caller's object, and they
// are valid only while it lives.
std::array<ChannelLevels*, 3> Channels(ColorLevels& levels) {
  return {&levels.red, &levels.green, &levels.blue};
}

std::array<const ChannelLevels*, 3> Channels(const ColorLevels& levels) {
  return {&levels.red, &levels.green, &levels.blue};
}

// A file URL for `path`, every byte other than unreserved ones and '/'
// percent-encoded.
std::string FileUrl(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // A path that cannot be made absolute is encoded as it was given.
  if (error) absolute = path;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : absolute.string()) {
    // Where char is signed, bytes from 0x80 up are negative and the shift below would give a
    // negative index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                       c == '~' || c == '/';
    if (plain) {
      url += c;
    } else {
      url += '%';
      // High half first: a space, 0x20, becomes "%20". A character of several bytes gets one such
      // group for each byte.
      url += kHex[byte >> 4];
      url += kHex[byte & 0x0F];
    }
  }
  return url;
}

bool WriteRect(IniFile& file, const std::array<std::string_view, 4>& keys,
               const PanelProfile::Rect& rect) {
  // Unlike &&, the &= form makes every call, so the sides after a failed one are still written.
  bool stored = file.WriteInteger("Panel", keys[0], rect.left);
  stored &= file.WriteInteger("Panel", keys[1], rect.top);
  stored &= file.WriteInteger("Panel", keys[2], rect.right);
  stored &= file.WriteInteger("Panel", keys[3], rect.bottom);
  return stored;
}

// Keys count from 1: index 0, the newest file, is "File1".
std::string RecentKey(std::size_t index) { return "File" + std::to_string(index + 1); }

// The order is left, top, right, bottom, as WriteRect indexes it. "InfoBottm" is the key as it
// stands in the file; with another spelling, values already stored under it would no longer be
// found.
constexpr std::array<std::string_view, 4> kInfoKeys{"InfoLeft", "InfoTop", "InfoRight",
                                                    "InfoBottm"};
constexpr std::array<std::string_view, 4> kViewKeys{"ViewLeft", "ViewTop", "ViewRight",
                                                    "ViewBottom"};

}  // namespace

Settings DefaultSettings(const std::filesystem::path& dataFolder) {
  Settings settings;
  settings.DirPicIn = dataFolder;
  settings.DirImg = dataFolder;
  settings.DirPanelIn = dataFolder;
  settings.PanelURL = FileUrl(dataFolder / "help" / "panels.html");
  settings.AnimeURL = FileUrl(dataFolder / "help" / "animations.html");
  return settings;
}

Settings ReadSettings(const IniFile& file, const Settings& defaults) {
  // Starting from a copy means that recent files in `defaults` stay in the list, behind those read
  // below.
  Settings settings = defaults;
  settings.Top = file.ReadInteger("MainForm", "Top", defaults.Top);
  settings.Left = file.ReadInteger("MainForm", "Left", defaults.Left);
  settings.Caption = file.ReadString("MainForm", "Caption", defaults.Caption);
  settings.InitMax = file.ReadBool("MainForm", "InitMax", defaults.InitMax);

  const PanelProfile& panel = defaults.Panel;
  settings.Panel.PanelFile = file.ReadString("Panel", "PanelFile", panel.PanelFile);
  settings.Panel.Info = ReadPanelRect(file, kInfoKeys, panel.Info);
  settings.Panel.SetView(ReadPanelRect(file, kViewKeys, panel.View()));
  settings.Panel.Width = file.ReadInteger("Panel", "Width", panel.Width);
  settings.Panel.Height = file.ReadInteger("Panel", "Height", panel.Height);
  settings.Panel.PixelWidth = file.ReadInteger("Panel", "PixelWidth", panel.PixelWidth);
  settings.Panel.PixelHeight = file.ReadInteger("Panel", "PixelHeight", panel.PixelHeight);
  settings.Panel.PixelSpace = file.ReadInteger("Panel", "PixelSpace", panel.PixelSpace);

  settings.DirPicIn = file.ReadString("Directory", "DirPicIn", defaults.DirPicIn.string());
  settings.DirImg = file.ReadString("Directory", "DirImg", defaults.DirImg.string());
  settings.DirPanelIn = file.ReadString("Directory", "DirPanelIn", defaults.DirPanelIn.string());

  settings.PanelURL = file.ReadString("URL", "PanelURL", defaults.PanelURL);
  settings.AnimeURL = file.ReadString("URL", "AnimeURL", defaults.AnimeURL);

  const auto fallbacks = Channels(defaults.Levels);
  const auto channels = Channels(settings.Levels);
  for (std::size_t c = 0; c < kChannelSections.size(); ++c) {
    ChannelLevels& channel = *channels[c];
    // The count must be set before the loop, which runs to the count the channel then holds and
    // not to the number in the file.
    channel.SetCount(file.ReadInteger(kChannelSections[c], "Colors", fallbacks[c]->count));
    for (int i = 0; i < channel.count; ++i) {
      channel.levels[i] =
          file.ReadInteger(kChannelSections[c], std::to_string(i), fallbacks[c]->levels[i]);
    }
    // The channel began as a copy of the defaults, so with a count of 2 its default levels from
    // index 2 up would otherwise remain.
    channel.ClearBeyondCount();
  }

  settings.Language = file.ReadString("Language", "Catalog", defaults.Language);
  settings.SmoothScale = file.ReadBool("Input", "SmoothScale", defaults.SmoothScale);
  // Read oldest first, so that a file listed twice keeps its newer place.
  for (std::size_t i = kRecentFileCount; i-- > 0;) {
    // The loop condition tests before it decrements, so the unsigned index runs from 7 down to 0
    // and never wraps inside the body.
    const std::string recent = file.ReadString("Recent", RecentKey(i), "");
    // Each file goes to the head, so File1, read last, ends up first. With File1 = a, File2 = b
    // and File3 = a the list grows as a, then b a, then a b. Empty slots leave no gap.
    if (!recent.empty()) settings.RecentFiles = WithRecentFile(settings.RecentFiles, recent);
  }
  settings.AskBeforeDotEditsGo =
      file.ReadBool("Dots", "AskBeforeApply", defaults.AskBeforeDotEditsGo);
  return settings;
}

bool WriteSettings(IniFile& file, const Settings& settings) {
  bool stored = file.WriteInteger("MainForm", "Top", settings.Top);
  stored &= file.WriteInteger("MainForm", "Left", settings.Left);
  stored &= file.WriteString("MainForm", "Caption", settings.Caption);
  stored &= file.WriteBool("MainForm", "InitMax", settings.InitMax);

  const PanelProfile& panel = settings.Panel;
  stored &= file.WriteString("Panel", "PanelFile", panel.PanelFile);
  stored &= WriteRect(file, kInfoKeys, panel.Info);
  stored &= WriteRect(file, kViewKeys, panel.View());
  stored &= file.WriteInteger("Panel", "Width", panel.Width);
  stored &= file.WriteInteger("Panel", "Height", panel.Height);
  stored &= file.WriteInteger("Panel", "PixelWidth", panel.PixelWidth);
  stored &= file.WriteInteger("Panel", "PixelHeight", panel.PixelHeight);
  stored &= file.WriteInteger("Panel", "PixelSpace", panel.PixelSpace);

  stored &= file.WriteString("Directory", "DirPicIn", settings.DirPicIn.string());
  stored &= file.WriteString("Directory", "DirImg", settings.DirImg.string());
  stored &= file.WriteString("Directory", "DirPanelIn", settings.DirPanelIn.string());

  const auto channels = Channels(settings.Levels);
  for (std::size_t c = 0; c < kChannelSections.size(); ++c) {
    const ChannelLevels& channel = *channels[c];
    stored &= file.WriteInteger(kChannelSections[c], "Colors", channel.count);
    // The smaller bound keeps the index below kMaxCount even when the count is larger.
    for (int i = 0; i < std::min(channel.count, ChannelLevels::kMaxCount); ++i) {
      stored &= file.WriteInteger(kChannelSections[c], std::to_string(i), channel.levels[i]);
    }
  }

  stored &= file.WriteString("Language", "Catalog", settings.Language);
  stored &= file.WriteBool("Input", "SmoothScale", settings.SmoothScale);
  // Without recent files a new file gets no section; slots of a longer
  // list are emptied.
  for (std::size_t i = 0; i < kRecentFileCount; ++i) {
    const std::string key = RecentKey(i);
    if (i < settings.RecentFiles.size()) {
      stored &= file.WriteString("Recent", key, settings.RecentFiles[i].string());
    } else if (!file.ReadString("Recent", key, "").empty()) {
      // ReadSettings skips an empty value, so this takes the entry off the list while its key
      // stays.
      stored &= file.WriteString("Recent", key, "");
    }
  }
  stored &= file.WriteBool("Dots", "AskBeforeApply", settings.AskBeforeDotEditsGo);
  // The flag reports a failure but undoes nothing: the other values stay in `file`, and they reach
  // the disk only when the caller saves it.
  return stored;
}

}  // namespace dw
