/*
 * Drives the strip of output frames in an open window and checks that its slider, number entry and
 * buttons stay in step with the colour and device frame lists and the panes. The tests share one
 * pattern: fill the lists, set a position through a control or ShowFrame, then read the state
 * back. Slider positions and typed numbers count from 1 while list indices count from 0, so
 * position 2 goes with index 1. After AddOutputFrames the last frame is the one shown, and several
 * tests start from that. Playback is stepped by calling the tick handler directly, so no test has
 * to wait for the timer.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <vector>

#include "core/ReduceToDeviceLevels.h"
#include "core/ui/LeadView.h"
#include "core/ui/NumberField.h"
#include "edit/ui/EffectsPage.h"
#include "edit/ui/FrameStrip.h"
#include "edit/ui/TextPage.h"
#include "preview/ui/PanelPage.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/OutputFixtures.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

class Strip : public WindowTest {
 protected:
  void SetUp() override {
    PlaceShippedCatalog();
    Open();
  }
  // Closing is checked too: a window that does not close with the answer Ok fails the test that
  // used it.
  void TearDown() override { EXPECT_TRUE(Close(Answer::Ok)); }

  // Looked up on each call and dereferenced at once, so it needs the open window.
  FrameStrip& S() { return *Child<FrameStrip>(*window, "Panel11"); }
  int P() { return Child<QSlider>(S(), "tbOutPre")->value(); }
  // Frames put into the lists without the strip being told.
  void AddOutputFramesUnseen(int count) {
    // Output.Count() is read anew on each turn, so a frame's picture follows from the number of
    // frames before it: with 3 there, two more use 3 and 4. A count of 0 adds nothing.
    for (int i = 0; i < count; ++i) {
      const Raster colour = ColourFrame(window->Output.Count());
      window->Output.Insert(-1, colour, ReduceToDeviceLevels(colour, Dither::Burkes));
    }
  }
  // The colour list's current frame.
  const Raster& CurrentColour() { return window->Output.Colour().Bitmap(); }
};

TEST_F(Strip, ShowingAFrameMakesItCurrentInBothListsAndPanes) {
  AddOutputFrames(*window, 3);
  // The slider stands at 3 here. QSlider reports only real changes of value, so the position set
  // has to differ from the present one.
  Child<QSlider>(S(), "tbOutPre")->setValue(2);
  EXPECT_EQ(window->Output.Colour().BitmapListIndex(), 1);
  EXPECT_EQ(window->Output.Device().BitmapListIndex(), 1);
  EXPECT_EQ(Child<NumberField>(S(), "OutPreFrm")->text(), QStringLiteral("2"));
  const LeadView& source = *Child<LeadView>(*window, "LeadColor");
  ASSERT_TRUE(source.Lead().HasBitmap());
  // The pane holds the frame already scaled to its own width, not at the frame's size.
  EXPECT_EQ(source.Lead().Bitmap().Width(), source.width());
  // An animation frame is shown after compression: 24 bits, no palette.
  EXPECT_EQ(Child<LeadView>(*window, "LeadMono")->Lead().Bitmap().Bits(), 24);
  EXPECT_EQ(Child<LeadView>(*window, "LeadMono")->Lead().Bitmap().Width(),
            Child<LeadView>(*window, "LeadMono")->width());
}

// After an undo, a load or a generation the window shows a frame by number:
// the strip takes the new frame count first (the panel page's track bar too),
// then moves there, or shows the frame again where it already is.
TEST_F(Strip, ShowFrameFollowsTheCountThenShowsTheFrame) {
  // position is where the slider is put first, added the number of frames the strip is not told
  // of, shown the 1-based frame then asked for.
  struct Case {
    int position;
    int added;
    int shown;
  };
  AddOutputFrames(*window, 3);
  // The cases build on one another in the same lists. 2 to 2 shows the present frame again, 1 to 3
  // moves, 3 to 5 needs the two frames just added, and 5 to 1 goes back with all 5 still there.
  for (const Case c : {Case{2, 0, 2}, Case{1, 0, 3}, Case{3, 2, 5}, Case{5, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.position << " + " << c.added << " -> " << c.shown);
    Child<QSlider>(S(), "tbOutPre")->setValue(c.position);
    AddOutputFramesUnseen(c.added);
    // Another frame current and blank panes: only showing puts them back.
    window->Output.Select(c.shown == 1 ? 1 : 0);
    // Clearing the pane makes the HasBitmap check below mean something even where the slider does
    // not move.
    Child<LeadView>(*window, "LeadColor")->Lead().SetBitmap(Raster());
    // In the third case the slider still ends at 3 before this call. Moving to 5 before raising
    // the maximum would leave it at 3, since a QSlider holds its value within its range.
    S().ShowFrame(c.shown);
    EXPECT_EQ(Child<QSlider>(S(), "tbOutPre")->maximum(), window->Output.Count());
    EXPECT_EQ(Child<QSlider>(*window, "tbPanel")->maximum(), window->Output.Count());
    EXPECT_EQ(P(), c.shown);
    EXPECT_EQ(Child<NumberField>(S(), "OutPreFrm")->text(), QString::number(c.shown));
    EXPECT_EQ(window->Output.Colour().BitmapListIndex(), c.shown - 1);
    EXPECT_EQ(window->Output.Device().BitmapListIndex(), c.shown - 1);
    EXPECT_TRUE(Child<LeadView>(*window, "LeadColor")->Lead().HasBitmap());
  }
}

TEST_F(Strip, AStillPictureIsShownWithoutCompression) {
  AddOutputFrames(*window, 1);
  // With a single frame the pane keeps the 2 bits of a device frame; with three frames the first
  // test finds 24.
  EXPECT_EQ(Child<LeadView>(*window, "LeadMono")->Lead().Bitmap().Bits(), 2);
}

TEST_F(Strip, TicksFollowTheFrameCount) {
  AddOutputFrames(*window, 25);
  EXPECT_EQ(Child<QSlider>(S(), "tbOutPre")->maximum(), 25);
  EXPECT_EQ(Child<QSlider>(S(), "tbOutPre")->tickInterval(), 2);
  EXPECT_EQ(Child<QSlider>(*window, "tbPanel")->maximum(), 25);
}

TEST_F(Strip, DeletingShowsTheNextFrameOrTheNewLast) {
  AddOutputFrames(*window, 3);
  // Copies taken before any delete, so frames[2] still names the old third frame once the lists
  // have shrunk.
  const std::vector<Raster> frames = Pictures(window->Output.Colour());
  // Applying no effect records a snapshot and keeps the frames.
  window->Output.ApplyToAll(Effect::kNone, 0, Dither::Burkes);
  Child<QSlider>(S(), "tbOutPre")->setValue(2);
  // Deleting at position 2 of 3 keeps the position, and the old third frame moves up into it.
  Child<QToolButton>(S(), "abbOutPreDel")->click();
  // The delete is recorded over the effect's snapshot.
  EXPECT_EQ(window->Output.History().Count(), 2);
  ASSERT_EQ(window->Output.Colour().BitmapListCount(), 2);
  EXPECT_EQ(window->Output.Device().BitmapListCount(), 2);
  EXPECT_EQ(P(), 2);
  EXPECT_EQ(CurrentColour(), frames[2]);
  // Now position 2 is the last of two, so the position falls back to 1 and the old first frame
  // shows.
  Child<QToolButton>(S(), "abbOutPreDel")->click();
  EXPECT_EQ(P(), 1);
  EXPECT_EQ(Child<NumberField>(S(), "OutPreFrm")->text(), QStringLiteral("1"));
  EXPECT_EQ(CurrentColour(), frames[0]);
  // An effect other than 0 is chosen first; otherwise the check for index 0 after the last delete
  // would hold without any reset.
  Child<QComboBox>(*window, "cbEffect")->setCurrentIndex(3);
  // This removes the only frame left. The lists become empty, and with them the commands that need
  // a frame are switched off.
  Child<QToolButton>(S(), "abbOutPreDel")->click();
  EXPECT_FALSE(window->Output.Device().HasBitmap());
  EXPECT_EQ(Child<QComboBox>(*window, "cbEffect")->currentIndex(), 0);
  EXPECT_FALSE(Child<QToolButton>(*window, "abbFSave")->isEnabled());
  EXPECT_FALSE(Child<QToolButton>(S(), "abbOutPreDel")->isEnabled());
}

TEST_F(Strip, ClearingEmptiesBothListsAndThePanesAndIsRecorded) {
  AddOutputFrames(*window, 5);
  window->Output.ApplyToAll(Effect::kNone, 0, Dither::Burkes);
  Child<QComboBox>(*window, "cbEffect")->setCurrentIndex(2);
  Child<QToolButton>(S(), "abbOutPreClr")->click();
  EXPECT_FALSE(window->Output.Colour().HasBitmap());
  EXPECT_FALSE(window->Output.Device().HasBitmap());
  // One snapshot from applying no effect and one from clearing.
  EXPECT_EQ(window->Output.History().Count(), 2);
  // Empty lists leave the slider at 1 with a maximum of 1, the same as for a single frame; it does
  // not go down to 0.
  EXPECT_EQ(P(), 1);
  EXPECT_EQ(Child<QSlider>(S(), "tbOutPre")->maximum(), 1);
  EXPECT_EQ(Child<QComboBox>(*window, "cbEffect")->currentIndex(), 0);
  // The panes of the effects and text pages must be blank as well, not just the two main ones. The
  // object name in the message tells which pane failed.
  for (const LeadView* pane :
       {Child<LeadView>(*window, "LeadColor"), Child<LeadView>(*window, "LeadMono"),
        Child<LeadView>(*window, "LeadEfColor"), Child<LeadView>(*window, "LeadEfMono"),
        Child<LeadView>(*window, "LeadFont")}) {
    EXPECT_FALSE(pane->Lead().HasBitmap()) << pane->objectName().toStdString();
  }
  EXPECT_FALSE(Child<QToolButton>(*window, "abbFSave")->isEnabled());
  EXPECT_TRUE(Child<QToolButton>(*window, "abbFLoad")->isEnabled());
}

TEST_F(Strip, BackAndNextStopAtTheEnds) {
  AddOutputFrames(*window, 3);
  // The last frame already shows, so Next must leave the position at 3 instead of wrapping to 1.
  Child<QToolButton>(S(), "abbOutPreNext")->click();
  EXPECT_EQ(P(), 3);
  Child<QToolButton>(S(), "abbOutPreBack")->click();
  Child<QToolButton>(S(), "abbOutPreBack")->click();
  // The first two clicks go from 3 to 2 to 1; this third one must change nothing.
  Child<QToolButton>(S(), "abbOutPreBack")->click();
  EXPECT_EQ(P(), 1);
  Child<QToolButton>(S(), "abbOutPreNext")->click();
  EXPECT_EQ(P(), 2);
}

TEST_F(Strip, PlaybackRunsToTheEndAndStops) {
  AddOutputFrames(*window, 3);
  Child<QToolButton>(S(), "abbOutPrePlay")->click();
  EXPECT_TRUE(Child<QToolButton>(S(), "abbOutPrePlay")->isChecked());
  EXPECT_TRUE(Child<QTimer>(S(), "TimerOutPre")->isActive());
  EXPECT_EQ(Child<QTimer>(S(), "TimerOutPre")->interval(), 100);
  // Playing from the last frame starts at the first.
  EXPECT_EQ(P(), 1);
  // Editing commands wait while it plays.
  EXPECT_FALSE(Child<QToolButton>(*window, "abbFSave")->isEnabled());
  EXPECT_FALSE(Child<QToolButton>(S(), "abbOutPreDel")->isEnabled());
  // Two ticks take the position from 1 over 2 to 3, and reaching the last frame does not yet end
  // playback.
  S().OutPreOnTimer();
  S().OutPreOnTimer();
  EXPECT_EQ(P(), 3);
  // The tick that finds the last frame showing stops the timer and releases the play button
  // without moving, so three frames take three ticks.
  S().OutPreOnTimer();
  EXPECT_EQ(P(), 3);
  EXPECT_FALSE(Child<QTimer>(S(), "TimerOutPre")->isActive());
  EXPECT_FALSE(Child<QToolButton>(S(), "abbOutPrePlay")->isChecked());
  EXPECT_TRUE(Child<QToolButton>(*window, "abbFSave")->isEnabled());
}

TEST_F(Strip, RepeatRunsUntilStopAndPauseHolds) {
  AddOutputFrames(*window, 3);
  Child<QToolButton>(S(), "abbOutPreRep")->click();
  Child<QToolButton>(S(), "abbOutPrePlay")->click();
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    S().OutPreOnTimer();
    seen.push_back(P());
  }
  // Play has already gone from frame 3 to frame 1, so the first tick shows 2. The step from 3 to 1
  // is the repeat.
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2, 3}));
  // Pause stops only the timer. The play button stays down, which marks playback as held rather
  // than ended, and a second click starts the timer again.
  Child<QToolButton>(S(), "abbOutPrePause")->click();
  EXPECT_FALSE(Child<QTimer>(S(), "TimerOutPre")->isActive());
  EXPECT_TRUE(Child<QToolButton>(S(), "abbOutPrePlay")->isChecked());
  Child<QToolButton>(S(), "abbOutPrePause")->click();
  EXPECT_TRUE(Child<QTimer>(S(), "TimerOutPre")->isActive());
  // Stop releases both play and pause and leaves the position where it was, at 3, rather than
  // going back to the start.
  Child<QToolButton>(S(), "abbOutPreStop")->click();
  EXPECT_FALSE(Child<QTimer>(S(), "TimerOutPre")->isActive());
  EXPECT_FALSE(Child<QToolButton>(S(), "abbOutPrePlay")->isChecked());
  EXPECT_FALSE(Child<QToolButton>(S(), "abbOutPrePause")->isChecked());
  EXPECT_EQ(P(), 3);
  // Pause without playback stays up.
  Child<QToolButton>(S(), "abbOutPrePause")->click();
  EXPECT_FALSE(Child<QToolButton>(S(), "abbOutPrePause")->isChecked());
  EXPECT_FALSE(Child<QTimer>(S(), "TimerOutPre")->isActive());
}

TEST_F(Strip, OneFrameStopsOnTheFirstTickOrRepeatsIt) {
  AddOutputFrames(*window, 1);
  Child<QToolButton>(S(), "abbOutPrePlay")->click();
  S().OutPreOnTimer();
  EXPECT_FALSE(Child<QTimer>(S(), "TimerOutPre")->isActive());
  // With repeat on, the same single tick keeps the timer running, and the wrap leads from frame 1
  // back to frame 1.
  Child<QToolButton>(S(), "abbOutPreRep")->click();
  Child<QToolButton>(S(), "abbOutPrePlay")->click();
  S().OutPreOnTimer();
  EXPECT_TRUE(Child<QTimer>(S(), "TimerOutPre")->isActive());
  EXPECT_EQ(P(), 1);
  // Ends the endless playback before TearDown closes the window.
  Child<QToolButton>(S(), "abbOutPreStop")->click();
}

TEST_F(Strip, TypedFrameNumbersAreClampedAndShown) {
  AddOutputFrames(*window, 12);
  NumberField& field = *Child<NumberField>(S(), "OutPreFrm");
  field.setFocus();
  // Typing then replaces the old number. Without the selection the digits would join the 12
  // already in the field.
  field.selectAll();
  // The keys arrive one at a time: the first 9 is a valid frame of the 12, and the second makes
  // 99, which is cut to 12.
  QTest::keyClicks(&field, QStringLiteral("99"));
  EXPECT_EQ(field.text(), QStringLiteral("12"));
  EXPECT_EQ(P(), 12);
  field.selectAll();
  // The frame shows as soon as the digit is typed, with no Enter: 4 selects list index 3.
  QTest::keyClicks(&field, QStringLiteral("4"));
  EXPECT_EQ(P(), 4);
  EXPECT_EQ(window->Output.Colour().BitmapListIndex(), 3);
  field.selectAll();
  // Below the range the entry is raised to 1, in the field as well as on the slider.
  QTest::keyClicks(&field, QStringLiteral("0"));
  EXPECT_EQ(field.text(), QStringLiteral("1"));
  EXPECT_EQ(P(), 1);
}

}  // namespace
}  // namespace dw
