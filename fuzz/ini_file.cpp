/*
 * Checks that settings survive in the file's text: the bytes are parsed, the settings read from
 * them are written back, and both the edited file and a fresh parse of its text must give the same
 * settings. Then one arbitrary key is written, its names and value cut from the end of the input.
 * A write that is accepted must read back trimmed, and one that is refused must leave the text
 * alone.
 */
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Settings.h"
#include "core/IniFile.h"

namespace {

bool SameChannel(const dw::ChannelLevels& a, const dw::ChannelLevels& b) {
  return a.count == b.count && a.levels == b.levels;
}

bool SameSettings(const dw::Settings& a, const dw::Settings& b) {
  return a.Top == b.Top && a.Left == b.Left && a.Caption == b.Caption && a.InitMax == b.InitMax &&
         a.Panel.PanelFile == b.Panel.PanelFile && a.Panel.Info == b.Panel.Info &&
         a.Panel.View() == b.Panel.View() && a.Panel.Width == b.Panel.Width &&
         a.Panel.Height == b.Panel.Height && a.Panel.PixelWidth == b.Panel.PixelWidth &&
         a.Panel.PixelHeight == b.Panel.PixelHeight && a.Panel.PixelSpace == b.Panel.PixelSpace &&
         a.DirPicIn == b.DirPicIn && a.DirImg == b.DirImg && a.DirPanelIn == b.DirPanelIn &&
         a.PanelURL == b.PanelURL && a.AnimeURL == b.AnimeURL &&
         SameChannel(a.Levels.red, b.Levels.red) && SameChannel(a.Levels.green, b.Levels.green) &&
         SameChannel(a.Levels.blue, b.Levels.blue);
}

// Blanks inside the value stay: " a b\t" gives "a b", first 1 and last 3 making a length of 3. A
// value of blanks alone returns early, as substr from npos would throw.
std::string_view Trimmed(std::string_view value) {
  const std::size_t first = value.find_first_not_of(" \t\r\v\f");
  if (first == std::string_view::npos) return {};
  return value.substr(first, value.find_last_not_of(" \t\r\v\f") - first + 1);
}

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

// The bytes are read as a settings file, the settings written back into it,
// and one key with names and a value taken from the bytes written as well.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  dw::IniFile file(text);
  Check(file.Text() == text);

  const dw::Settings settings = dw::ReadSettings(file, dw::Settings());
  for (const std::string& key : file.Keys("Red")) file.ReadString("Red", key, "");

  dw::WriteSettings(file, settings);
  // Kept as the text that a second write, and later a refused one, must leave unchanged.
  const std::string written = file.Text();
  // The file as edited reads as the same text parsed afresh.
  Check(SameSettings(dw::ReadSettings(file, dw::Settings()), settings));
  Check(SameSettings(dw::ReadSettings(dw::IniFile(written), dw::Settings()), settings));
  // Writing the same values again changes nothing.
  dw::WriteSettings(file, settings);
  Check(file.Text() == written);

  if (size < 3) return 0;
  const std::size_t sectionSize = data[0] % 8;
  const std::size_t keySize = data[1] % 8;
  const std::size_t valueSize = data[2] % 16;
  // First bytes of 10, 3 and 20 give lengths 2, 3 and 4, so the last nine bytes are used; with a
  // shorter input the subtraction below would wrap.
  if (sectionSize + keySize + valueSize > size) return 0;
  const std::string_view tail = text.substr(size - sectionSize - keySize - valueSize);
  const std::string_view section = tail.substr(0, sectionSize);
  const std::string_view key = tail.substr(sectionSize, keySize);
  const std::string_view value = tail.substr(sectionSize + keySize);
  if (file.WriteString(section, key, value)) {
    Check(file.ReadString(section, key, "") == Trimmed(value));
    Check(dw::IniFile(file.Text()).ReadString(section, key, "") == Trimmed(value));
    // The key may be one of the settings, so the two readings are compared with each other, not
    // with the earlier settings.
    Check(SameSettings(dw::ReadSettings(file, dw::Settings()),
                       dw::ReadSettings(dw::IniFile(file.Text()), dw::Settings())));
  } else {
    Check(file.Text() == written);
  }
  return 0;
}
