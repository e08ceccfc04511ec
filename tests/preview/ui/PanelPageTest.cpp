/*
 * Drives the panel page inside the real main window: which picture and rectangles it shows, how
 * frames are drawn into the view, and how playback, shortcut keys and page changes act on it. A
 * test first writes the settings that name the panel folder, then opens the window, adds output
 * frames and works the child widgets, which are found by their object names. Results are read back
 * from the widgets and from the window's output lists, and often compared with a picture computed
 * separately through the same core functions. Timer ticks are made by calling the handler
 * directly, so playback is stepped without waiting. The last test needs no window and checks the
 * shipped panel files themselves.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <string>

#include "core/ApplyBackgroundColor.h"
#include "core/ControlStateCodes.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/engine/ColorRes.h"
#include "core/engine/Resize.h"
#include "core/ui/CaptionPanel.h"
#include "core/ui/LeadView.h"
#include "core/ui/RasterImage.h"
#include "edit/ui/FrameStrip.h"
#include "edit/ui/TextPage.h"
#include "input/decode/BmpReader.h"
#include "input/decode/PictureStatus.h"
#include "input/ui/InputPage.h"
#include "preview/PanelDefinition.h"
#include "preview/PanelScene.h"
#include "preview/ui/PanelPage.h"
#include "shell/Getmes.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/FifoWatch.h"
#include "tests/support/Pictures.h"
#include "tests/support/PngFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/OutputFixtures.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

const std::filesystem::path kShippedData(DOTWRIGHT_BUILD_DATA_DIR);

// A grey panel picture: grey converts to the encoder's 8-bit grey without
// loss, so the picture FFmpeg wrote is known exactly.
Raster GreyPanel(int width, int height) {
  // Neighbouring pixels differ by 3 along a row and 5 down a column, modulo 256, so a rectangle
  // cut from the wrong place has other values. At (45, 60) the value is (135 + 300) % 256 = 179.
  return test::RgbPicture(width, height, [](int x, int y) {
    const auto v = static_cast<std::uint8_t>((x * 3 + y * 5) % 256);
    return Rgb{v, v, v};
  });
}

// Common ground of the page tests. The catalog is placed before a window exists, and each test
// opens the window itself because the settings must be written first. A window still open at the
// end is closed and must agree to close; a test that closes its own resets the pointer, so that
// TearDown does not close it a second time.
class PanelPageWindow : public WindowTest {
 protected:
  void SetUp() override { PlaceShippedCatalog(); }
  void TearDown() override {
    if (window) {
      EXPECT_TRUE(Close(Answer::Ok));
    }
  }

  // Starts with the panel folder `folder`.
  void OpenWithPanelFolder(const std::filesystem::path& folder) {
    // The file must be in place before Open, since the page takes its folder, and so its first
    // picture, from the settings as the window starts.
    WriteBytes(SettingsFile(), "[Directory]\nDirPanelIn=" + folder.string() + "\n");
    Open();
  }

  PanelPage& P() { return *Child<PanelPage>(*window, "TabSheet4"); }
  // A reference to the bitmap the widget holds, not a copy. Fetch it again, or copy it, when a
  // later redraw must not matter.
  const Raster& View() { return Child<LeadView>(P(), "LeadImage")->Lead().Bitmap(); }
  std::string ErrorText(int n) {
    // Looks the text up in the catalog placed for the program, so a change of wording there does
    // not break the tests.
    return MessageCatalog::Load(CatalogFile()).Text("Errors", std::to_string(n), "");
  }
  void ShowPanelPage() { Child<QTabWidget>(*window, "pc")->setCurrentWidget(&P()); }
  // Tests one bit, since the entry can hold several reasons at once. Playback sets the bit and
  // stopping clears it again.
  bool PanelReasonHeld() { return (window->Groups.Reasons()[3] & kStatePanelPlayback) != 0; }

  test::TempDir panels_;
};

TEST_F(PanelPageWindow, APictureThatIsMissingOrNoBitmapShowsErrorText8) {
  struct Case {
    const char* name;
    std::string bytes;  // nothing: no file
  };
  const std::vector<std::uint8_t> png = test::MakePng({.samples = {0, 0, 0}});
  // A real bitmap is needed for the last case: half of its bytes still start like a bitmap but end
  // before the pixels do.
  ASSERT_TRUE(test::WriteMedia(panels_ / "whole.bmp",
                               {.muxer = nullptr, .encoder = "bmp", .width = 40, .height = 30}));
  const std::string whole = ReadBytes(panels_ / "whole.bmp");
  const Case cases[] = {
      {"missing", ""},
      {"a PNG named .bmp", std::string(png.begin(), png.end())},
      {"a bitmap cut short", whole.substr(0, whole.size() / 2)},
  };
  for (const Case& c : cases) {
    // Clears what the previous round left, so that the first case really has no file and the
    // others start from their own bytes.
    std::filesystem::remove(panels_ / "Panel.bmp");
    if (!c.bytes.empty()) WriteBytes(panels_ / "Panel.bmp", c.bytes);
    OpenWithPanelFolder(panels_.Path());
    EXPECT_EQ(Child<CaptionPanel>(P(), "Panel9")->text().toStdString(), ErrorText(8)) << c.name;
    // Without this check a text missing from the catalog would compare equal to an empty caption
    // and the test would prove nothing.
    EXPECT_FALSE(ErrorText(8).empty());
    EXPECT_TRUE(Child<QLabel>(P(), "imgPanel")->isHidden()) << c.name;
    EXPECT_TRUE(Child<LeadView>(P(), "LeadInfo")->isHidden()) << c.name;
    EXPECT_TRUE(Child<LeadView>(P(), "LeadImage")->isHidden()) << c.name;
    // The rest of the program works: a frame can still be drawn.
    AddOutputFrames(*window, 2);
    Child<QSlider>(P(), "tbPanel")->setValue(2);
    // The slider counts frames from 1 and the list from 0, so position 2 is index 1.
    EXPECT_EQ(window->Output.Device().BitmapListIndex(), 1);
    EXPECT_TRUE(Close(Answer::Ok));
    // The next round opens a new window, which then reads its own Panel.bmp at the start.
    window.reset();
  }

  // A pipe as the picture the settings name is missing too, and is never
  // opened: the window would wait for a writer before it shows.
  std::filesystem::remove(panels_ / "Panel.bmp");
  const test::FifoWatch pipe(panels_ / "Panel.bmp");
  ASSERT_TRUE(pipe.Made());
  OpenWithPanelFolder(panels_.Path());
  EXPECT_EQ(Child<CaptionPanel>(P(), "Panel9")->text().toStdString(), ErrorText(8));
  EXPECT_TRUE(Child<QLabel>(P(), "imgPanel")->isHidden());
  // Checked after the window has opened, when the page has already decided that the picture is
  // missing.
  EXPECT_FALSE(pipe.Opened());
}

// A picture of more pixels than a panel picture may have says so in its
// own words, in place of the scene.
TEST_F(PanelPageWindow, APictureOfTooManyPixelsShowsItsOwnText) {
  // The header declares 10000 x 5001 = 50,010,000 pixels, while the run-length coded data is only
  // two bytes long, so the file stays small. The refusal therefore has to come from the declared
  // size and not from the size of the file.
  const std::vector<std::uint8_t> picture =
      test::MakeBmp({.width = 10000,
                     .height = 5001,
                     .bits = 8,
                     .compression = 1,
                     .palette = std::vector<Rgb>(256, Rgb{128, 128, 128}),
                     .rle = {0, 1}});
  WriteBytes(panels_ / "Panel.bmp", std::string(picture.begin(), picture.end()));
  OpenWithPanelFolder(panels_.Path());
  // This text is found by a word as its key, unlike the numbered error texts, so ErrorText cannot
  // fetch it.
  const std::string text = MessageCatalog::Load(CatalogFile()).Text("Errors", "PanelTooLarge", "");
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(Child<CaptionPanel>(P(), "Panel9")->text().toStdString(), text);
  EXPECT_TRUE(Child<QLabel>(P(), "imgPanel")->isHidden());
  EXPECT_TRUE(Child<LeadView>(P(), "LeadImage")->isHidden());
}

TEST_F(PanelPageWindow, TheSceneLaysTheInfoAreaAndTheViewOverACentredPicture) {
  const Raster picture = GreyPanel(300, 200);
  ASSERT_TRUE(test::WriteMedia(panels_ / "Panel.bmp",
                               {.muxer = nullptr, .encoder = "bmp", .width = 300, .height = 200},
                               [&](int) { return picture; }));
  OpenWithPanelFolder(panels_.Path());
  EXPECT_TRUE(Child<CaptionPanel>(P(), "Panel9")->text().isEmpty());
  // The display area is 426 x 238, so the picture is centred at (426 - 300) / 2 = 63 and (238 -
  // 200) / 2 = 19.
  EXPECT_EQ(Child<QLabel>(P(), "imgPanel")->geometry(), QRect(63, 19, 300, 200));
  // Both rectangles move with the picture's corner. The info area starts 60 rows down and is 37
  // high, so the view follows directly at 60 + 37 = 97.
  EXPECT_EQ(Child<LeadView>(P(), "LeadInfo")->geometry(), QRect(63 + 45, 19 + 60, 203, 37));
  EXPECT_EQ(Child<LeadView>(P(), "LeadImage")->geometry(), QRect(63 + 45, 19 + 97, 203, 55));
  EXPECT_FALSE(Child<QLabel>(P(), "imgPanel")->isHidden());
  EXPECT_FALSE(Child<LeadView>(P(), "LeadImage")->isHidden());
  // Builds the expected info area by hand from the source picture. The scene is not scaled here,
  // so the pixels correspond one to one.
  Raster cut(203, 37, 24);
  for (int y = 0; y < 37; ++y) {
    for (int x = 0; x < 203; ++x) cut.Set(x, y, picture.At(45 + x, 60 + y));
  }
  EXPECT_EQ(Child<LeadView>(P(), "LeadInfo")->Lead().Bitmap(),
            ReduceToDeviceLevels(cut, Dither::None));
  // The view is blank in the button face until a frame is drawn.
  const QColor face = P().palette().color(QPalette::Button);
  EXPECT_EQ(View().At(100, 30),
            (Rgb{static_cast<std::uint8_t>(face.red()), static_cast<std::uint8_t>(face.green()),
                 static_cast<std::uint8_t>(face.blue())}));
}

TEST_F(PanelPageWindow, FramesAreDrawnTintedAndCompressedOnlyInAnAnimation) {
  OpenWithPanelFolder(kShippedData);
  EXPECT_EQ(Child<QLabel>(P(), "imgPanel")->geometry(), QRect(13, 9, 400, 220));
  AddOutputFrames(*window, 1);
  // Red at 3 with green and blue at 0 is the same code as the 48 passed to ApplyBackgroundColor
  // below.
  window->Output.SetColorCode(MakeBackgroundColorCode(3, 0, 0));
  // A single frame leaves no other position to move the slider to, so its change handler is called
  // directly to redraw with the new colour.
  P().tbPanelChange();
  const ColorLevels levels;
  // One frame is a still picture: it is tinted and enlarged to 203 x 55 but not compressed, so the
  // comparison can be exact.
  EXPECT_EQ(
      View(),
      Resize(ApplyBackgroundColor(window->Output.Device().BitmapListItem(0), levels, 48), 203, 55));
  EXPECT_EQ(Child<LeadView>(P(), "LeadInfo")->Lead().Bitmap().Palette()[3], (Rgb{255, 0, 0}));

  // The second frame turns the output into an animation. From now on the view goes through the
  // compression preview, which gives 24 bits in place of the 2 of a device frame.
  AddOutputFrames(*window, 1, 1);
  Child<QSlider>(P(), "tbPanel")->setValue(2);
  EXPECT_EQ(window->Output.Device().BitmapListIndex(), 1);
  EXPECT_EQ(View().Bits(), 24);
  EXPECT_EQ(View().Width(), 203);
  // The same tint and size without compression must differ, which shows that the compressed
  // picture is the one displayed.
  EXPECT_NE(View(), ToRgb24(Resize(
                        ApplyBackgroundColor(window->Output.Device().BitmapListItem(1), levels, 48),
                        203, 55)));

  // Moving the slider afterwards makes the page redraw with the new code. With code 0 the palette
  // of the info area goes black as well, not just the view.
  window->Output.SetColorCode(0);
  Child<QSlider>(P(), "tbPanel")->setValue(1);
  EXPECT_EQ(test::Mean(View()), 0.0);
  EXPECT_EQ(test::Mean(ToRgb24(Child<LeadView>(P(), "LeadInfo")->Lead().Bitmap())), 0.0);
}

TEST_F(PanelPageWindow, RegistrationReplacesThePanelAndTheSettingsKeepIt) {
  OpenWithPanelFolder(panels_.Path());
  // An answer of nullopt stands for a cancelled dialog. The request can then be examined, and the
  // folder must stay as it was.
  prompter.openFileAnswers.push_back(std::nullopt);
  Child<QToolButton>(P(), "abbSelPanel")->click();
  ASSERT_EQ(prompter.openFileQuestions.size(), 1u);
  const FileDialogRequest& asked = prompter.openFileQuestions[0].request;
  EXPECT_EQ(asked.Filter, window->Texts.FileTexts[3] + "(*.pnl)|*.pnl");
  EXPECT_EQ(asked.DefaultExtension, "pnl");
  EXPECT_EQ(asked.Folder, panels_.Path());
  EXPECT_EQ(window->DirPanelIn, panels_.Path());

  prompter.openFileAnswers.push_back(kShippedData / "PanelWide.pnl");
  Child<QToolButton>(P(), "abbSelPanel")->click();
  EXPECT_TRUE(prompter.statusErrors.empty());
  // A successful registration moves the folder to that of the definition and takes over its
  // picture name, its rectangles and its colour levels.
  EXPECT_EQ(window->DirPanelIn, kShippedData);
  EXPECT_EQ(window->Profile.PanelFile, "PanelWide.bmp");
  EXPECT_EQ(window->Levels.red.levels[1], 120);
  // Larger than the display area: scaled down by 238 / 360 to fit it.
  EXPECT_EQ(Child<QLabel>(P(), "imgPanel")->geometry(), QRect(1, 0, 423, 238));
  // The edges are scaled and rounded down, then the size is their difference. On the left, 117 *
  // 238 / 360 gives 77, and the picture's offset of 1 makes it 78; the right edge 523 gives 345,
  // so the width is 345 - 77 = 268.
  EXPECT_EQ(Child<LeadView>(P(), "LeadImage")->geometry(), QRect(78, 107, 268, 72));
  // The height follows from the edges too: 88 gives 58 and 162 gives 107, so it is 49 and the area
  // still touches the view. Scaling the height of 74 by itself would give 48 and leave a gap of
  // one row.
  EXPECT_EQ(Child<LeadView>(P(), "LeadInfo")->geometry(), QRect(78, 58, 268, 49));

  AddOutputFrames(*window, 1);
  P().tbPanelChange();
  EXPECT_EQ(View().Width(), 268);
  EXPECT_TRUE(Close(Answer::Ok));
  // The settings are read after Close because closing is what writes them.
  const std::string settings = ReadBytes(SettingsFile());
  EXPECT_NE(settings.find("DirPanelIn=" + kShippedData.string()), std::string::npos);
  EXPECT_NE(settings.find("PanelFile=PanelWide.bmp"), std::string::npos);
  EXPECT_NE(settings.find("ViewBottom=271"), std::string::npos);
  window.reset();
}

// The wide panel's picture of 640 x 360 is shown whole in the display area,
// scaled down, and every dot of a frame stays a whole block of pixels in
// the view: one run of colour a dot along a row and down a column.
TEST_F(PanelPageWindow, TheWidePanelFitsTheDisplayAreaWithEveryDotWhole) {
  OpenWithPanelFolder(panels_.Path());
  prompter.openFileAnswers.push_back(kShippedData / "PanelWide.pnl");
  Child<QToolButton>(P(), "abbSelPanel")->click();
  ASSERT_TRUE(prompter.statusErrors.empty());
  const QRect area = Child<CaptionPanel>(P(), "Panel9")->rect();
  // The casts give the list one element type; without them the label and the two views are
  // different pointer types and the list does not compile.
  for (const QWidget* part : {static_cast<QWidget*>(Child<QLabel>(P(), "imgPanel")),
                              static_cast<QWidget*>(Child<LeadView>(P(), "LeadInfo")),
                              static_cast<QWidget*>(Child<LeadView>(P(), "LeadImage"))}) {
    EXPECT_TRUE(area.contains(part->geometry())) << part->objectName().toStdString();
  }
  // The pixmap itself has the scaled size, so the label neither crops nor stretches it. The same
  // is asked of the info bitmap next.
  EXPECT_EQ(Child<QLabel>(P(), "imgPanel")->pixmap().size(),
            Child<QLabel>(P(), "imgPanel")->size());
  EXPECT_EQ(Child<LeadView>(P(), "LeadInfo")->Lead().Bitmap().Width(),
            Child<LeadView>(P(), "LeadInfo")->width());

  // Level (x + y) % 4 makes each dot differ from its neighbours on all four sides, so each border
  // between dots shows as a change of colour.
  Raster striped(160, 54, 2);
  striped.Palette() = GreyPalette(2);
  for (int y = 0; y < 54; ++y) {
    for (int x = 0; x < 160; ++x) striped.SetIndex(x, y, static_cast<std::uint8_t>((x + y) % 4));
  }
  // The output takes a frame in two forms, the colour picture and the device frame. The panel view
  // is drawn from the second.
  window->Output.Insert(-1, ToRgb24(striped), striped);
  P().tbPanelChange();
  const Raster& view = View();
  ASSERT_EQ(view.Width(), Child<LeadView>(P(), "LeadImage")->width());
  ASSERT_EQ(view.Height(), Child<LeadView>(P(), "LeadImage")->height());
  // Counts runs of equal pixels along a row or down a column. It starts at 1 because the first run
  // has no change before it.
  const auto runs = [&](bool along, int at) {
    int count = 1;
    const int length = along ? view.Width() : view.Height();
    for (int i = 1; i < length; ++i) {
      const Rgb a = along ? view.At(i - 1, at) : view.At(at, i - 1);
      const Rgb b = along ? view.At(i, at) : view.At(at, i);
      count += a != b ? 1 : 0;
    }
    return count;
  };
  // The view is 268 x 72 pixels for 160 x 54 dots, so 108 columns and 18 rows are repeats. A dot
  // lost in scaling would make the count smaller than the number of dots.
  EXPECT_EQ(runs(true, 0), 160);
  EXPECT_EQ(runs(false, 0), 54);
}

TEST_F(PanelPageWindow, ARefusedDefinitionShowsItsStatusButMovesTheFolder) {
  OpenWithPanelFolder(kShippedData);
  const test::TempDir other;
  struct Case {
    const char* text;
    int status;
  };
  // The first definition has an accepted type but a width of 161, one more than a frame has dots,
  // and gets status 13. A wrong type, a section without a type and an empty file all give status
  // 4.
  const Case cases[] = {
      {"[FileType]\r\nType=dotwright_PanelImage\r\n[Panel]\r\nPanelFile=X.bmp\r\nWidth=161\r\n",
       13},
      {"[FileType]\r\nType=Other\r\n", 4},
      {"[FileType]", 4},
      {"", 4},
  };
  for (const Case& c : cases) {
    WriteBytes(other / "refused.pnl", c.text);
    // Set back in each round, because the previous refusal has already moved the folder and the
    // check below would otherwise pass without a new move.
    window->DirPanelIn = kShippedData;
    prompter.openFileAnswers.push_back(other / "refused.pnl");
    Child<QToolButton>(P(), "abbSelPanel")->click();
    ASSERT_FALSE(prompter.statusErrors.empty());
    EXPECT_EQ(prompter.statusErrors.back().status, c.status) << c.text;
    EXPECT_EQ(prompter.statusErrors.back().text, ErrorText(c.status));
    EXPECT_EQ(window->DirPanelIn, other.Path());
    // A refused definition changes nothing in the profile: the picture name is still the one the
    // window started with.
    EXPECT_EQ(window->Profile.PanelFile, "Panel.bmp");
    // The scene stays as it was.
    EXPECT_FALSE(Child<QLabel>(P(), "imgPanel")->isHidden());
  }
  prompter.openFileAnswers.push_back(other / "missing.pnl");
  Child<QToolButton>(P(), "abbSelPanel")->click();
  // A file that does not exist gets status 1, which differs from the statuses of files that could
  // be read but were refused.
  EXPECT_EQ(prompter.statusErrors.back().status, 1);
  {
    // A pipe has no size to read, and is not opened.
    const test::FifoWatch pipe(other / "pipe.pnl");
    ASSERT_TRUE(pipe.Made());
    prompter.openFileAnswers.push_back(other / "pipe.pnl");
    Child<QToolButton>(P(), "abbSelPanel")->click();
    EXPECT_EQ(prompter.statusErrors.back().status, 2);
    EXPECT_FALSE(pipe.Opened());
  }

  // A definition without type lines whose picture is missing is accepted;
  // the page then says so.
  WriteBytes(other / "plain.pnl", "[Panel]\nPanelFile=Gone.bmp\n");
  prompter.openFileAnswers.push_back(other / "plain.pnl");
  // Earlier cases have left their errors in the list, so success shows as an unchanged length and
  // not as an empty list.
  const std::size_t shown = prompter.statusErrors.size();
  Child<QToolButton>(P(), "abbSelPanel")->click();
  EXPECT_EQ(prompter.statusErrors.size(), shown);
  EXPECT_EQ(window->Profile.PanelFile, "Gone.bmp");
  EXPECT_EQ(Child<CaptionPanel>(P(), "Panel9")->text().toStdString(), ErrorText(8));
  EXPECT_TRUE(Child<LeadView>(P(), "LeadImage")->isHidden());
}

TEST_F(PanelPageWindow, RectanglesOfNoUsableSizeAreTakenAsTheyAre) {
  OpenWithPanelFolder(kShippedData);
  // Two frames let each round move the slider to the other position. QSlider reports no change
  // when it is set to the value it already has, and nothing would be redrawn.
  AddOutputFrames(*window, 2);
  // Both edges belong to a rectangle, so 10 to 9 is 9 - 10 + 1 = 0 wide and 5 to -5 is -9 high. In
  // the second set the view's width is 2^32, more than a 32-bit int holds, so sizes must be
  // computed in a wider type.
  for (const char* rects : {"ViewLeft=10\nViewRight=9\nInfoTop=5\nInfoBottm=-5\n",
                            "ViewLeft=-2147483648\nViewRight=2147483647\nInfoRight=99999999\n"}) {
    // The picture is named by its full path, so it is found although registering moves the panel
    // folder to panels_.
    WriteBytes(panels_ / "odd.pnl", std::string("[Panel]\nPanelFile=") +
                                        (kShippedData / "Panel.bmp").string() + "\n" + rects);
    prompter.openFileAnswers.push_back(panels_ / "odd.pnl");
    Child<QToolButton>(P(), "abbSelPanel")->click();
    EXPECT_TRUE(prompter.statusErrors.empty()) << rects;
    EXPECT_FALSE(Child<QLabel>(P(), "imgPanel")->isHidden());
    // Nothing to draw into, and nothing breaks.
    Child<QSlider>(P(), "tbPanel")->setValue(Child<QSlider>(P(), "tbPanel")->value() == 1 ? 2 : 1);
    EXPECT_TRUE(View().Empty()) << rects;
    EXPECT_TRUE(Child<LeadView>(P(), "LeadInfo")->Lead().Bitmap().Empty()) << rects;
  }
}

TEST_F(PanelPageWindow, OneFramePlaysAtTheFirstTickAndStopsAtTheSecond) {
  OpenWithPanelFolder(kShippedData);
  AddOutputFrames(*window, 1);
  // Code 63 is full colour, and a lone frame is not compressed, so the expected view is simply the
  // enlarged frame.
  const Raster frame = Resize(
      ApplyBackgroundColor(window->Output.Device().BitmapListItem(0), ColorLevels{}, 63), 203, 55);
  ShowPanelPage();
  EXPECT_EQ(View(), frame);
  Child<QToolButton>(P(), "abbPPlay")->click();
  EXPECT_TRUE(Child<QToolButton>(P(), "abbPPlay")->isChecked());
  EXPECT_TRUE(Child<QTimer>(P(), "TimerP")->isActive());
  EXPECT_EQ(Child<QTimer>(P(), "TimerP")->interval(), 100);
  // Playback holds its reason in the button groups: saving is disabled while it runs, and Stop
  // becomes available.
  EXPECT_TRUE(PanelReasonHeld());
  EXPECT_FALSE(Child<QToolButton>(*window, "abbFSave")->isEnabled());
  EXPECT_TRUE(Child<QToolButton>(P(), "abbPStop")->isEnabled());

  // The first tick shows frame 1. The second finds no further frame and, with repeat off, ends
  // playback and gives the buttons back.
  P().PanelOnTimer();
  EXPECT_EQ(View(), frame);
  P().PanelOnTimer();
  EXPECT_FALSE(Child<QToolButton>(P(), "abbPPlay")->isChecked());
  EXPECT_FALSE(Child<QTimer>(P(), "TimerP")->isActive());
  EXPECT_FALSE(PanelReasonHeld());
  EXPECT_TRUE(Child<QToolButton>(*window, "abbFSave")->isEnabled());

  Child<QToolButton>(P(), "abbPRep")->click();
  Child<QToolButton>(P(), "abbPPlay")->click();
  // With repeat on, one frame goes on for as long as the ticks come, and the slider stays at 1.
  for (int tick = 0; tick < 5; ++tick) P().PanelOnTimer();
  EXPECT_TRUE(Child<QToolButton>(P(), "abbPPlay")->isChecked());
  EXPECT_EQ(Child<QSlider>(P(), "tbPanel")->value(), 1);
}

TEST_F(PanelPageWindow, TwentyFramesRepeatWithoutAPauseAndStopAtTheEndOtherwise) {
  OpenWithPanelFolder(kShippedData);
  AddOutputFrames(*window, 20);
  ShowPanelPage();
  // Playback begins at frame 1 wherever the slider stood, so the first tick moves it from 7 to 1
  // and another 19 reach 20.
  Child<QSlider>(P(), "tbPanel")->setValue(7);
  Child<QToolButton>(P(), "abbPPlay")->click();
  P().PanelOnTimer();
  EXPECT_EQ(Child<QSlider>(P(), "tbPanel")->value(), 1);
  for (int tick = 0; tick < 19; ++tick) P().PanelOnTimer();
  EXPECT_EQ(Child<QSlider>(P(), "tbPanel")->value(), 20);
  Child<QToolButton>(P(), "abbPRep")->click();
  // The tick right after frame 20 already shows frame 1: the repeat has no empty tick in between.
  P().PanelOnTimer();
  EXPECT_EQ(Child<QSlider>(P(), "tbPanel")->value(), 1);
  EXPECT_TRUE(Child<QTimer>(P(), "TimerP")->isActive());

  // Turns repeat off again while playing. From 19 one tick reaches 20 and the next one stops,
  // leaving the last frame on show.
  Child<QToolButton>(P(), "abbPRep")->click();
  Child<QSlider>(P(), "tbPanel")->setValue(19);
  P().PanelOnTimer();
  P().PanelOnTimer();
  EXPECT_EQ(Child<QSlider>(P(), "tbPanel")->value(), 20);
  EXPECT_FALSE(Child<QToolButton>(P(), "abbPPlay")->isChecked());
  EXPECT_EQ(window->Output.Device().BitmapListIndex(), 19);
}

TEST_F(PanelPageWindow, PauseResumesWhereItStoppedAndSpringsBackWhileStopped) {
  OpenWithPanelFolder(kShippedData);
  AddOutputFrames(*window, 5);
  ShowPanelPage();
  // With nothing playing there is nothing to pause, so the button must not stay down.
  Child<QToolButton>(P(), "abbPPause")->click();
  EXPECT_FALSE(Child<QToolButton>(P(), "abbPPause")->isChecked());

  Child<QToolButton>(P(), "abbPPlay")->click();
  P().PanelOnTimer();
  P().PanelOnTimer();
  EXPECT_EQ(Child<QSlider>(P(), "tbPanel")->value(), 2);
  // Pausing stops the timer but keeps the position, so the tick after resuming shows frame 3 and
  // not frame 1.
  Child<QToolButton>(P(), "abbPPause")->click();
  EXPECT_TRUE(Child<QToolButton>(P(), "abbPPause")->isChecked());
  EXPECT_FALSE(Child<QTimer>(P(), "TimerP")->isActive());
  // Play while paused resumes from the frame shown.
  Child<QToolButton>(P(), "abbPPlay")->click();
  EXPECT_FALSE(Child<QToolButton>(P(), "abbPPause")->isChecked());
  P().PanelOnTimer();
  EXPECT_EQ(Child<QSlider>(P(), "tbPanel")->value(), 3);
  // Play while playing starts again from frame 1.
  Child<QToolButton>(P(), "abbPPlay")->click();
  P().PanelOnTimer();
  EXPECT_EQ(Child<QSlider>(P(), "tbPanel")->value(), 1);

  Child<QToolButton>(P(), "abbPStop")->click();
  EXPECT_FALSE(Child<QToolButton>(P(), "abbPPlay")->isChecked());
  EXPECT_FALSE(Child<QTimer>(P(), "TimerP")->isActive());
  EXPECT_EQ(Child<QSlider>(P(), "tbPanel")->value(), 1);
}

// Adds an active window with five frames for the shortcut tests. The base SetUp must run first
// because opening needs the catalog.
class PanelKeys : public PanelPageWindow {
 protected:
  void SetUp() override {
    PanelPageWindow::SetUp();
    OpenWithPanelFolder(kShippedData);
    window->activateWindow();
    // Keyboard focus depends on the window being active, so the wait is asserted before a key is
    // sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    AddOutputFrames(*window, 5);
  }
  void Key(Qt::Key key) {
    // Sends the key with Ctrl to the widget that has the focus, as a keyboard would, so a focused
    // edit box gets its chance at it. The window is the target when nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget()
                                                           : static_cast<QWidget*>(window.get()),
                    key, Qt::ControlModifier);
  }
};

TEST_F(PanelKeys, ActOnThePanelPage) {
  ShowPanelPage();
  Child<QSlider>(P(), "tbPanel")->setValue(2);
  Key(Qt::Key_S);
  EXPECT_EQ(Child<QSlider>(P(), "tbPanel")->value(), 3);
  // Three steps back from frame 3 give 2, 1 and 1 again: the slider stops at the first frame and
  // does not wrap.
  Key(Qt::Key_A);
  Key(Qt::Key_A);
  Key(Qt::Key_A);
  EXPECT_EQ(Child<QSlider>(P(), "tbPanel")->value(), 1);
  Key(Qt::Key_R);
  EXPECT_TRUE(Child<QToolButton>(P(), "abbPRep")->isChecked());

  Key(Qt::Key_W);
  EXPECT_TRUE(Child<QToolButton>(P(), "abbPPlay")->isChecked());
  // Two ticks bring playback to frame 2, so the step below lands on 3 and the next tick on 4.
  P().PanelOnTimer();
  P().PanelOnTimer();
  // Ctrl+S while playing moves one ahead; playback goes on from there.
  Key(Qt::Key_S);
  EXPECT_EQ(Child<QSlider>(P(), "tbPanel")->value(), 3);
  P().PanelOnTimer();
  EXPECT_EQ(Child<QSlider>(P(), "tbPanel")->value(), 4);
  Key(Qt::Key_E);
  EXPECT_TRUE(Child<QToolButton>(P(), "abbPPause")->isChecked());
  EXPECT_FALSE(Child<QTimer>(P(), "TimerP")->isActive());
  Key(Qt::Key_E);
  EXPECT_TRUE(Child<QTimer>(P(), "TimerP")->isActive());
  Key(Qt::Key_Q);
  EXPECT_FALSE(Child<QToolButton>(P(), "abbPPlay")->isChecked());
  EXPECT_FALSE(PanelReasonHeld());
}

// Ctrl+S saves on the other pages (see the shortcut tests).
TEST_F(PanelKeys, OnOtherPagesOnlyStopActsAndCtrlAReachesTheEditBox) {
  Child<QTabWidget>(*window, "pc")->setCurrentWidget(Child<TextPage>(*window, "TabSheet3"));
  Child<QSlider>(P(), "tbPanel")->setValue(3);
  // These three must do nothing here. Ctrl+S is left out because on other pages it saves.
  for (const Qt::Key key : {Qt::Key_W, Qt::Key_E, Qt::Key_R}) Key(key);
  EXPECT_FALSE(Child<QToolButton>(P(), "abbPPlay")->isChecked());
  EXPECT_FALSE(Child<QToolButton>(P(), "abbPRep")->isChecked());
  EXPECT_EQ(Child<QSlider>(P(), "tbPanel")->value(), 3);

  QPlainTextEdit* memo = Child<QPlainTextEdit>(*window, "Memo1");
  memo->setPlainText(QStringLiteral("ABC"));
  // The focus decides where Key sends Ctrl+A: the edit box selects its text, and the panel's
  // slider stays at 3.
  memo->setFocus();
  Key(Qt::Key_A);
  EXPECT_EQ(memo->textCursor().selectedText(), QStringLiteral("ABC"));
  EXPECT_EQ(Child<QSlider>(P(), "tbPanel")->value(), 3);

  // Stop acts from any page; it applies control state 32 even with nothing playing.
  Child<QToolButton>(P(), "abbPPlay")->setChecked(true);
  // Sets the playback reason by hand, since the play key has no effect on this page. The check
  // after it makes sure there is something for Stop to clear.
  window->SetControlState(kStatePanelPlayback);
  ASSERT_TRUE(PanelReasonHeld());
  Key(Qt::Key_Q);
  EXPECT_FALSE(Child<QToolButton>(P(), "abbPPlay")->isChecked());
  EXPECT_FALSE(PanelReasonHeld());
}

TEST_F(PanelPageWindow, LeavingThePageDuringPlaybackStopsItAndEnablesTheButtonsAgain) {
  OpenWithPanelFolder(kShippedData);
  AddOutputFrames(*window, 3);
  ShowPanelPage();
  Child<QToolButton>(P(), "abbPPlay")->click();
  EXPECT_FALSE(Child<QToolButton>(*window, "abbInsFont")->isEnabled());
  // Changing the tab is enough to stop playback. Otherwise the buttons it disabled would stay
  // disabled on pages that have no way to stop it.
  Child<QTabWidget>(*window, "pc")->setCurrentWidget(Child<TextPage>(*window, "TabSheet3"));
  EXPECT_FALSE(Child<QToolButton>(P(), "abbPPlay")->isChecked());
  EXPECT_FALSE(Child<QTimer>(P(), "TimerP")->isActive());
  EXPECT_TRUE(Child<QToolButton>(*window, "abbInsFont")->isEnabled());
  EXPECT_TRUE(Child<QToolButton>(*window, "abbFSave")->isEnabled());
  EXPECT_TRUE(Child<QToolButton>(*window, "abbOutPreDel")->isEnabled());
}

// What the view shows of output frame `index` with the window's colours.
Raster Drawn(TForm1& window, int index) {
  // Takes levels, colour code, frame count and previewer from the window as they are now. The
  // count matters: above 1 the result is compressed. The size of 203 x 55 holds for the shipped
  // Panel.pnl, not for the wide panel.
  return PanelViewPicture(window.Output.Device().BitmapListItem(index), window.Levels,
                          window.Output.ColorCode(), window.Output.Count(), window.FramePreviewer,
                          203, 55);
}

// The view without frames: the button face.
Raster BlankView(const QWidget& page) {
  const QColor face = page.palette().color(QPalette::Button);
  Raster blank(203, 55, 24);
  blank.Fill({static_cast<std::uint8_t>(face.red()), static_cast<std::uint8_t>(face.green()),
              static_cast<std::uint8_t>(face.blue())});
  return blank;
}

TEST_F(PanelPageWindow, EnteringThePageShowsItsCurrentFrame) {
  OpenWithPanelFolder(kShippedData);
  EXPECT_EQ(View(), BlankView(P()));
  AddOutputFrames(*window, 3);
  ShowPanelPage();
  // The page starts at slider position 1, which is device frame 0, although the strip has moved on
  // to the last frame added.
  EXPECT_EQ(View(), Drawn(*window, 0));

  // Frames made again on another page replace what the page showed before.
  Child<QTabWidget>(*window, "pc")->setCurrentWidget(Child<InputPage>(*window, "TabSheet1"));
  // The frames are replaced while the page is hidden, so a picture left from before would show up
  // as a difference on return.
  Child<QToolButton>(*window, "abbOutPreClr")->click();
  AddOutputFrames(*window, 4, 10);
  Child<QSlider>(P(), "tbPanel")->setValue(1);
  ShowPanelPage();
  EXPECT_EQ(View(), Drawn(*window, 0));
}

TEST_F(PanelPageWindow, ChangingTheFramesOnThePageRedrawsIt) {
  OpenWithPanelFolder(kShippedData);
  AddOutputFrames(*window, 4);
  ShowPanelPage();
  Child<QSlider>(P(), "tbPanel")->setValue(2);
  // Only the red slider moves. Green and blue keep 3, hence code (1, 3, 3), and the page redraws
  // without its own slider being touched.
  Child<QSlider>(*window, "tbRed")->setValue(1);
  EXPECT_EQ(window->Output.ColorCode(), MakeBackgroundColorCode(1, 3, 3));
  EXPECT_EQ(View(), Drawn(*window, 1));

  // Deleting the strip's frame 4 leaves the page's frame 2 where it is.
  Child<QToolButton>(*window, "abbOutPreDel")->click();
  // The count is asserted first, because Drawn uses it to decide on compression and frame 2 must
  // still exist.
  ASSERT_EQ(window->Output.Count(), 3);
  EXPECT_EQ(Child<QSlider>(P(), "tbPanel")->value(), 2);
  EXPECT_EQ(View(), Drawn(*window, 1));

  Child<QToolButton>(*window, "abbOutPreClr")->click();
  EXPECT_EQ(View(), BlankView(P()));
}

// The panel's track bar moves the device frames alone: the effects page goes
// on previewing the colour frame the strip shows.
TEST_F(PanelPageWindow, ThePanelsTrackBarLeavesTheEffectsPreviewOnTheStripsFrame) {
  OpenWithPanelFolder(kShippedData);
  AddOutputFrames(*window, 3);
  QWidget* effects = Child<QWidget>(*window, "TabSheet2");
  QTabWidget* pages = Child<QTabWidget>(*window, "pc");
  LeadView* colour = Child<LeadView>(*effects, "LeadEfColor");
  pages->setCurrentWidget(effects);
  // A copy, so that later redraws of the widget cannot change what the comparison at the end uses.
  const Raster stripFrame = colour->Lead().Bitmap();
  ASSERT_FALSE(stripFrame.Empty());

  ShowPanelPage();
  Child<QSlider>(P(), "tbPanel")->setValue(2);
  // The two lists keep separate positions: the device list follows the panel's slider to index 1,
  // while the colour list stays at index 2, the strip's frame 3.
  EXPECT_EQ(window->Output.Device().BitmapListIndex(), 1);
  EXPECT_EQ(window->Output.Colour().BitmapListIndex(), 2);
  pages->setCurrentWidget(effects);
  EXPECT_EQ(colour->Lead().Bitmap(), stripFrame);
  EXPECT_EQ(Child<QSlider>(*window, "tbOutPre")->value(), 3);
}

TEST(ShippedPanels, AreBitmapsBothReadersAgreeOnWithTheirDefinitionsRectangles) {
  struct Case {
    const char* picture;
    const char* definition;
    int width, height;
  };
  for (const Case& c : {Case{"Panel.bmp", "Panel.pnl", 400, 220},
                        Case{"PanelWide.bmp", "PanelWide.pnl", 640, 360}}) {
    const DecodedPicture ours = ReadBmp(kShippedData / c.picture);
    ASSERT_EQ(ours.status, kPictureOk) << c.picture;
    ASSERT_EQ(ours.picture.Width(), c.width);
    ASSERT_EQ(ours.picture.Height(), c.height);
    // Qt is told the format outright, so it reads the file as a bitmap without guessing from the
    // contents.
    const QImage qt(QString::fromStdString((kShippedData / c.picture).string()), "BMP");
    ASSERT_FALSE(qt.isNull()) << c.picture;
    EXPECT_EQ(FromQImage(qt), ours.picture) << c.picture;

    PanelProfile profile;
    ColorLevels levels;
    // A result of 0 means the definition was accepted, with profile and levels filled from it.
    ASSERT_EQ(ReadPanelDefinition(kShippedData / c.definition, profile, levels), 0);
    EXPECT_EQ(profile.PanelFile, c.picture);
    // The view is black up to its edges, and the window frame around it is
    // not; the info area lies right above it, as wide.
    const PanelProfile::Rect& view = profile.View();
    for (int y = view.top; y <= view.bottom; ++y) {
      for (int x = view.left; x <= view.right; ++x) {
        // ASSERT ends the test at the first wrong pixel. With EXPECT a misplaced rectangle would
        // report thousands of them.
        ASSERT_EQ(ours.picture.At(x, y), (Rgb{0, 0, 0})) << c.picture << " " << x << "," << y;
      }
    }
    // One pixel beyond the left, right and bottom edges must not be black, so the rectangle cannot
    // be too small. The top edge is left out because the info area borders on it.
    EXPECT_NE(ours.picture.At(view.left - 1, view.top), (Rgb{0, 0, 0}));
    EXPECT_NE(ours.picture.At(view.right + 1, view.bottom), (Rgb{0, 0, 0}));
    EXPECT_NE(ours.picture.At(view.left, view.bottom + 1), (Rgb{0, 0, 0}));
    // The bottom row belongs to the rectangle, so touching areas differ by one: on the wide panel
    // 161 + 1 = 162.
    EXPECT_EQ(profile.Info.bottom + 1, view.top);
    EXPECT_EQ(profile.Info.left, view.left);
    EXPECT_EQ(profile.Info.right, view.right);
  }
}

}  // namespace
}  // namespace dw
