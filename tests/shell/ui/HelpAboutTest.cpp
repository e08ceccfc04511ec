/*
 * Checks the help side of the window: the version label and About window, the help menu with its
 * captions, language ticks and position, and the opening of the help file and web pages. Functions
 * that take a prompter are given a ScriptedPrompter, which records each request instead of showing
 * it, so the tests read its lists afterwards. TAbout and HelpMenu are built as real widgets, and
 * one test runs QtPrompter's modal About through a ModalDriver. The last test looks at the built
 * data folder itself.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QUrl>
#include <fstream>
#include <utility>

#include "app/Settings.h"
#include "shell/VersionRecord.h"
#include "shell/ui/FileDialogs.h"
#include "shell/ui/Picmunit5.h"
#include "shell/ui/QtPrompter.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/ModalDriver.h"
#include "tests/support/ui/ScriptedPrompter.h"

namespace dw {
namespace {

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(AboutLabel, IsTheProductNameThenVerThenTheVersion) {
  EXPECT_EQ(AboutLabel(kVersionRecord), "Dotwright Ver1.2.16.0");
  // An empty record still leaves the fixed middle part with its leading space.
  EXPECT_EQ(AboutLabel({}), " Ver");
}

TEST(TAbout, ShowsTheVersionUnderTheGivenTitle) {
  TAbout about(nullptr, "バージョン情報");
  about.show();
  EXPECT_EQ(about.windowTitle(), QStringLiteral("バージョン情報"));
  EXPECT_EQ(about.size(), QSize(271, 87));
  EXPECT_EQ(about.minimumSize(), about.maximumSize());
  EXPECT_EQ(about.findChild<QLabel*>("Label1"), about.Label1);
  EXPECT_EQ(about.Label1->text(), QStringLiteral("Dotwright Ver1.2.16.0"));
  EXPECT_EQ(about.Label1->geometry(), QRect(10, 14, 251, 26));
  EXPECT_EQ(about.Label1->alignment(), Qt::AlignCenter);
  EXPECT_TRUE(about.Label1->wordWrap());
  EXPECT_EQ(about.findChild<QPushButton*>("Button1"), about.Button1);
  EXPECT_EQ(about.Button1->text(), QStringLiteral("OK"));
  EXPECT_EQ(about.Button1->geometry(), QRect(103, 49, 65, 25));
  QTest::mouseClick(about.Button1, Qt::LeftButton);
  EXPECT_FALSE(about.isVisible());
}

TEST(ShowAbout, TitlesTheWindowWithTheCatalogReadAtThatMoment) {
  test::TempDir folder;
  const std::filesystem::path catalog = folder / "dotwright.MSG";
  ScriptedPrompter prompter;
  QWidget window;

  // No catalog exists at the first call, so its title is empty. The file is written between the
  // two calls, and the second title shows that nothing is kept from the first reading.
  ShowAbout(prompter, &window, catalog);
  WriteFile(catalog, "\xEF\xBB\xBF[Caption]\nAboutTitle=バージョン情報\n");
  ShowAbout(prompter, &window, catalog);

  // The records are indexed below, so a wrong count must stop the test.
  ASSERT_EQ(prompter.abouts.size(), 2u);
  EXPECT_EQ(prompter.abouts[0].title, "");
  EXPECT_EQ(prompter.abouts[1].title, "バージョン情報");
  EXPECT_EQ(prompter.abouts[1].window, &window);
}

TEST(QtPrompter, AboutRunsModallyUntilOk) {
  QtPrompter prompter;
  QString label;
  QString title;
  ModalDriver driver([&](QWidget& modal) {
    if (auto* about = As<TAbout>(modal)) {
      label = about->Label1->text();
      title = about->windowTitle();
      about->Button1->click();
    }
  });
  prompter.ShowAbout(nullptr, "About");
  EXPECT_EQ(label, QStringLiteral("Dotwright Ver1.2.16.0"));
  EXPECT_EQ(title, QStringLiteral("About"));
}

TEST(HelpMenu, HasHelpAboutAndTheLanguagesCaptionedFromTheCatalog) {
  HelpMenu menu(nullptr);
  EXPECT_EQ(menu.objectName(), QStringLiteral("PopupMenu1"));
  // The count is asserted before the entries are indexed. The language submenu takes part as the
  // action that opens it, which is why three actions are expected and not two.
  ASSERT_EQ(menu.actions().size(), 3);
  EXPECT_EQ(menu.actions()[0], menu.Help1);
  EXPECT_EQ(menu.actions()[1], menu.About1);
  EXPECT_EQ(menu.actions()[2], menu.LanguageMenu->menuAction());
  ASSERT_EQ(menu.LanguageItems.size(), 2U);
  EXPECT_EQ(menu.LanguageMenu->actions(),
            QList<QAction*>({menu.LanguageItems[0], menu.LanguageItems[1]}));
  EXPECT_EQ(menu.Help1->objectName(), QStringLiteral("Help1"));
  EXPECT_EQ(menu.About1->objectName(), QStringLiteral("About1"));
  EXPECT_EQ(menu.Help1->text(), QStringLiteral("Help"));
  EXPECT_EQ(menu.About1->text(), QStringLiteral("About"));

  // The catalog starts with a byte order mark and names the items by keys unlike their object
  // names: HelpBtn1 captions Help1, and HelpBtn2 captions About1.
  menu.ApplyCatalog(
      MessageCatalog("\xEF\xBB\xBF[Caption]\nHelpBtn1=ヘルプ\nHelpBtn2=バージョン情報\n"
                     "Language=言語\nLanguageJa=日本語\nLanguageEn=英語\n"));
  EXPECT_EQ(menu.Help1->text(), QStringLiteral("ヘルプ"));
  EXPECT_EQ(menu.About1->text(), QStringLiteral("バージョン情報"));
  EXPECT_EQ(menu.LanguageMenu->title(), QStringLiteral("言語"));
  EXPECT_EQ(menu.LanguageItems[0]->text(), QStringLiteral("日本語"));
  EXPECT_EQ(menu.LanguageItems[1]->text(), QStringLiteral("英語"));

  // One language is ticked at a time; an unknown code ticks the default.
  for (const auto& [code, ticked] : {std::pair{"en", 1}, std::pair{"ja", 0}, std::pair{"xx", 0}}) {
    menu.TickLanguage(code);
    // `ticked` is the index of the item that must be on, and with two items 1 - ticked is the
    // other one. The order of the codes matters: "en" ticks item 1 first, so "ja" has to move the
    // tick back to item 0, and "xx" then has to leave it there.
    EXPECT_EQ(menu.LanguageItems[ticked]->isChecked(), true) << code;
    EXPECT_EQ(menu.LanguageItems[1 - ticked]->isChecked(), false) << code;
  }

  // A catalog without the keys leaves the items without captions.
  menu.ApplyCatalog(MessageCatalog());
  EXPECT_EQ(menu.Help1->text(), QString());
  EXPECT_EQ(menu.About1->text(), QString());
  EXPECT_EQ(menu.LanguageMenu->title(), QString());
}

TEST(HelpMenuPosition, IsBelowTheButtonCountedFromTheWindowFrame) {
  struct Case {
    QRect frame;
    int clientHeight;
    int buttonLeft;
    int buttonHeight;
    QPoint expected;
  };
  // The left edge is the frame's left plus the button's. The top is the frame's top, plus all the
  // height that the frame has beyond the client area, plus the button's height. In the first case
  // 602 - 571 = 31, so the point is (100 + 200, 80 + 31 + 34) = (300, 145). A frame as high as its
  // client adds nothing, as in the second case.
  const Case cases[] = {
      // A frame 4 wide with a title bar of 23: 31 above and below the client.
      {QRect(100, 80, 728, 602), 571, 200, 34, QPoint(300, 80 + 31 + 34)},
      {QRect(0, 0, 720, 571), 571, 200, 34, QPoint(200, 34)},
      {QRect(-50, -10, 720, 600), 571, 0, 34, QPoint(-50, -10 + 29 + 34)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HelpMenuPosition(c.frame, c.clientHeight, c.buttonLeft, c.buttonHeight), c.expected);
  }
}

TEST(HelpMenu, PopsUpBelowTheHelpButtonWithoutWaiting) {
  QWidget window;
  window.setGeometry(30, 20, 720, 571);
  QWidget toolBar(&window);
  // The tool bar starts at the window's left edge, so the button's 220 within the bar is also its
  // distance from the client's left edge.
  toolBar.setGeometry(0, 0, 377, 48);
  QWidget helpButton(&toolBar);
  helpButton.setGeometry(220, 6, 34, 34);
  window.show();
  HelpMenu menu(&window);

  menu.PopUp(window, helpButton);

  // PopUp has already returned here with the menu still open; a call that ran the menu to its end
  // would leave it hidden.
  EXPECT_TRUE(menu.isVisible());
  const QRect frame = window.frameGeometry();
  // 571 is the client height set above and 34 the button's height. The button's own top of 6 does
  // not enter the sum.
  EXPECT_EQ(menu.pos(), QPoint(frame.left() + 220, frame.top() + frame.height() - 571 + 34));
  menu.hide();
}

class OpenHelpFileTest : public testing::Test {
 protected:
  test::TempDir folder;
  ScriptedPrompter prompter;
  QWidget window;
  // %f marks the place where the file or address is put in.
  const ShellErrorTexts texts{"No help at %f.", "No browser for %f."};
};

// A missing help file, or a folder in its place, is named in words; the
// viewer is not opened.
TEST_F(OpenHelpFileTest, AHelpFileThatIsNotThereIsNamedInWords) {
  // A folder with a page's name exists on the disk, so a test for mere existence would let it
  // through to the viewer.
  std::filesystem::create_directories(folder / "folder.html");
  for (const std::filesystem::path& help :
       {folder / "help" / "index.html", folder / "folder.html"}) {
    SCOPED_TRACE(help.string());
    // The prompter is shared by both paths; clearing it lets the count of one below hold for each
    // path by itself.
    prompter.shellErrors.clear();
    OpenHelpFile(prompter, &window, help, texts);
    EXPECT_TRUE(prompter.helps.empty());
    ASSERT_EQ(prompter.shellErrors.size(), 1u);
    EXPECT_EQ(prompter.shellErrors[0].text, "No help at " + help.string() + ".");
    EXPECT_EQ(prompter.shellErrors[0].window, &window);
  }
}

TEST_F(OpenHelpFileTest, APresentFileOpensInTheViewer) {
  const std::filesystem::path help = folder / "index.html";
  WriteFile(help, "<html></html>");
  OpenHelpFile(prompter, &window, help, texts);
  EXPECT_TRUE(prompter.shellErrors.empty());
  ASSERT_EQ(prompter.helps.size(), 1u);
  EXPECT_EQ(prompter.helps[0].file, help);
  EXPECT_EQ(prompter.helps[0].window, &window);
  // The texts travel on to the viewer because a web link followed from there may need the
  // NoBrowser message.
  EXPECT_EQ(prompter.helps[0].texts.NoBrowser, texts.NoBrowser);
}

TEST_F(OpenHelpFileTest, AWebPageWithoutABrowserSaysSoInWords) {
  // One scripted answer for each call, in order: the first address opens and gives no message, the
  // second does not and is named in the error. Both are recorded as asked for.
  prompter.webPageAnswers = {true, false};
  OpenWebPage(prompter, &window, texts, "https://a.example/");
  EXPECT_TRUE(prompter.shellErrors.empty());
  OpenWebPage(prompter, &window, texts, "https://b.example/");
  EXPECT_EQ(prompter.webPages,
            (std::vector<std::string>{"https://a.example/", "https://b.example/"}));
  ASSERT_EQ(prompter.shellErrors.size(), 1u);
  EXPECT_EQ(prompter.shellErrors[0].text, "No browser for https://b.example/.");
  EXPECT_EQ(prompter.shellErrors[0].window, &window);
}

TEST(ShippedHelp, HoldsTheHelpPageAndThePagesTheWebLinksOpenByDefault) {
  const std::filesystem::path data = DOTWRIGHT_BUILD_DATA_DIR;
  EXPECT_TRUE(std::filesystem::is_regular_file(HelpFilePath(data)));
  // The default addresses are made from the data folder, so they must be file URLs that point at
  // pages in the build.
  const Settings defaults = DefaultSettings(data);
  for (const std::string& url : {defaults.PanelURL, defaults.AnimeURL}) {
    SCOPED_TRACE(url);
    const QUrl parsed(QString::fromStdString(url));
    // A URL that is not a local file has no path to look up, so the loop must not go on to the
    // next check.
    ASSERT_TRUE(parsed.isLocalFile());
    EXPECT_TRUE(std::filesystem::is_regular_file(ToPath(parsed.toLocalFile())));
  }
}

}  // namespace
}  // namespace dw
