#include <gtest/gtest.h>

#include <QDir>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <string>

#include "input/InputDialogFilter.h"
#include "preview/ui/PanelPage.h"
#include "shell/ui/FileDialogs.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/OutputFixtures.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

// The window's file dialogs, each asked once with its answer "cancel".
class DialogFolders : public WindowTest {
 protected:
  // The program's data folder beside it, as in a build.
  void SetUp() override {
    fs::create_directories(Data() / "help");
    PlaceShippedCatalog();
    Open();
    AddOutputFrames(*window, 1);
  }
  void TearDown() override { EXPECT_TRUE(Close(Answer::Ok)); }

  struct Dialog {
    const char* name;
    // The folder last used for the dialog's kind.
    fs::path TForm1::*folder;
    // Asks the dialog and gives the folder it starts in.
    std::function<fs::path()> ask;
  };

  fs::path AskOpen() {
    prompter.openFileAnswers.push_back(std::nullopt);
    Child<QToolButton>(*window, "abbFLoad")->click();
    return prompter.openFileQuestions.back().request.Folder;
  }
  fs::path AskSave() {
    prompter.saveFileAnswers.push_back(std::nullopt);
    Child<QToolButton>(*window, "abbFSave")->click();
    return prompter.saveFileQuestions.back().request.Folder;
  }
  fs::path AskAdd() {
    prompter.pictureAnswers.push_back(std::nullopt);
    Child<QToolButton>(*window, "abbInPic")->click();
    return prompter.pictureQuestions.back().request.Folder;
  }
  fs::path AskPanel() {
    Child<QTabWidget>(*window, "pc")->setCurrentWidget(Child<PanelPage>(*window, "TabSheet4"));
    prompter.openFileAnswers.push_back(std::nullopt);
    Child<QToolButton>(*window, "abbSelPanel")->click();
    return prompter.openFileQuestions.back().request.Folder;
  }

  fs::path Data() const { return programFolder_ / "data"; }

  test::TempDir files_;
};

// Each dialog starts in the folder last used for its kind; never in the
// program's data folder (where the first start's settings point) or in a
// folder that is gone, but in the home folder instead.
TEST_F(DialogFolders, EachStartsInTheFolderLastUsedForItsKind) {
  const Dialog dialogs[] = {
      {"open", &TForm1::DirImg, [this] { return AskOpen(); }},
      {"save", &TForm1::DirImg, [this] { return AskSave(); }},
      {"add", &TForm1::DirPicIn, [this] { return AskAdd(); }},
      {"panel definition", &TForm1::DirPanelIn, [this] { return AskPanel(); }},
  };
  const fs::path home = ToPath(QDir::homePath());
  fs::create_directories(files_ / "used");
  fs::create_directories(files_ / "gone");
  fs::remove(files_ / "gone");
  for (const Dialog& dialog : dialogs) {
    SCOPED_TRACE(dialog.name);
    fs::path& folder = (*window).*dialog.folder;
    EXPECT_EQ(folder, Data());
    EXPECT_EQ(dialog.ask(), home);
    folder = Data() / "help";
    EXPECT_EQ(dialog.ask(), home);
    folder = files_ / "gone";
    EXPECT_EQ(dialog.ask(), home);
    folder = files_ / "used";
    EXPECT_EQ(dialog.ask(), files_ / "used");
    folder = Data();
  }
}

// The kinds' folders are apart: opening a device file moves the open and
// save dialogs' folder, not the add dialog's.
TEST_F(DialogFolders, OpeningAFileMovesOnlyItsKindsFolder) {
  WriteDeviceFile(files_ / "one.qml", {1});
  prompter.openFileAnswers.push_back(files_ / "one.qml");
  prompter.insertPositionAnswers.push_back(kInsertAfter);
  Child<QToolButton>(*window, "abbFLoad")->click();
  EXPECT_EQ(AskSave(), files_.Path());
  EXPECT_EQ(AskOpen(), files_.Path());
  EXPECT_EQ(AskAdd(), ToPath(QDir::homePath()));
}

// The add dialog's first filter takes every kind read, under the catalog's
// caption; the kinds of the program's own readers follow.
TEST_F(DialogFolders, TheAddDialogOffersEveryKindFirst) {
  AskAdd();
  const std::string& filter = prompter.pictureQuestions.back().request.Filter;
  const auto& texts = window->Texts;
  ASSERT_FALSE(texts.AllMediaFilter.empty());
  EXPECT_EQ(filter, InputDialogFilter(texts.AllMediaFilter, texts.FileTexts[0], texts.FileTexts[1],
                                      texts.FileTexts[2]));
  const QStringList shown = NameFilters(filter);
  ASSERT_GE(shown.size(), 2);
  EXPECT_TRUE(shown[0].startsWith(QString::fromStdString(texts.AllMediaFilter)));
  for (const char* pattern : {"*.jpg", "*.png", "*.bmp", "*.avi", "*.mp4", "*.mov", "*.mkv",
                              "*.webm", "*.gif", "*.tiff", "*.webp"}) {
    EXPECT_TRUE(shown[0].contains(QLatin1String(pattern))) << pattern;
  }
  EXPECT_FALSE(shown[1].contains(QLatin1String("*.mp4")));
}

}  // namespace
}  // namespace dw
