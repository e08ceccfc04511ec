#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <string>
#include <vector>

#include "shell/FileHint.h"
#include "shell/ui/FileDialogs.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/InputFiles.h"
#include "tests/support/ui/OutputFixtures.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

// The open button's list of the device files last opened or saved.
class RecentFiles : public WindowTest {
 protected:
  void SetUp() override {
    PlaceShippedCatalog();
    Open();
  }
  void TearDown() override {
    if (window) EXPECT_TRUE(Close(Answer::Ok));
  }

  fs::path File(const std::string& name) const { return files_ / name; }

  void Load(const fs::path& file) {
    prompter.openFileAnswers.push_back(file);
    if (window->Output.Count() > 0) prompter.insertPositionAnswers.push_back(kInsertAfter);
    Child<QToolButton>(*window, "abbFLoad")->click();
  }

  // The menu's items as it shows them when it opens.
  QList<QAction*> MenuItems() const {
    auto* menu = Child<QMenu>(*window, "RecentMenu");
    menu->popup(Child<QToolButton>(*window, "abbFLoad")->mapToGlobal(QPoint(0, 40)));
    QList<QAction*> items = menu->actions();
    menu->hide();
    return items;
  }
  std::vector<fs::path> Listed() const {
    std::vector<fs::path> files;
    for (const QAction* item : MenuItems()) {
      if (item->isEnabled()) files.push_back(ToPath(item->text()));
    }
    return files;
  }
  // Opens the window again from the settings the last one wrote.
  void Reopen() {
    ASSERT_TRUE(Close(Answer::Ok));
    window.reset();
    Open();
  }

  test::TempDir files_;
};

TEST_F(RecentFiles, TheLastEightOpenedOrSavedAreListedNewestFirstAndKept) {
  // Before any: one item that says so and opens nothing.
  const QList<QAction*> none = MenuItems();
  ASSERT_EQ(none.size(), 1);
  EXPECT_FALSE(none[0]->isEnabled());
  EXPECT_EQ(none[0]->text().toStdString(), window->Texts.NoRecentFiles);

  std::vector<fs::path> opened;
  for (int i = 0; i < 9; ++i) {
    opened.push_back(File("f" + std::to_string(i) + ".qml"));
    WriteDeviceFile(opened.back(), {i});
    Load(opened.back());
  }
  // Opened again, the oldest kept comes to the head; a saved file is listed too.
  Load(opened[1]);
  prompter.saveFileAnswers.push_back(File("saved.qma"));
  Child<QToolButton>(*window, "abbFSave")->click();
  ASSERT_TRUE(prompter.statusErrors.empty());
  const std::vector<fs::path> expected = {File("saved.qma"), opened[1], opened[8], opened[7],
                                          opened[6],         opened[5], opened[4], opened[3]};
  EXPECT_EQ(Listed(), expected);

  // The settings file keeps them in a section of their own.
  Reopen();
  const std::string settings = ReadBytes(SettingsFile());
  const std::size_t section = settings.find("[Recent]");
  ASSERT_NE(section, std::string::npos);
  EXPECT_NE(settings.find("File1=" + File("saved.qma").string(), section), std::string::npos);
  EXPECT_NE(settings.find("File8=" + opened[3].string(), section), std::string::npos);
  EXPECT_EQ(Listed(), expected);
}

TEST_F(RecentFiles, AnItemOpensItsFileAsTheOpenButtonDoes) {
  WriteDeviceFile(File("two.qma"), {1, 2});
  Load(File("two.qma"));
  // Frames held: the position dialog asks where the file's frames go.
  prompter.insertPositionAnswers.push_back(kInsertAfter);
  for (QAction* item : MenuItems()) {
    if (item->text() == ToQString(File("two.qma"))) item->trigger();
  }
  EXPECT_EQ(prompter.openFileQuestions.size(), 1U);
  EXPECT_EQ(prompter.insertQuestions.size(), 1U);
  EXPECT_TRUE(prompter.statusErrors.empty());
  ASSERT_EQ(window->Output.Count(), 4);
  EXPECT_EQ(Dots(window->Output.Device().BitmapListItem(3)), Dots(DeviceFrame(2)));
  EXPECT_EQ(window->DeviceFile, File("two.qma"));
}

// A file gone since is taken off with a message naming it, and stays off.
TEST_F(RecentFiles, AFileThatNoLongerExistsIsTakenOffWithAMessage) {
  WriteDeviceFile(File("gone.qml"), {1});
  WriteDeviceFile(File("kept.qml"), {2});
  Load(File("gone.qml"));
  Load(File("kept.qml"));
  fs::remove(File("gone.qml"));
  const int frames = window->Output.Count();

  for (QAction* item : MenuItems()) {
    if (item->text() == ToQString(File("gone.qml"))) item->trigger();
  }
  ASSERT_EQ(prompter.shellErrors.size(), 1U);
  EXPECT_EQ(prompter.shellErrors[0].text,
            FileHint(window->Texts.RecentFileMissing, File("gone.qml").string()));
  EXPECT_NE(prompter.shellErrors[0].text.find(File("gone.qml").string()), std::string::npos);
  EXPECT_TRUE(prompter.statusErrors.empty());
  EXPECT_EQ(window->Output.Count(), frames);
  EXPECT_EQ(Listed(), std::vector<fs::path>{File("kept.qml")});
  Reopen();
  EXPECT_EQ(Listed(), std::vector<fs::path>{File("kept.qml")});
}

// Files named on the command line relative to the folder the program was
// started in are listed by their whole names, which any later start finds,
// and the dialogs start in their folder.
TEST_F(RecentFiles, ARelativeNameIsListedWhole) {
  WriteDeviceFile(File("here.qml"), {1});
  WriteBytes(File("in.bmp"), ReadBytes(WriteGreyBmp(programFolder_.Path(), "in.bmp", 8, 6, 90)));
  const fs::path started = fs::current_path();
  fs::current_path(files_.Path());
  window->OpenFiles({"here.qml", "in.bmp"});
  fs::current_path(started);
  ASSERT_TRUE(prompter.statusErrors.empty());
  EXPECT_EQ(Listed(), std::vector<fs::path>{File("here.qml")});
  EXPECT_EQ(window->DirImg, files_.Path());
  EXPECT_EQ(window->DirPicIn, files_.Path());
}

}  // namespace
}  // namespace dw
