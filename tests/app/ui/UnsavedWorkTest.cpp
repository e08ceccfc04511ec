/*
 * Drives the main window through its buttons and checks that edits to the output frames can be
 * undone, that the status label tells which file the frames belong to and whether they changed
 * since, and that closing asks the question that fits. Dialog answers are queued in prompter
 * before the click that consumes them, and the questions it recorded are read afterwards. Controls
 * are found by object name, so the strings here must match the names the window gives them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <functional>
#include <optional>
#include <string>

#include "core/ui/LeadView.h"
#include "edit/ui/EffectsPage.h"
#include "edit/ui/FrameStrip.h"
#include "edit/ui/TextPage.h"
#include "preview/ui/PanelPage.h"
#include "shell/Getmes.h"
#include "shell/ui/FileDialogs.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/OutputFixtures.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

// No click loses the frames: Delete and Clear are undone, leaving with
// unsaved frames asks whether to save them, and the status bar tells whether
// they are saved.
class UnsavedWork : public WindowTest {
 protected:
  // The catalog is placed before the window opens. UnsavedMark reads its caption from the catalog
  // file too, so the expected text is not hard-coded.
  void SetUp() override {
    PlaceShippedCatalog();
    Open();
  }
  // Tests that leave the window by themselves end with it hidden, and only one still visible is
  // closed here.
  void TearDown() override {
    if (window->isVisible()) {
      EXPECT_TRUE(Close(Answer::Ok));
    }
  }

  // Only builds the path and creates nothing, which is why a save below "no folder" can be used as
  // one that fails.
  std::filesystem::path File(const char* name) const { return files_.Path() / name; }
  // The answer must be queued first, because click() runs the handler before it returns. A load
  // beside frames already present also takes an insert position, which the caller queues before
  // calling this.
  void Load(const std::filesystem::path& file) {
    prompter.openFileAnswers.push_back(file);
    Child<QToolButton>(*window, "abbFLoad")->click();
  }
  void Save(const std::filesystem::path& file) {
    prompter.saveFileAnswers.push_back(file);
    Child<QToolButton>(*window, "abbFSave")->click();
  }
  // Looked up at each call, so the reference belongs to the current window even after a test opens
  // another one.
  FrameStrip& Strip() const { return *Child<FrameStrip>(*window, "Panel11"); }
  // One-based: position 1 on the slider goes with index 0 in the bitmap list.
  int Shown() const { return Child<QSlider>(Strip(), "tbOutPre")->value(); }
  // Two buttons undo, and they must agree. A difference fails the test here, whichever check
  // asked, and the state of the first button is returned.
  bool UndoEnabled() const {
    const bool effects = Child<QToolButton>(*window, "abbUndo")->isEnabled();
    EXPECT_EQ(Child<QToolButton>(*window, "abbUndo2")->isEnabled(), effects);
    return effects;
  }
  std::string StatusFile() const {
    return Child<QLabel>(*window, "StatusFile")->text().toStdString();
  }
  std::string UnsavedMark() const { return MessageCatalog::Load(CatalogFile()).Caption("Unsaved"); }

  test::TempDir files_;
};

// Frames as a user brings them: a device file written by the file writer,
// opened with the open button.
TEST_F(UnsavedWork, DeleteAndClearAreUndoneAndSaveTheSameBytes) {
  struct Case {
    const char* name;
    // The slider position set before the step, which the undo must bring back.
    int shown;
    // How many undo clicks take the step back: deleting three frames needs three, while clearing
    // all five needs one.
    int steps;
    std::function<void(FrameStrip&)> step;
  };
  const auto del = [](FrameStrip& s) { Child<QToolButton>(s, "abbOutPreDel")->click(); };
  const Case cases[] = {
      {"delete the first", 1, 1, del},
      {"delete the third", 3, 1, del},
      {"delete the last", 5, 1, del},
      {"delete three", 2, 3,
       [&](FrameStrip& s) {
         for (int i = 0; i < 3; ++i) del(s);
       }},
      {"clear", 4, 1, [](FrameStrip& s) { Child<QToolButton>(s, "abbOutPreClr")->click(); }},
  };
  WriteDeviceFile(File("five.qma"), {0, 1, 2, 3, 4}, 45);
  Load(File("five.qma"));
  // The reference is a save of the loaded frames, not the file just loaded, so both sides of the
  // later comparison come out of the same save path.
  Save(File("before.qma"));
  const std::string before = ReadBytes(File("before.qma"));
  // An empty reference would prove nothing if a later save came out empty as well, so the test
  // stops here.
  ASSERT_FALSE(before.empty());
  // The load records the application of the effect it ends with.
  const int loadSnapshots = window->Output.History().Count();
  // The cases share one window, so each starts from what the undo of the one before it left
  // behind. A case that restores too little also upsets those after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Child<QSlider>(Strip(), "tbOutPre")->setValue(c.shown);
    c.step(Strip());
    EXPECT_TRUE(UndoEnabled());
    for (int i = 0; i < c.steps; ++i) Child<QToolButton>(*window, "abbUndo")->click();
    // Being back at the count after the load shows that the clicks took away as many snapshots as
    // the step recorded, with none left over.
    EXPECT_EQ(window->Output.History().Count(), loadSnapshots);
    EXPECT_EQ(window->Output.Count(), 5);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Child<QSlider>(Strip(), "tbOutPre")->maximum(), 5);
    EXPECT_EQ(Child<QSlider>(*window, "tbPanel")->maximum(), 5);
    // The list index is zero-based, so with the third frame shown this is 2.
    EXPECT_EQ(window->Output.Device().BitmapListIndex(), c.shown - 1);
    EXPECT_TRUE(Child<QToolButton>(*window, "abbFSave")->isEnabled());
    EXPECT_TRUE(Child<QToolButton>(Strip(), "abbOutPreClr")->isEnabled());
    ASSERT_TRUE(Child<LeadView>(*window, "LeadColor")->Lead().HasBitmap());
    // Overwrites the file of the previous case. Comparing bytes covers the order and content of
    // the frames as far as the format stores them.
    Save(File("after.qma"));
    EXPECT_EQ(ReadBytes(File("after.qma")), before);
  }
  EXPECT_TRUE(prompter.statusErrors.empty());
}

TEST_F(UnsavedWork, UndoIsEnabledOnlyWhileThereIsSomethingToUndo) {
  EXPECT_FALSE(UndoEnabled());
  AddOutputFrames(*window, 3);
  // Frames put in by the helper are no undo step, so the delete below is the first thing to take
  // back.
  EXPECT_FALSE(UndoEnabled());
  Child<QToolButton>(Strip(), "abbOutPreDel")->click();
  EXPECT_TRUE(UndoEnabled());
  // The second undo button is used here and the first one further down, so both are seen to work.
  Child<QToolButton>(*window, "abbUndo2")->click();
  EXPECT_EQ(window->Output.Count(), 3);
  EXPECT_FALSE(UndoEnabled());

  Child<QToolButton>(*window, "abbDesideEfA")->click();
  EXPECT_TRUE(UndoEnabled());
  // A load empties the history, and even a cancelled one ends by applying
  // the effect, which it records.
  prompter.openFileAnswers.push_back(std::nullopt);
  Child<QToolButton>(*window, "abbFLoad")->click();
  // The snapshot from the effect button is gone and the one recorded at the end of the load is
  // there, so a single undo empties the history again.
  EXPECT_EQ(window->Output.History().Count(), 1);
  EXPECT_TRUE(UndoEnabled());
  Child<QToolButton>(*window, "abbUndo")->click();
  EXPECT_FALSE(UndoEnabled());
}

TEST_F(UnsavedWork, TheStatusBarNamesTheFileAndMarksUnsavedFrames) {
  // Kept to show at the end that the file name and the mark go to the status label and leave the
  // window title alone.
  const std::string title = window->windowTitle().toStdString();
  const std::string mark = UnsavedMark();
  ASSERT_FALSE(mark.empty());
  EXPECT_EQ(StatusFile(), "");
  WriteDeviceFile(File("three.qma"), {0, 1, 2});
  Load(File("three.qma"));
  EXPECT_EQ(StatusFile(), "three.qma");
  EXPECT_EQ(Child<QLabel>(*window, "StatusFile")->toolTip().toStdString(),
            File("three.qma").string());
  // Deleting a frame makes the label the mark, one blank and the unchanged file name.
  Child<QToolButton>(Strip(), "abbOutPreDel")->click();
  EXPECT_EQ(StatusFile(), mark + " three.qma");
  Save(File("two.qma"));
  EXPECT_EQ(StatusFile(), "two.qma");
  // Undoing after a save counts as a change too: the window holds three frames again while two.qma
  // holds two.
  Child<QToolButton>(*window, "abbUndo")->click();
  EXPECT_EQ(StatusFile(), mark + " two.qma");
  // A save that fails leaves the frames unsaved and the name as it was.
  Save(File("no folder") / "x.qma");
  EXPECT_EQ(prompter.statusErrors.size(), 1U);
  EXPECT_EQ(StatusFile(), mark + " two.qma");
  EXPECT_EQ(window->windowTitle().toStdString(), title);
}

TEST_F(UnsavedWork, FramesLoadedBesideUnsavedOnesStayUnsaved) {
  const std::string mark = UnsavedMark();
  WriteDeviceFile(File("one.qml"), {5});
  WriteDeviceFile(File("two.qma"), {1, 2});
  // The window has no frames yet, so no insert position is queued for this load.
  Load(File("one.qml"));
  prompter.insertPositionAnswers.push_back(2);
  Load(File("two.qma"));
  // Both parts are in files.
  EXPECT_EQ(StatusFile(), "two.qma");
  // Moving this slider is enough to make the frames unsaved, without adding or deleting one.
  Child<QSlider>(*window, "tbRed")->setValue(1);
  EXPECT_EQ(StatusFile(), mark + " two.qma");
  prompter.insertPositionAnswers.push_back(2);
  // The name follows the latest load, but the mark stays, because the change made before it is
  // still in no file.
  Load(File("one.qml"));
  EXPECT_EQ(StatusFile(), mark + " one.qml");
  // A load that fails changes neither the name nor the mark.
  Load(File("missing.qma"));
  EXPECT_EQ(prompter.statusErrors.size(), 1U);
  EXPECT_EQ(StatusFile(), mark + " one.qml");
}

// How the exit question with unsaved frames is answered, and whether the
// window closes.
struct ExitCase {
  const char* name;
  // The answer to the question about unsaved frames, not to the plain exit question.
  EndAnswer answer;
  // The save dialog's answer, when it opens; the file is under the test's
  // folder.
  std::optional<std::string> saveAs;
  bool closes;
  // Whether kept.qma exists afterwards. It differs from closes for a discard, which closes without
  // a file.
  bool saved;
};

TEST_F(UnsavedWork, LeavingWithUnsavedFramesAsksToSaveThem) {
  const ExitCase cases[] = {
      {"save", EndAnswer::Save, "kept.qma", true, true},
      {"save, dialog cancelled", EndAnswer::Save, std::nullopt, false, false},
      {"save, writing fails", EndAnswer::Save, "no folder/kept.qma", false, false},
      {"discard", EndAnswer::Discard, std::nullopt, true, false},
      {"cancel", EndAnswer::Cancel, std::nullopt, false, false},
  };
  for (const ExitCase& c : cases) {
    // The exit button and the window's own close must behave alike, so the five cases make ten
    // runs.
    for (const bool exitButton : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << (exitButton ? ", exit button" : ", close box"));
      // Files of an earlier run would falsify the checks: the kept.qma of the first case would
      // make a cancelled dialog look like a save.
      std::filesystem::remove(File("kept.qma"));
      std::filesystem::remove(SettingsFile());
      prompter.statusErrors.clear();
      Open();
      AddOutputFrames(*window, 3);
      prompter.saveBeforeEndAnswers.push_back(c.answer);
      // Only the save answer opens the file dialog. An answer queued for the others would stay
      // behind for a later run.
      if (c.answer == EndAnswer::Save) {
        prompter.saveFileAnswers.push_back(c.saveAs ? std::optional(File(c.saveAs->c_str()))
                                                    : std::nullopt);
      }
      if (exitButton) {
        Child<QToolButton>(*window, "abbEnd")->click();
      } else {
        window->close();
      }
      EXPECT_EQ(!window->isVisible(), c.closes);
      // The question about saving replaces the plain exit question and is not asked on top of it.
      EXPECT_TRUE(prompter.endQuestions.empty());
      ASSERT_EQ(prompter.saveBeforeEndQuestions.size(), 1U);
      const auto& asked = prompter.saveBeforeEndQuestions.back();
      EXPECT_EQ(asked.caption, window->Texts.EndConfirmCaption);
      EXPECT_EQ(asked.texts.Text, window->Texts.SaveBeforeEnd.Text);
      EXPECT_FALSE(asked.texts.Save.empty());
      EXPECT_FALSE(asked.texts.Discard.empty());
      EXPECT_FALSE(asked.texts.Cancel.empty());
      // The save dialog is the save button's.
      if (c.answer == EndAnswer::Save) {
        ASSERT_EQ(prompter.saveFileQuestions.size(), 1U);
        const FileDialogRequest& request = prompter.saveFileQuestions.back().request;
        EXPECT_EQ(request.Filter, window->Texts.FileTexts[2] + "(*.qma)|*.qma");
        EXPECT_EQ(request.DefaultExtension, "qma");
        // No folder was used yet, and the data folder is never a start.
        EXPECT_EQ(request.Folder, ToPath(QDir::homePath()));
      }
      EXPECT_EQ(std::filesystem::exists(File("kept.qma")), c.saved);
      // The settings are written exactly when the window closes, so a refused or failed exit
      // leaves no settings file.
      EXPECT_EQ(std::filesystem::exists(SettingsFile()), c.closes);
      // Only a chosen file that could not be written is an error: "no folder/kept.qma" gives 1,
      // while a cancelled dialog has no file and gives 0.
      EXPECT_EQ(prompter.statusErrors.size(), c.saveAs && !c.saved ? 1U : 0U);
      if (c.saved) {
        // The closed window is hidden but not destroyed, so its frames can still be written
        // directly for comparison.
        ASSERT_EQ(window->Output.Save(File("expected.qma")), kDeviceFileOk);
        EXPECT_EQ(ReadBytes(File("kept.qma")), ReadBytes(File("expected.qma")));
      }
      if (window->isVisible()) {
        EXPECT_TRUE(Close(Answer::Ok));
      }
      // Emptied after the closing above, so that whatever it asked is not counted in the next run,
      // which expects exactly one question.
      prompter.saveBeforeEndQuestions.clear();
      prompter.saveFileQuestions.clear();
    }
  }
}

TEST_F(UnsavedWork, LeavingWithoutChangesAsksTheExitQuestion) {
  WriteDeviceFile(File("three.qma"), {0, 1, 2});
  Load(File("three.qma"));
  // Cancel has to come first, since it keeps the window open for the second click.
  for (const Answer answer : {Answer::Cancel, Answer::Ok}) {
    prompter.endAnswers.push_back(answer);
    Child<QToolButton>(*window, "abbEnd")->click();
    EXPECT_EQ(window->isVisible(), answer == Answer::Cancel);
  }
  EXPECT_EQ(prompter.endQuestions.size(), 2U);
  EXPECT_TRUE(prompter.saveBeforeEndQuestions.empty());
}

// Clearing can be undone, yet with no frames left it does not count as unsaved work: the label is
// empty and the plain exit question is asked.
TEST_F(UnsavedWork, ClearedFramesLeaveNothingToSave) {
  AddOutputFrames(*window, 2);
  Child<QToolButton>(Strip(), "abbOutPreClr")->click();
  EXPECT_EQ(StatusFile(), "");
  prompter.endAnswers.push_back(Answer::Ok);
  Child<QToolButton>(*window, "abbEnd")->click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(prompter.saveBeforeEndQuestions.empty());
}

}  // namespace
}  // namespace dw
