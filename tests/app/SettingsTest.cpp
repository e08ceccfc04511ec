/*
 * Checks how settings are read from ini text and written back to it. ReadSettings fills a Settings
 * from an IniFile and a set of defaults, while WriteSettings changes an IniFile in place and
 * returns whether that succeeded. The tests build a file from literal text, read or alter the
 * settings, then compare fields or the resulting text. The round-trip tests parse the written text
 * into a new IniFile, which shows that the text itself holds the values.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "app/Settings.h"
#include "core/IniFile.h"

namespace dw {
namespace {

using Levels = std::array<std::int32_t, 4>;

// Built on the first call and then shared as a const object, so a test that needs other values
// changes a copy. The blank in the folder name shows up as %20 in the two page addresses.
const Settings& Defaults() {
  static const Settings defaults = DefaultSettings("/opt/dot wright");
  return defaults;
}

void ExpectSameChannel(const ChannelLevels& actual, const ChannelLevels& expected) {
  EXPECT_EQ(actual.count, expected.count);
  EXPECT_EQ(actual.levels, expected.levels);
}

// EXPECT_EQ goes on after a mismatch, so one run names each listed field that differs. A field
// added to Settings has to be added here too, or the round-trip tests will not notice when it is
// lost.
void ExpectSameSettings(const Settings& actual, const Settings& expected) {
  EXPECT_EQ(actual.Top, expected.Top);
  EXPECT_EQ(actual.Left, expected.Left);
  EXPECT_EQ(actual.Caption, expected.Caption);
  EXPECT_EQ(actual.InitMax, expected.InitMax);
  EXPECT_EQ(actual.Panel.PanelFile, expected.Panel.PanelFile);
  EXPECT_EQ(actual.Panel.Info, expected.Panel.Info);
  EXPECT_EQ(actual.Panel.View(), expected.Panel.View());
  EXPECT_EQ(actual.Panel.ViewWidth(), expected.Panel.ViewWidth());
  EXPECT_EQ(actual.Panel.ViewHeight(), expected.Panel.ViewHeight());
  EXPECT_EQ(actual.Panel.Width, expected.Panel.Width);
  EXPECT_EQ(actual.Panel.Height, expected.Panel.Height);
  EXPECT_EQ(actual.Panel.PixelWidth, expected.Panel.PixelWidth);
  EXPECT_EQ(actual.Panel.PixelHeight, expected.Panel.PixelHeight);
  EXPECT_EQ(actual.Panel.PixelSpace, expected.Panel.PixelSpace);
  EXPECT_EQ(actual.DirPicIn, expected.DirPicIn);
  EXPECT_EQ(actual.DirImg, expected.DirImg);
  EXPECT_EQ(actual.DirPanelIn, expected.DirPanelIn);
  EXPECT_EQ(actual.PanelURL, expected.PanelURL);
  EXPECT_EQ(actual.AnimeURL, expected.AnimeURL);
  ExpectSameChannel(actual.Levels.red, expected.Levels.red);
  ExpectSameChannel(actual.Levels.green, expected.Levels.green);
  ExpectSameChannel(actual.Levels.blue, expected.Levels.blue);
  EXPECT_EQ(actual.Language, expected.Language);
  EXPECT_EQ(actual.SmoothScale, expected.SmoothScale);
}

TEST(DefaultSettings, AreThoseOfTheFirstStart) {
  const Settings settings = ReadSettings(IniFile(), Defaults());
  EXPECT_EQ(settings.Top, 100);
  EXPECT_EQ(settings.Left, 100);
  EXPECT_EQ(settings.Caption, "Default Caption");
  EXPECT_FALSE(settings.InitMax);
  EXPECT_EQ(settings.Panel.PanelFile, "Panel.bmp");
  EXPECT_EQ(settings.Panel.Info, (PanelProfile::Rect{45, 60, 247, 96}));
  EXPECT_EQ(settings.Panel.View(), (PanelProfile::Rect{45, 97, 247, 151}));
  EXPECT_EQ(settings.Panel.Width, 160);
  EXPECT_EQ(settings.Panel.Height, 54);
  // Both edges belong to the rectangle: 247 - 45 + 1 = 203 across and 151 - 97 + 1 = 55 down.
  // Height is a setting of its own and stays 54.
  EXPECT_EQ(settings.Panel.ViewWidth(), 203);
  EXPECT_EQ(settings.Panel.ViewHeight(), 55);
  EXPECT_EQ(settings.Panel.PixelWidth, 46);
  EXPECT_EQ(settings.Panel.PixelHeight, 34);
  EXPECT_EQ(settings.Panel.PixelSpace, 12);
  EXPECT_EQ(settings.DirPicIn, "/opt/dot wright");
  EXPECT_EQ(settings.DirImg, "/opt/dot wright");
  EXPECT_EQ(settings.DirPanelIn, "/opt/dot wright");
  EXPECT_EQ(settings.PanelURL, "file:///opt/dot%20wright/help/panels.html");
  EXPECT_EQ(settings.AnimeURL, "file:///opt/dot%20wright/help/animations.html");
  for (const ChannelLevels* channel :
       {&settings.Levels.red, &settings.Levels.green, &settings.Levels.blue}) {
    EXPECT_EQ(channel->count, 4);
    EXPECT_EQ(channel->levels, (Levels{0, 85, 170, 255}));
  }
  EXPECT_FALSE(settings.SmoothScale);
}

TEST(DefaultSettings, EncodeEveryByteOfTheFolderThatIsNoPlainUrlCharacter) {
  // The number sign, question mark, percent sign and blank become %23, %3F, %25 and %20, and 確
  // becomes its three UTF-8 bytes E7 A2 BA. The slashes between folders stay as they are.
  const Settings settings = DefaultSettings("/d#t?w%r 確/A-z_0.9~");
  EXPECT_EQ(settings.PanelURL, "file:///d%23t%3Fw%25r%20%E7%A2%BA/A-z_0.9~/help/panels.html");
}

TEST(ReadSettings, TakesEveryKeyIgnoringCase) {
  // InfoBottm is the spelling of the key that is read, and WriteSettings writes the same one, so
  // changing it would lose the value in existing files.
  const IniFile file(
      "[mainform]\ntop=-20\nLEFT=1930\nCaption=Meine Animation\nInitMax=1\n"
      "[PANEL]\nPanelFile=Other.bmp\nInfoLeft=1\nInfoTop=2\nInfoRight=3\nInfoBottm=4\n"
      "ViewLeft=10\nViewTop=20\nViewRight=109\nViewBottom=49\nWidth=100\nHeight=30\n"
      "PixelWidth=5\nPixelHeight=6\nPixelSpace=7\n"
      "[Directory]\nDirPicIn=/home/u/Pictures\nDirImg=/home/u/device\nDirPanelIn=/home/u/panels\n"
      "[url]\npanelurl=https://example.org/panels\nAnimeURL=https://example.org/anime\n"
      "[Red]\nColors=3\n0=1\n1=2\n2=3\n[green]\ncolors=2\n0=4\n1=5\n[BLUE]\nColors=1\n0=6\n"
      "[language]\ncatalog=en\n"
      "[input]\nsmoothscale=1\n");
  Settings expected = Defaults();
  expected.SmoothScale = true;
  expected.Top = -20;
  expected.Left = 1930;
  expected.Caption = "Meine Animation";
  expected.InitMax = true;
  expected.Panel.PanelFile = "Other.bmp";
  expected.Panel.Info = {1, 2, 3, 4};
  expected.Panel.SetView({10, 20, 109, 49});
  expected.Panel.Width = 100;
  expected.Panel.Height = 30;
  expected.Panel.PixelWidth = 5;
  expected.Panel.PixelHeight = 6;
  expected.Panel.PixelSpace = 7;
  expected.DirPicIn = "/home/u/Pictures";
  expected.DirImg = "/home/u/device";
  expected.DirPanelIn = "/home/u/panels";
  expected.PanelURL = "https://example.org/panels";
  expected.AnimeURL = "https://example.org/anime";
  // A count of 3 reads three levels and leaves the fourth entry 0, not the 255 it has in the
  // defaults. The other two channels follow the same rule.
  expected.Levels.red = {3, {1, 2, 3, 0}};
  expected.Levels.green = {2, {4, 5, 0, 0}};
  expected.Levels.blue = {1, {6, 0, 0, 0}};
  expected.Language = "en";
  const Settings settings = ReadSettings(file, Defaults());
  ExpectSameSettings(settings, expected);
  EXPECT_EQ(settings.Panel.ViewWidth(), 100);
  EXPECT_EQ(settings.Panel.ViewHeight(), 30);
}

TEST(ReadSettings, ValueThatIsNoIntegerTakesItsDefault) {
  // A number must fill the whole value: 12px and 1.5e2 are not cut down to 12 and 1. In the Red
  // section the unusable keys 1 and 3 and the missing keys 0 and 2 all give their default levels,
  // 0, 85, 170 and 255.
  const IniFile file(
      "[MainForm]\nTop=abc\nLeft=12px\nInitMax=yes\n[Panel]\nWidth=1.5e2\nViewRight=\n"
      "[Red]\nColors=4\n1=bright\n3=\n");
  const Settings settings = ReadSettings(file, Defaults());
  ExpectSameSettings(settings, Defaults());
}

struct LevelCase {
  const char* name;
  const char* section;
  const char* colors;
  int count;
  Levels levels;
  // The section after writing the levels 1, 2, 3, 4 back with the count read.
  const char* written;

  // GoogleTest finds this function by argument-dependent lookup; without it a failure would print
  // the bytes of the struct.
  friend void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }
};

class ChannelCount : public testing::TestWithParam<LevelCase> {};

// Returns a reference into the settings passed in, so the caller can change the levels through it.
// A name other than Red or Green gives the blue channel.
ChannelLevels& Channel(Settings& settings, const std::string& section) {
  if (section == "Red") return settings.Levels.red;
  if (section == "Green") return settings.Levels.green;
  return settings.Levels.blue;
}

TEST_P(ChannelCount, DecidesWhichLevelsAreReadAndWritten) {
  const LevelCase& c = GetParam();
  const std::string section = c.section;
  IniFile file("[" + section + "]\nColors=" + c.colors + "\n0=10\n1=20\n2=30\n3=40\n4=50\n");
  Settings settings = ReadSettings(file, Defaults());
  ChannelLevels& channel = Channel(settings, section);
  EXPECT_EQ(channel.count, c.count);
  EXPECT_EQ(channel.levels, c.levels);
  for (const std::string other : {"Red", "Green", "Blue"}) {
    if (other != section) ExpectSameChannel(Channel(settings, other), ChannelLevels());
  }

  // The count stays as read, so it alone decides how many keys are written. With a count of 2,
  // keys 0 and 1 become 1 and 2 while 2=30, 3=40 and 4=50 stay. Key 4 lies beyond the array and is
  // not touched in any case.
  channel.levels = {1, 2, 3, 4};
  ASSERT_TRUE(WriteSettings(file, settings));
  // The file had no [MainForm] section, so it is added after the one under test. Matching up to
  // that header proves that the tested section gained and lost no key.
  EXPECT_TRUE(file.Text().starts_with(std::string(c.written) + "\n[MainForm]\n")) << file.Text();
}

// A Colors value of 7 is cut to 4 and written back as 4, while -3 is kept and, like 0, reads and
// writes no level. The text "many" gives the default count of 4, yet the levels still come from
// the file, 10 to 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelCount,
    testing::Values(LevelCase{"AboveFourIsFour",
                              "Red",
                              "7",
                              4,
                              {10, 20, 30, 40},
                              "[Red]\nColors=4\n0=1\n1=2\n2=3\n3=4\n4=50\n"},
                    LevelCase{"ZeroReadsAndWritesNoLevel",
                              "Green",
                              "0",
                              0,
                              {0, 0, 0, 0},
                              "[Green]\nColors=0\n0=10\n1=20\n2=30\n3=40\n4=50\n"},
                    LevelCase{"NegativeIsKept",
                              "Blue",
                              "-3",
                              -3,
                              {0, 0, 0, 0},
                              "[Blue]\nColors=-3\n0=10\n1=20\n2=30\n3=40\n4=50\n"},
                    LevelCase{"TwoLevels",
                              "Blue",
                              "2",
                              2,
                              {10, 20, 0, 0},
                              "[Blue]\nColors=2\n0=1\n1=2\n2=30\n3=40\n4=50\n"},
                    LevelCase{"ThreeLevels",
                              "Red",
                              "3",
                              3,
                              {10, 20, 30, 0},
                              "[Red]\nColors=3\n0=1\n1=2\n2=3\n3=40\n4=50\n"},
                    LevelCase{"NoNumberIsFour",
                              "Green",
                              "many",
                              4,
                              {10, 20, 30, 40},
                              "[Green]\nColors=4\n0=1\n1=2\n2=3\n3=4\n4=50\n"}),
    [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST(WriteSettings, WritesEveryKeyButThePagesInOrder) {
  // Starting from an empty file, the text shows the order in which WriteSettings adds sections and
  // keys.
  IniFile file;
  ASSERT_TRUE(WriteSettings(file, Defaults()));
  const std::string levels = "Colors=4\n0=0\n1=85\n2=170\n3=255\n";
  EXPECT_EQ(file.Text(),
            "[MainForm]\nTop=100\nLeft=100\nCaption=Default Caption\nInitMax=0\n\n"
            "[Panel]\nPanelFile=Panel.bmp\nInfoLeft=45\nInfoTop=60\nInfoRight=247\n"
            "InfoBottm=96\nViewLeft=45\nViewTop=97\nViewRight=247\nViewBottom=151\n"
            "Width=160\nHeight=54\nPixelWidth=46\nPixelHeight=34\nPixelSpace=12\n\n"
            "[Directory]\nDirPicIn=/opt/dot wright\nDirImg=/opt/dot wright\n"
            "DirPanelIn=/opt/dot wright\n\n"
            "[Red]\n" +
                levels + "\n[Green]\n" + levels + "\n[Blue]\n" + levels +
                "\n[Language]\nCatalog=ja\n\n"
                "[Input]\nSmoothScale=0\n\n"
                "[Dots]\nAskBeforeApply=1\n");
}

TEST(WriteSettings, KeepsThePagesUnknownKeysAndCommentsOfTheFile) {
  const std::string mine =
      "; written by hand\r\n[mainform]\r\nTOP=1\r\nWindowState=odd\r\n\r\n"
      "[URL]\r\nPanelURL=https://example.org/mine\r\n\r\n[Plugins]\r\nx=1\r\n";
  IniFile file(mine);
  Settings settings = ReadSettings(file, Defaults());
  EXPECT_EQ(settings.PanelURL, "https://example.org/mine");
  settings.Top = 5;
  settings.PanelURL = "https://example.org/changed";
  settings.AnimeURL = "https://example.org/changed";
  ASSERT_TRUE(WriteSettings(file, settings));

  const std::string& text = file.Text();
  EXPECT_TRUE(text.starts_with("; written by hand\r\n[mainform]\r\nTOP=5\r\nWindowState=odd\r\n"))
      << text;
  EXPECT_NE(text.find("\r\n[URL]\r\nPanelURL=https://example.org/mine\r\n\r\n[Plugins]\r\nx=1\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("changed"), std::string::npos);
  EXPECT_EQ(text.find("AnimeURL"), std::string::npos);
  EXPECT_EQ(text.find("\n\n"), std::string::npos) << "a line end other than the file's";
  // The write passed over the changed addresses, so a reread gives the one still in the file and,
  // for the absent AnimeURL key, the default. The expectation is set back to match.
  settings.PanelURL = "https://example.org/mine";
  settings.AnimeURL = Defaults().AnimeURL;
  ExpectSameSettings(ReadSettings(IniFile(text), Defaults()), settings);
}

TEST(WriteSettings, WhatIsWrittenReadsBackTheSame) {
  Settings settings = Defaults();
  // The smallest 32-bit value is spelled as a subtraction because the minus sign in -2147483648
  // would apply to a literal too large for int.
  settings.Top = -2147483647 - 1;
  settings.Left = 2147483647;
  settings.Caption = "  Titel = [x]  ";
  settings.InitMax = true;
  settings.Panel.PanelFile = "Panel 2.bmp";
  settings.Panel.Info = {-1, 0, 0, -1};
  settings.Panel.SetView({0, 0, 0, 0});
  settings.Panel.Width = 0;
  settings.Panel.Height = -54;
  settings.DirPicIn = "/home/u/Bilder/確";
  settings.DirImg = "";
  // Levels outside 0 to 255 are kept, not limited. Entries beyond the count must be 0 here,
  // because they are not written and read back as 0.
  settings.Levels.red = {1, {300, 0, 0, 0}};
  settings.Levels.blue = {3, {-1, 256, 7, 0}};
  settings.SmoothScale = true;
  IniFile file;
  ASSERT_TRUE(WriteSettings(file, settings));

  // Blanks around a value are not kept.
  settings.Caption = "Titel = [x]";
  ExpectSameSettings(ReadSettings(IniFile(file.Text()), Defaults()), settings);
}

TEST(WriteSettings, ValueWithALineBreakKeepsTheOldValue) {
  IniFile file("[MainForm]\nCaption=Old\n");
  Settings settings = Defaults();
  // Written out, a line break would turn the rest of the value into a line of its own, so a line
  // feed or a carriage return makes the value unusable.
  settings.Caption = "Two\nlines";
  settings.DirImg = "/home/u/odd\rname";
  settings.Top = 7;
  // A refused value makes the result false but does not stop the write: Top is still stored as 7.
  EXPECT_FALSE(WriteSettings(file, settings));
  const Settings reread = ReadSettings(IniFile(file.Text()), Defaults());
  EXPECT_EQ(reread.Caption, "Old");
  EXPECT_EQ(reread.DirImg, Defaults().DirImg);
  EXPECT_EQ(reread.Top, 7);
  // The usual defaults cannot tell an absent key from one written with the default folder, so a
  // marker text is used to prove that DirImg was not added.
  EXPECT_EQ(IniFile(file.Text()).ReadString("Directory", "DirImg", "<missing>"), "<missing>");
}

}  // namespace
}  // namespace dw
