#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/ApplyBackgroundColor.h"
#include "core/IniFile.h"
#include "preview/PanelDefinition.h"
#include "tests/support/FifoWatch.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace dw {
namespace {

constexpr char kHeader[] = "[FileType]\r\nType=dotwright_PanelImage\r\n";

// A profile and levels unlike the defaults, so every value a definition sets
// or keeps can be told apart.
struct Registered {
  PanelProfile profile;
  ColorLevels levels;

  Registered() {
    profile.PanelFile = "Old.bmp";
    profile.Info = {1, 2, 3, 4};
    profile.SetView({5, 6, 7, 8});
    profile.PixelWidth = 9;
    for (ChannelLevels* channel : {&levels.red, &levels.green, &levels.blue}) {
      channel->count = 3;
      channel->levels = {11, 22, 33, 44};
    }
  }
};

TEST(PanelDefinition, TypeLinesDecideWhetherTheValuesAreRead) {
  struct Case {
    const char* name;
    std::string text;
    PanelDefinitionStatus status;
  };
  const Case cases[] = {
      {"both type lines", std::string(kHeader) + "[Panel]\nWidth=160\n", kPanelDefinitionOk},
      {"LF line ends", "[FileType]\nType=dotwright_PanelImage\n", kPanelDefinitionOk},
      {"CR line ends", "[FileType]\rType=dotwright_PanelImage\r", kPanelDefinitionOk},
      {"no type lines", "[Panel]\nWidth=160\nHeight=54\n", kPanelDefinitionOk},
      {"nothing but a comment", "; panel\n", kPanelDefinitionOk},
      {"wrong type line", "[FileType]\nType=Other\n[Panel]\n", kPanelDefinitionWrongType},
      {"type line in other case", "[FileType]\ntype=dotwright_PanelImage\n",
       kPanelDefinitionWrongType},
      {"blank line between", "[FileType]\n\nType=dotwright_PanelImage\n",
       kPanelDefinitionWrongType},
      // A header in other letters counts as none: line 2 is not compared.
      {"lower-case header", "[filetype]\nType=Other\n", kPanelDefinitionOk},
      {"header alone", "[FileType]", kPanelDefinitionWrongType},
      {"header and a line end", "[FileType]\r\n", kPanelDefinitionWrongType},
      {"empty file", "", kPanelDefinitionWrongType},
      // A picture has no type lines either, but it is no text.
      {"PNG signature", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
       kPanelDefinitionWrongType},
      {"NUL after a valid text", std::string("[Panel]\nWidth=160\n\0", 19),
       kPanelDefinitionWrongType},
  };
  for (const Case& c : cases) {
    Registered r;
    EXPECT_EQ(ApplyPanelDefinition(c.text, r.profile, r.levels), c.status) << c.name;
    EXPECT_EQ(r.profile.PanelFile, c.status == kPanelDefinitionOk ? "Panel.bmp" : "Old.bmp")
        << c.name;
  }
}

TEST(PanelDefinition, APanelOtherThan160By54IsRefusedAndChangesNothing) {
  for (const char* size : {"Width=161\n", "Height=53\n", "Width=x\nHeight=55\n"}) {
    Registered r;
    const std::string text = std::string(kHeader) + "[Panel]\nPanelFile=New.bmp\n" + size;
    EXPECT_EQ(ApplyPanelDefinition(text, r.profile, r.levels), kPanelDefinitionWrongSize) << size;
    EXPECT_EQ(r.profile.PanelFile, "Old.bmp");
    EXPECT_EQ(r.profile.Info, (PanelProfile::Rect{1, 2, 3, 4}));
    EXPECT_EQ(r.levels.red.levels[0], 11);
  }
}

TEST(PanelDefinition, EveryValueReplacesTheCurrentOneAndMissingOnesTakeTheBuiltIn) {
  Registered r;
  const std::string text = std::string(kHeader) +
                           "[Panel]\nPanelFile=Wide.bmp\nInfoLeft=117\nInfoTop=88\n"
                           "InfoRight=522\nInfoBottm=161\nViewLeft=117\nViewTop=162\n"
                           "ViewRight=522\nViewBottom=271\nPixelHeight=40\nPixelSpace=x\n";
  ASSERT_EQ(ApplyPanelDefinition(text, r.profile, r.levels), kPanelDefinitionOk);
  EXPECT_EQ(r.profile.PanelFile, "Wide.bmp");
  EXPECT_EQ(r.profile.Info, (PanelProfile::Rect{117, 88, 522, 161}));
  EXPECT_EQ(r.profile.View(), (PanelProfile::Rect{117, 162, 522, 271}));
  EXPECT_EQ(r.profile.ViewWidth(), 406);
  EXPECT_EQ(r.profile.ViewHeight(), 110);
  EXPECT_EQ(r.profile.PixelWidth, 46);
  EXPECT_EQ(r.profile.PixelHeight, 40);
  EXPECT_EQ(r.profile.PixelSpace, 12);
  // No colour section: four levels each, the built-in ones.
  EXPECT_EQ(r.levels.blue.count, 4);
  EXPECT_EQ(r.levels.blue.levels, ChannelLevels::kDefaultLevels);
}

TEST(PanelDefinition, ColourCountsAreClampedAndOnlyTheLevelsBelowThemRead) {
  struct Case {
    const char* red;
    int count;
    std::array<std::int32_t, 4> levels;
  };
  const Case cases[] = {
      // Six levels offered: four are read, the count stored as 4.
      {"Colors=6\n0=1\n1=2\n2=3\n3=4\n4=5\n5=6\n", 4, {1, 2, 3, 4}},
      // Two: levels 2 and 3 keep the previous panel's values.
      {"Colors=2\n0=7\n1=8\n2=9\n3=10\n", 2, {7, 8, 33, 44}},
      // A missing level is the built-in one of its place, not the previous.
      {"Colors=3\n0=7\n", 3, {7, 85, 170, 44}},
      {"Colors=0\n0=7\n", 0, {11, 22, 33, 44}},
      {"Colors=-1\n", -1, {11, 22, 33, 44}},
      // Levels beyond a byte are kept as read, as the settings keep them.
      {"0=-5\n1=300\n2=255\n3=0\n", 4, {-5, 300, 255, 0}},
  };
  for (const Case& c : cases) {
    Registered r;
    const std::string text = std::string("[Red]\n") + c.red + "[Green]\nColors=1\n0=50\n";
    ASSERT_EQ(ApplyPanelDefinition(text, r.profile, r.levels), kPanelDefinitionOk) << c.red;
    EXPECT_EQ(r.levels.red.count, c.count) << c.red;
    EXPECT_EQ(r.levels.red.levels, c.levels) << c.red;
    EXPECT_EQ(r.levels.green.count, 1);
    EXPECT_EQ(r.levels.green.levels, (std::array<std::int32_t, 4>{50, 22, 33, 44}));
  }
}

// Only a level's low 8 bits count where it is used: the full background
// colour of a registered panel is that byte of its level.
TEST(PanelDefinition, LevelsOutsideAByteCountByTheirLow8Bits) {
  struct Case {
    const char* level;
    std::int32_t stored;
    std::uint8_t shown;
  };
  for (const Case& c : {Case{"256", 256, 0}, Case{"300", 300, 44}, Case{"-1", -1, 255},
                        Case{"255", 255, 255}, Case{"511", 511, 255}}) {
    SCOPED_TRACE(c.level);
    Registered r;
    const std::string text = std::string("[Red]\n3=") + c.level + "\n[Green]\n[Blue]\n";
    ASSERT_EQ(ApplyPanelDefinition(text, r.profile, r.levels), kPanelDefinitionOk);
    EXPECT_EQ(r.levels.red.levels[3], c.stored);
    EXPECT_EQ(r.levels.red.Level(3), c.shown);
    Raster frame(1, 1, 2);
    const Raster tinted = ApplyBackgroundColor(frame, r.levels, MakeBackgroundColorCode(3, 0, 0));
    EXPECT_EQ(tinted.Palette()[3], (Rgb{c.shown, 0, 0}));
  }
}

TEST(PanelDefinition, FileErrorsComeBeforeAnyRead) {
  test::TempDir dir;
  Registered r;
  EXPECT_EQ(ReadPanelDefinition(dir / "missing.pnl", r.profile, r.levels),
            kPanelDefinitionCannotOpen);
  EXPECT_EQ(ReadPanelDefinition(dir.Path(), r.profile, r.levels), kPanelDefinitionSizeUnknown);
  {
    // A pipe has no size either, and is refused without being opened: the
    // open would wait for a writer.
    const test::FifoWatch pipe(dir / "pipe.pnl");
    ASSERT_TRUE(pipe.Made());
    EXPECT_EQ(ReadPanelDefinition(dir / "pipe.pnl", r.profile, r.levels),
              kPanelDefinitionSizeUnknown);
    EXPECT_FALSE(pipe.Opened());
  }
  test::WriteText(dir / "large.pnl", std::string(IniFile::kMaxFileSize + 1, '\n'));
  EXPECT_EQ(ReadPanelDefinition(dir / "large.pnl", r.profile, r.levels),
            kPanelDefinitionSizeUnknown);
  EXPECT_EQ(r.profile.PanelFile, "Old.bmp");

  test::WriteText(dir / "ok.pnl", std::string(kHeader) + "[Panel]\nPanelFile=Mine.bmp\n");
  EXPECT_EQ(ReadPanelDefinition(dir / "ok.pnl", r.profile, r.levels), kPanelDefinitionOk);
  EXPECT_EQ(r.profile.PanelFile, "Mine.bmp");
}

TEST(PanelDefinition, ShippedDefinitionsAreAccepted) {
  for (const char* name : {"Panel.pnl", "PanelWide.pnl"}) {
    Registered r;
    EXPECT_EQ(ReadPanelDefinition(std::filesystem::path(DOTWRIGHT_SOURCE_DIR) / "data" / name,
                                  r.profile, r.levels),
              kPanelDefinitionOk)
        << name;
    EXPECT_EQ(r.profile.Width, 160);
  }
}

}  // namespace
}  // namespace dw
