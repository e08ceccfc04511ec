#include "preview/PanelDefinition.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "core/FileByteSource.h"
#include "core/IniFile.h"
#include "core/PanelRectKeys.h"

namespace dw {
namespace {

constexpr std::string_view kTypeSection = "[FileType]";
constexpr std::string_view kTypeLine = "Type=dotwright_PanelImage";
constexpr std::int32_t kPanelWidth = 160;
constexpr std::int32_t kPanelHeight = 54;
constexpr std::array<std::string_view, 3> kChannelSections{"Red", "Green", "Blue"};

// Up to the first two lines, each ended by CR, LF or CR LF; `found` says
// how many there are.
std::array<std::string_view, 2> FirstTwoLines(std::string_view text, int& found) {
  std::array<std::string_view, 2> lines;
  found = 0;
  std::size_t at = 0;
  while (found < 2 && at < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    lines[static_cast<std::size_t>(found++)] = text.substr(at, end - at);
    at = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
  }
  return lines;
}

bool TypeLinesAccepted(std::string_view text) {
  int found = 0;
  const std::array<std::string_view, 2> lines = FirstTwoLines(text, found);
  // Without a first line there is no header to compare, and no type either.
  if (found == 0) return false;
  if (lines[0] != kTypeSection) return true;
  return found == 2 && lines[1] == kTypeLine;
}

}  // namespace

std::string_view PanelDefinitionStatusText(int status) {
  switch (status) {
    case kPanelDefinitionOk:
      return "success";
    case kPanelDefinitionCannotOpen:
      return "the file cannot be opened for reading";
    case kPanelDefinitionSizeUnknown:
      return "the size of the file cannot be determined, or it is larger than a panel definition";
    case kPanelDefinitionWrongType:
      return "the file is no panel definition: it is not text, or it starts with [FileType] but "
             "not with the panel definition's type line";
    case kPanelDefinitionWrongSize:
      return "the panel is not 160 x 54 dots (Width and Height of section Panel)";
    default:
      return "unknown error";
  }
}

PanelDefinitionStatus ApplyPanelDefinition(std::string_view text, PanelProfile& profile,
                                           ColorLevels& levels) {
  // A picture or other binary file has no type lines either, but no text
  // holds a NUL byte: it is no panel definition, not one of built-in values.
  if (text.find('\0') != std::string_view::npos) return kPanelDefinitionWrongType;
  if (!TypeLinesAccepted(text)) return kPanelDefinitionWrongType;
  const IniFile file(text);
  if (file.ReadInteger("Panel", "Width", kPanelWidth) != kPanelWidth ||
      file.ReadInteger("Panel", "Height", kPanelHeight) != kPanelHeight) {
    return kPanelDefinitionWrongSize;
  }
  // A missing key gives the built-in value, never the previous panel's.
  const PanelProfile defaults;
  profile.PanelFile = file.ReadString("Panel", "PanelFile", defaults.PanelFile);
  profile.Info =
      ReadPanelRect(file, {"InfoLeft", "InfoTop", "InfoRight", "InfoBottm"}, defaults.Info);
  profile.SetView(
      ReadPanelRect(file, {"ViewLeft", "ViewTop", "ViewRight", "ViewBottom"}, defaults.View()));
  profile.Width = kPanelWidth;
  profile.Height = kPanelHeight;
  profile.PixelWidth = file.ReadInteger("Panel", "PixelWidth", defaults.PixelWidth);
  profile.PixelHeight = file.ReadInteger("Panel", "PixelHeight", defaults.PixelHeight);
  profile.PixelSpace = file.ReadInteger("Panel", "PixelSpace", defaults.PixelSpace);

  const std::array<ChannelLevels*, 3> channels{&levels.red, &levels.green, &levels.blue};
  for (std::size_t c = 0; c < kChannelSections.size(); ++c) {
    ChannelLevels& channel = *channels[c];
    channel.SetCount(file.ReadInteger(kChannelSections[c], "Colors", ChannelLevels::kMaxCount));
    // Kept as read, as the settings keep them: only a level's low 8 bits
    // count where it is used.
    for (int i = 0; i < channel.count; ++i) {
      channel.levels[i] = file.ReadInteger(kChannelSections[c], std::to_string(i),
                                           ChannelLevels::kDefaultLevels[i]);
    }
  }
  return kPanelDefinitionOk;
}

PanelDefinitionStatus ReadPanelDefinition(const std::filesystem::path& file, PanelProfile& profile,
                                          ColorLevels& levels) {
  std::error_code error;
  const std::filesystem::file_status named = std::filesystem::status(file, error);
  if (!std::filesystem::exists(named)) return kPanelDefinitionCannotOpen;
  // Only a regular file has a size; a pipe is not even opened, since reading
  // it would wait for a writer.
  if (!std::filesystem::is_regular_file(named)) return kPanelDefinitionSizeUnknown;
  FileByteSource in;
  if (!in.Open(file)) return kPanelDefinitionCannotOpen;
  // The size is known before anything is read; a text beyond what the INI
  // reader takes is no panel's.
  const std::optional<std::uint64_t> size = in.Size();
  if (!size || *size > IniFile::kMaxFileSize) return kPanelDefinitionSizeUnknown;
  std::string text(static_cast<std::size_t>(*size), '\0');
  text.resize(in.Read(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
  return ApplyPanelDefinition(text, profile, levels);
}

}  // namespace dw
