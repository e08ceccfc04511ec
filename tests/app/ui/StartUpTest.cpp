/*
 * Opens the main window on settings and catalog files that each test prepares, checks what the
 * window made of them, then closes it and reads the settings file back. Settings are read at
 * opening and written at closing, so files have to be in place before Open, and the written text
 * is looked at after Close. The tests cover missing, partial, unusable and shipped files. Tests
 * that open several windows destroy each one before the next case.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "app/DataFolder.h"
#include "edit/ui/EffectsPage.h"
#include "edit/ui/TextPage.h"
#include "input/ui/InputPage.h"
#include "shell/CatalogKeys.h"
#include "shell/Getmes.h"
#include "shell/ui/Picmunit5.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

using StartUp = WindowTest;

// The section lines and keys of an INI text, in file order ("[Red]",
// "Colors", "0", ...).
std::vector<std::string> Layout(const std::string& text) {
  // Blank lines are skipped, a trailing carriage return is cut, and a line without an equals sign
  // is kept whole. For example "[Red]\r\nColors=4\r\n" gives "[Red]" and "Colors". A last line
  // without a newline is still taken, since its end is then the end of the text.
  std::vector<std::string> layout;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty())
      layout.push_back(line.front() == '[' ? line : line.substr(0, line.find('=')));
    begin = end + 1;
  }
  return layout;
}

// Edges are inclusive: a view of 203 by 55 dots ends at Right 202 and Bottom 54, and the text
// square of 16 dots ends at 15. The status labels show the difference of the edges, 202×54, not
// the number of dots.
TEST_F(StartUp, WithoutSettingsOpensAtTheDefaultsAndWritesEveryKeyAtClose) {
  TForm1& form = Open();
  EXPECT_EQ(form.pos(), QPoint(100, 100));
  EXPECT_EQ(form.windowTitle().toStdString(), "Default Caption");
  EXPECT_FALSE(form.isMaximized());
  EXPECT_EQ(form.Profile.Width, 160);
  EXPECT_EQ(form.Profile.Height, 54);
  EXPECT_EQ(form.Profile.ViewWidth(), 203);
  EXPECT_EQ(form.Profile.ViewHeight(), 55);
  EXPECT_EQ(form.DirPicIn, DataFolder(Program()));
  EXPECT_EQ(form.Output.ColorCode(), 63);
  EXPECT_EQ(form.Areas.firstPlacementPending, (std::array<bool, 2>{true, true}));
  // Start and end cover the view; the text area is the placement square.
  EXPECT_EQ(form.Areas.start.Right, 202);
  EXPECT_EQ(form.Areas.end.Bottom, 54);
  EXPECT_EQ(form.Areas.end.kind, CropArea::kEnd);
  EXPECT_EQ(form.Areas.text.kind, CropArea::kText);
  EXPECT_EQ(form.Areas.text.Right, 15);
  EXPECT_EQ(form.Areas.text.Bottom, 15);
  EXPECT_EQ(Child<QLabel>(form, "StatusPanel0")->text().toStdString(),
            "Start 1: (0,0) 202×54 @ 100%");
  EXPECT_EQ(Child<QLabel>(form, "StatusPanel1")->text().toStdString(),
            "End 1: (0,0) 202×54 @ 100%");
  EXPECT_EQ(Child<QLabel>(form, "StatusPanel2")->text().toStdString(), "Font :(0,0)-(5,7)");
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));

  // The file did not exist up to here, so all that is read below was written by the close.
  ASSERT_TRUE(Close(Answer::Ok));
  // Compared as a whole, so a key that is added, dropped or moved in the written file fails the
  // test. The values are left out here; a few of them are looked for in the text below.
  const std::vector<std::string> expected = {
      "[MainForm]",  "Top",        "Left",        "Caption",   "InitMax",   "[Panel]",
      "PanelFile",   "InfoLeft",   "InfoTop",     "InfoRight", "InfoBottm", "ViewLeft",
      "ViewTop",     "ViewRight",  "ViewBottom",  "Width",     "Height",    "PixelWidth",
      "PixelHeight", "PixelSpace", "[Directory]", "DirPicIn",  "DirImg",    "DirPanelIn",
      "[Red]",       "Colors",     "0",           "1",         "2",         "3",
      "[Green]",     "Colors",     "0",           "1",         "2",         "3",
      "[Blue]",      "Colors",     "0",           "1",         "2",         "3",
      "[Language]",  "Catalog",
      "[Input]",     "SmoothScale", "[Dots]",      "AskBeforeApply"};
  const std::string written = ReadBytes(SettingsFile());
  EXPECT_EQ(Layout(written), expected);
  EXPECT_NE(written.find("Top=100"), std::string::npos);
  EXPECT_NE(written.find("Caption=Default Caption"), std::string::npos);
  EXPECT_NE(written.find("InitMax=0"), std::string::npos);
  EXPECT_TRUE(prompter.statusErrors.empty());
  EXPECT_TRUE(prompter.unexpectedErrors.empty());
}

// The view edges are inclusive and the areas count from the view's own corner: 10 to 169 gives a
// width of 160 and a last column of 159, and 20 to 73 gives a last row of 53. The file lists Top
// before Left, while the position is Left, then Top.
TEST_F(StartUp, ReadsTheSettingsAndWritesThemBackAsHeld) {
  WriteBytes(SettingsFile(),
             "[MainForm]\nTop=40\nLeft=30\nCaption=My panel\nInitMax=0\n"
             "[Panel]\nViewLeft=10\nViewTop=20\nViewRight=169\nViewBottom=73\nMine=kept\n"
             "[URL]\nPanelURL=https://panels.example/\nAnimeURL=https://anime.example/\n"
             "[Red]\nColors=7\n0=1\n1=2\n2=3\n3=4\n4=5\n"
             "[Green]\nColors=0\n0=12\n1=99\n");
  TForm1& form = Open();
  EXPECT_EQ(form.pos(), QPoint(30, 40));
  EXPECT_EQ(form.windowTitle().toStdString(), "My panel");
  EXPECT_EQ(form.Profile.ViewWidth(), 160);
  EXPECT_EQ(form.Areas.start.Right, 159);
  EXPECT_EQ(form.Areas.start.Bottom, 53);
  // Colors=7 is cut to the four levels there is room for, and the fifth value is not read. For
  // green a count of 0 leaves the levels at 0 although the file has values.
  EXPECT_EQ(form.Levels.red.count, 4);
  EXPECT_EQ(form.Levels.red.levels, (std::array<std::int32_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(form.Levels.green.count, 0);
  EXPECT_EQ(form.Levels.green.levels, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(form.PanelURL, "https://panels.example/");

  form.move(55, 66);
  form.setWindowTitle(QStringLiteral("Renamed"));
  // Changed in the window only: the written file is expected to keep the address it was read with.
  form.PanelURL = "https://elsewhere.example/";
  ASSERT_TRUE(Close(Answer::Ok));
  const std::string written = ReadBytes(SettingsFile());
  // The close updates the keys it knows and leaves the rest of the file as it was. Thus the
  // unknown key Mine survives, red's count becomes the 4 in use while its fifth value stays, and
  // green's unused values are not cleared.
  for (const char* line :
       {"Top=66", "Left=55", "Caption=Renamed", "Mine=kept", "PanelURL=https://panels.example/",
        "[Red]\nColors=4\n0=1\n1=2\n2=3\n3=4\n4=5", "[Green]\nColors=0\n0=12\n1=99"}) {
    EXPECT_NE(written.find(line), std::string::npos) << line << " in\n" << written;
  }
}

// InitMax is 0 in a file written from the defaults, so finding 1 after the close shows that the
// maximised state was carried through.
TEST_F(StartUp, StartsMaximisedWhenTheSettingsSaySo) {
  WriteBytes(SettingsFile(), "[MainForm]\nInitMax=1\n");
  EXPECT_TRUE(Open().isMaximized());
  ASSERT_TRUE(Close(Answer::Ok));
  EXPECT_NE(ReadBytes(SettingsFile()).find("InitMax=1"), std::string::npos);
}

// The input page's check box for scaling by area starts as the settings
// left it, and its state at close goes back into them.
TEST_F(StartUp, TheScalingCheckBoxIsKeptInTheSettings) {
  WriteBytes(SettingsFile(), "[Input]\nSmoothScale=1\n");
  QCheckBox* box = Child<QCheckBox>(Open(), "ckSmooth");
  EXPECT_TRUE(box->isChecked());
  box->setChecked(false);
  ASSERT_TRUE(Close(Answer::Ok));
  // The section line is part of the search, so the key has to be the first one under [Input].
  EXPECT_NE(ReadBytes(SettingsFile()).find("[Input]\nSmoothScale=0"), std::string::npos);
}

// Places the settings or the catalog cannot be used from: the window still
// opens and closes, and nothing is reported.
TEST_F(StartUp, UnusableSettingsOrCatalogAreNotReported) {
  // Holds a zero byte at the start, so it has to be passed on with its length; taken as a plain C
  // string it would be empty. The final sizeof minus 1 leaves out only the terminator.
  static constexpr char kGarbage[] = "\0\xFF[\x81\n=\n[Effect]\nItems=2000000000\n0=x\n";
  const std::string readOnly = "[MainForm]\nTop=7\n";
  struct Case {
    const char* name;
    std::function<std::filesystem::path()> prepare;
    std::function<void()> check;
  };
  // The first function of a case sets up the files and returns the program path to open with; the
  // second looks at the outcome after the close. Both use the fixture, so they have to run within
  // this test.
  const Case cases[] = {
      {"read-only settings file",
       [&] {
         WriteBytes(SettingsFile(), readOnly);
         chmod(SettingsFile().c_str(), 0444);
         return Program();
       },
       [&] {
         // Root may write it all the same.
         if (geteuid() != 0) {
           // The close could not write the file, so its text is the one prepared.
           EXPECT_EQ(ReadBytes(SettingsFile()), readOnly);
         }
       }},
      {"program folder missing", [&] { return programFolder_ / "gone" / "dotwright"; },
       [&] { EXPECT_TRUE(std::filesystem::exists(ConfigFolder() / "dotwright.INI")); }},
      {"catalog missing", [&] { return Program(); }, [] {}},
      {"catalog empty",
       [&] {
         WriteBytes(CatalogFile(), "");
         return Program();
       },
       [] {}},
      {"catalog of garbage with a huge count",
       [&] {
         WriteBytes(CatalogFile(), std::string(kGarbage, sizeof kGarbage - 1));
         return Program();
       },
       [&] {
         // The count of 2000000000 is cut to the catalog's limit. The list still gets that many
         // rows, though the section has text for item 0 alone.
         EXPECT_EQ(Child<QComboBox>(*window, "cbEffect")->count(), MessageCatalog::kMaxItems);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left. A missing file is no error to remove_all, and a read-only
    // one goes too, since removing depends on the folder's permissions.
    std::filesystem::remove_all(SettingsFile());
    std::filesystem::remove_all(CatalogFile());
    TForm1& form = Open(c.prepare());
    EXPECT_TRUE(form.isVisible());
    // Without a usable catalog the captions are empty.
    EXPECT_TRUE(Child<QLabel>(form, "Label2")->text().isEmpty());
    EXPECT_TRUE(Close(Answer::Ok));
    // Closing hides the window without destroying it, so the reference and the children looked up
    // by the check stay valid until the reset below.
    EXPECT_FALSE(form.isVisible());
    c.check();
    EXPECT_TRUE(prompter.statusErrors.empty());
    EXPECT_TRUE(prompter.unexpectedErrors.empty());
    EXPECT_TRUE(prompter.shellErrors.empty());
    window.reset();
  }
}

TEST_F(StartUp, AppliesTheShippedCatalogAndMakesTheStartSelections) {
  PlaceShippedCatalog();
  const MessageCatalog catalog = MessageCatalog::Load(CatalogFile());
  TForm1& form = Open();
  for (const std::string_view key : kMainWindowCaptionKeys) {
    // Page captions are shown on the tabs, not as a text of the page widget, so the tab text is
    // checked separately below.
    if (key.starts_with("TabSheet")) continue;
    const QString name = QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
    SCOPED_TRACE(name.toStdString());
    const QWidget* control = form.findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr);
    // Read by property name, so one line serves labels, buttons and check boxes alike without
    // casting to each class.
    EXPECT_EQ(control->property("text").toString().toStdString(), catalog.Caption(key));
  }
  EXPECT_EQ(Child<QTabWidget>(form, "pc")->tabText(0).toStdString(), catalog.Caption("TabSheet1"));
  // If the key were missing from the catalog, both sides above could be empty and still agree;
  // this rules that out, as do the similar checks below.
  EXPECT_FALSE(Child<QTabWidget>(form, "pc")->tabText(0).isEmpty());
  EXPECT_EQ(Child<QToolButton>(form, "abbInPic")->toolTip().toStdString(),
            catalog.Hint("abbInPic") + " (Ctrl+I)");
  EXPECT_FALSE(Child<QToolButton>(form, "abbInPic")->toolTip().isEmpty());
  EXPECT_EQ(Child<HelpMenu>(form, "PopupMenu1")->Help1->text().toStdString(),
            catalog.Caption("HelpBtn1"));
  EXPECT_EQ(form.Texts.ErrorTexts[10], catalog.Text("Errors", "10"));
  EXPECT_FALSE(form.Texts.ErrorTexts[10].empty());
  EXPECT_EQ(form.ConfirmCaptions.Caption, catalog.Caption("ConfirmCaption"));

  // The catalog's third step, after the fit item.
  EXPECT_EQ(Child<QComboBox>(form, "cbScale")->currentIndex(), 3);
  EXPECT_EQ(Child<QComboBox>(form, "cbScale")->currentText(), QStringLiteral("100"));
  EXPECT_EQ(Child<QComboBox>(form, "cbFontB")->count(), 4);
  // The last of the four rows; a list with fewer rows gets no selection, as the next test shows.
  EXPECT_EQ(Child<QComboBox>(form, "cbFontB")->currentIndex(), 3);
  for (const QComboBox* list :
       {Child<QComboBox>(form, "cbFColor"), Child<QComboBox>(form, "cbFEffect"),
        Child<QComboBox>(form, "cbCutK"), Child<QComboBox>(form, "cbEffect"),
        Child<QComboBox>(form, "cbDither"), Child<QComboBox>(form, "cbFontColor")}) {
    SCOPED_TRACE(list->objectName().toStdString());
    EXPECT_GT(list->count(), 0);
    EXPECT_EQ(list->currentIndex(), 0);
  }
  // The text colours are chosen by name.
  EXPECT_FALSE(Child<QComboBox>(form, "cbFColor")->isHidden());
  // isHidden tells whether the widget itself was hidden, whereas isVisible would also be false for
  // a widget on a page that is not in front.
  EXPECT_TRUE(Child<QComboBox>(form, "cbFontColor")->isHidden());
  EXPECT_TRUE(Child<QComboBox>(form, "cbFontB")->isHidden());
  EXPECT_TRUE(Close(Answer::Ok));
  EXPECT_EQ(prompter.endQuestions.back().caption, catalog.Caption("EndConfirm"));
  EXPECT_EQ(prompter.endQuestions.back().text, catalog.Text("DialogMessage", "EndConfirm"));
  EXPECT_EQ(prompter.endQuestions.back().window, nullptr);
}

// The start selections of cbFontB and cbScale are row 3, which a list cut to two items does not
// have, so they stay at -1. The catalog has no section for cbEffect, and that list has nothing to
// select either.
TEST_F(StartUp, ShortListsKeepNoSelectionAndTheFontListFindsTheDefaultFont) {
  const QStringList families = QFontDatabase::families();
  ASSERT_FALSE(families.isEmpty());
  struct Case {
    const char* name;
    std::string font;
    int fontRow;
  };
  // The last family is used because its row differs from 0, the row a font that is not found falls
  // back to, as soon as more than one family is installed. With 40 families the expected row is
  // 39.
  const Case cases[] = {
      {"installed font", families.back().toStdString(), static_cast<int>(families.size()) - 1},
      {"font not installed", "No Such Font Family", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written before Open, as the new window fills its lists from the catalog while it opens.
    WriteCatalog("[Application]\nDefaultFont=" + c.font +
                 "\n[FontBGColor]\nItems=2\n0=a\n1=b\n[Scale]\nItems=2\n0=50\n1=75\n");
    TForm1& form = Open();
    EXPECT_EQ(Child<QComboBox>(form, "cbFontB")->count(), 2);
    EXPECT_EQ(Child<QComboBox>(form, "cbFontB")->currentIndex(), -1);
    EXPECT_EQ(Child<QComboBox>(form, "cbScale")->currentIndex(), -1);
    EXPECT_EQ(Child<QComboBox>(form, "cbEffect")->currentIndex(), -1);
    EXPECT_EQ(Child<QListWidget>(form, "FontList")->count(), families.size());
    EXPECT_EQ(Child<QListWidget>(form, "FontList")->currentRow(), c.fontRow);
    EXPECT_EQ(Child<QListWidget>(form, "FontList")->font().pointSize(), 12);
    EXPECT_TRUE(Close(Answer::Ok));
    window.reset();
  }
}

}  // namespace
}  // namespace dw
