/*
 * Drives the making of output frames through the input page's widgets and checks what it leaves in
 * the output lists, the widgets and the sources. The tests add pictures, type a frame count with
 * SetFramesToMake, click through Execute and then read Output(), the window and the records of the
 * prompter. Answers for the position dialog have to be queued before Execute, because the click
 * runs the whole generation before it returns. The last test also runs the command line program on
 * the same pictures and compares the frames it saved with the window's.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QComboBox>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Cfilectl.h"
#include "core/ui/NumberField.h"
#include "core/ui/UpDown.h"
#include "edit/ui/FrameStrip.h"
#include "input/ui/InputPage.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/InputFiles.h"
#include "tests/support/ui/OutputFixtures.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

class Generation : public WindowTest {
 protected:
  void SetUp() override {
    // The catalog is put in place before Open, so that the window finds its texts there; the first
    // test compares an error text with them.
    PlaceShippedCatalog();
    Open();
  }
  void TearDown() override { EXPECT_TRUE(Close(Answer::Ok)); }

  InputPage& Page() const { return *Child<InputPage>(*window, "TabSheet1"); }
  OutputFrames& Output() const { return window->Output; }

  // Clears the field first, since typed keys go in at the cursor, then checks that the up-down
  // followed. The digits arrive one at a time, so 31 passes through 3. A failed ASSERT here leaves
  // only this helper, not the test that called it.
  void SetFramesToMake(int frames) {
    Child<NumberField>(Page(), "MkFrm")->clear();
    QTest::keyClicks(Child<NumberField>(Page(), "MkFrm"), QString::number(frames));
    ASSERT_EQ(Child<UpDown>(Page(), "udGetFrm")->value(), frames);
  }
  void Execute() { Child<QToolButton>(Page(), "abbExecute")->click(); }
};

// The limit is checked before anything changes: 60 + 31 frames are refused
// with the catalog's error text 9, 60 + 30 are made.
TEST_F(Generation, AGenerationPastNinetyFramesIsRefusedBeforeAnythingChanges) {
  AddTwoCoordinatePictures();
  AddOutputFrames(*window, 60);
  Output().ApplyToAll(Effect::kNone, 0, Dither::Burkes);
  // Taken after ApplyToAll, so that the comparison below shows only what the refused Execute would
  // have changed.
  const std::vector<Raster> before = Pictures(Output().Device());
  // Editing of the start area is left on, so that the refusal can be seen to keep it and the
  // successful run to end it.
  Child<QToolButton>(Page(), "abbCutS")->click();
  SetFramesToMake(31);

  Execute();
  ASSERT_EQ(prompter.statusErrors.size(), 1U);
  EXPECT_EQ(prompter.statusErrors[0].status, 9);
  EXPECT_EQ(prompter.statusErrors[0].text, window->Texts.ErrorTexts[9]);
  EXPECT_EQ(Pictures(Output().Device()), before);
  EXPECT_EQ(Output().History().Count(), 0);
  EXPECT_TRUE(Child<QToolButton>(Page(), "abbCutS")->isChecked());
  // The refusal comes ahead of the position question, although the list already holds frames.
  EXPECT_TRUE(prompter.insertQuestions.empty());

  SetFramesToMake(30);
  // 2 answers "after the current frame". The list is not empty, so this time the question does
  // come.
  prompter.insertPositionAnswers.push_back(2);
  Execute();
  EXPECT_EQ(Output().Count(), 90);
  EXPECT_FALSE(Child<QToolButton>(Page(), "abbCutS")->isChecked());
  EXPECT_FALSE(window->Areas.start.editing);
  EXPECT_FALSE(Child<QToolButton>(*window, "abbFLoad")->isEnabled());
}

// Into an empty list no position is asked; the strip shows the last frame
// made and the history is empty.
TEST_F(Generation, AnEmptyListTakesTheFramesWithoutAQuestion) {
  AddTwoCoordinatePictures();
  SetFramesToMake(5);
  Execute();
  EXPECT_TRUE(prompter.insertQuestions.empty());
  EXPECT_EQ(Output().Count(), 5);
  // The strip counts frames from 1 and the bitmap list from 0, so the fifth frame is 5 here and 4
  // in the next check.
  EXPECT_EQ(Child<QSlider>(*window, "tbOutPre")->value(), 5);
  EXPECT_EQ(Output().Device().BitmapListIndex(), 4);
  EXPECT_EQ(Output().History().Count(), 0);
  EXPECT_TRUE(Child<QToolButton>(*window, "abbFSave")->isEnabled());
  // A generated frame is held in two forms, with 24 bits a dot in Colour and 2 bits a dot in
  // Device.
  EXPECT_EQ(Output().Colour().BitmapListItem(0).Bits(), 24);
  EXPECT_EQ(Output().Device().BitmapListItem(0).Bits(), 2);
}

// The new frames go at the current frame or after it, as the dialog says;
// the frames around them stay.
TEST_F(Generation, TheFramesGoBeforeOrAfterTheCurrentFrame) {
  struct Case {
    const char* name;
    int answer;
    int first;  // index of the start frame made
  };
  for (const Case c : {Case{"after", 2, 3}, Case{"before", 1, 2}, Case{"closed", 0, 2}}) {
    SCOPED_TRACE(c.name);
    // Each round starts from empty lists; frames left from the round before would break the count
    // of 6.
    Child<QToolButton>(*window, "abbOutPreClr")->click();
    Child<QToolButton>(*window, "abbInClr")->click();
    AddTwoCoordinatePictures();
    AddOutputFrames(*window, 4);
    Child<QSlider>(*window, "tbOutPre")->setValue(3);
    const std::vector<Raster> before = Pictures(Output().Colour());
    SetFramesToMake(2);
    prompter.insertPositionAnswers.push_back(c.answer);
    Execute();
    ASSERT_EQ(prompter.insertQuestions.size(), 1U);
    EXPECT_EQ(prompter.insertQuestions.back().count, 2);
    prompter.insertQuestions.clear();
    ASSERT_EQ(Output().Count(), 6);
    // The last of the two new frames has the index first + 1 and the strip counts from 1, hence
    // first + 2: 5 for "after", 4 for the other two.
    EXPECT_EQ(Child<QSlider>(*window, "tbOutPre")->value(), c.first + 2);
    // The frame ahead of the new ones keeps its index, while the one that stood at first moves up
    // by two. For "after", old index 3 is found at 5.
    EXPECT_EQ(Output().Colour().BitmapListItem(c.first - 1), before[c.first - 1]);
    EXPECT_EQ(Output().Colour().BitmapListItem(c.first + 2), before[c.first]);
  }
}

// The frames read make other sources current; afterwards the source shown
// is the current one again, so deleting deletes what the user sees.
TEST_F(Generation, TheSourceShownStaysTheOneDeleted) {
  AddTwoCoordinatePictures();
  Child<QToolButton>(Page(), "abbCutS")->click();
  Child<QToolButton>(Page(), "abbCutS")->click();
  Child<QToolButton>(Page(), "abbInFrameNext")->click();
  Child<QToolButton>(Page(), "abbCutE")->click();
  Child<QToolButton>(Page(), "abbCutE")->click();
  Child<QToolButton>(Page(), "abbInFrameTop")->click();
  SetFramesToMake(2);
  Execute();
  Child<QToolButton>(*window, "abbDelPic")->click();
  // Only b.bmp is left, so the deletion took the source shown at frame 1 and not one that Execute
  // had read later.
  ASSERT_EQ(window->FrameControl.Sources().size(), 1U);
  EXPECT_EQ(window->FrameControl.Sources().front().fileName.filename(), "b.bmp");
}

// Typing the number of frames applies it at once; one frame leaves no end
// area to mark.
TEST_F(Generation, TheNumberOfFramesAppliesAsTyped) {
  AddTwoCoordinatePictures();
  EXPECT_TRUE(Child<QToolButton>(Page(), "abbCutE")->isEnabled());
  SetFramesToMake(1);
  EXPECT_FALSE(Child<QToolButton>(Page(), "abbCutE")->isEnabled());
  // The 1 typed on the way to 12 is the count that turned the button off; the 2 after it has to
  // turn it on again.
  SetFramesToMake(12);
  EXPECT_TRUE(Child<QToolButton>(Page(), "abbCutE")->isEnabled());
  Execute();
  EXPECT_EQ(Output().Count(), 12);
}

// The window and dotwright-cli make give the same frames for the same
// areas, method and dithering.
TEST_F(Generation, TheWindowAndTheCommandLineMakeTheSameFrames) {
  const fs::path a = WriteCoordinateBmp(programFolder_.Path(), "a.bmp", 600, 400);
  const fs::path b = WriteCoordinateBmp(programFolder_.Path(), "b.bmp", 600, 400);
  // One way of making frames, named for both sides: item is the index in cbCutK, method holds the
  // words that follow --method on the command line.
  struct Case {
    const char* name;
    int item;
    const char* method;
    int frames;
  };
  for (const Case c : {Case{"movement there and back", 1, "move --back", 9},
                       Case{"dissolve", 2, "dissolve", 6}, Case{"wipe down", 4, "wipe-down", 5},
                       Case{"wipe right there and back", 7, "wipe-right --back", 8}}) {
    SCOPED_TRACE(c.name);
    Child<QToolButton>(*window, "abbOutPreClr")->click();
    Child<QToolButton>(*window, "abbInClr")->click();
    AddInputs({a, b});
    Child<QToolButton>(Page(), "abbInFrameTop")->click();
    CropArea& start = window->Areas.start;
    CropArea& end = window->Areas.end;
    // Right and Bottom are left plus width and top plus height, while the command line takes width
    // and height: 10 + 203 = 213 and 20 + 55 = 75, then 300 + 101 = 401 and 150 + 27 = 177. Both
    // notations have to be changed together.
    start.Left = 10, start.Top = 20, start.Right = 213, start.Bottom = 75;
    end.Left = 300, end.Top = 150, end.Right = 401, end.Bottom = 177;
    start.frameNumber = 1;
    end.frameNumber = 2;
    Child<QComboBox>(Page(), "cbCutK")->setCurrentIndex(c.item);
    SetFramesToMake(c.frames);
    Execute();
    ASSERT_EQ(Output().Count(), c.frames);

    const fs::path out = programFolder_.Path() / "made.qma";
    const std::string command = std::string(DOTWRIGHT_CLI) + " make " + out.string() + " " +
                                a.string() + " " + b.string() + " --frames " +
                                std::to_string(c.frames) + " --method " + c.method +
                                " --start 10,20,203,55@1 --end 300,150,101,27@2 >/dev/null";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, so the exit code may be read only once WIFEXITED has
    // shown a normal exit.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    CustumFileControl control;
    control.SetFileName(out);
    TLead read;
    TLead scratch;
    ASSERT_EQ(control.LoadFrames(read, scratch), kDeviceFileOk);
    ASSERT_EQ(read.BitmapListCount(), c.frames);
    for (int i = 0; i < c.frames; ++i) {
      EXPECT_EQ(Dots(read.BitmapListItem(i)), Dots(Output().Device().BitmapListItem(i))) << i;
    }
  }
}

}  // namespace
}  // namespace dw
