#include <gtest/gtest.h>

#include <QTest>
#include <vector>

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
  void TearDown() override { EXPECT_TRUE(Close(Answer::Ok)); }

  FrameStrip& S() { return *window->Panel11; }
  int P() { return S().tbOutPre->value(); }
  // The colour list's current frame.
  const Raster& CurrentColour() { return window->Output.Colour().Bitmap(); }
};

TEST_F(Strip, ShowingAFrameMakesItCurrentInBothListsAndPanes) {
  AddOutputFrames(*window, 3);
  S().tbOutPre->setValue(2);
  EXPECT_EQ(window->Output.Colour().BitmapListIndex(), 1);
  EXPECT_EQ(window->Output.Device().BitmapListIndex(), 1);
  EXPECT_EQ(S().OutPreFrm->text(), QStringLiteral("2"));
  const LeadView& source = *window->LeadColor;
  ASSERT_TRUE(source.Lead().HasBitmap());
  EXPECT_EQ(source.Lead().Bitmap().Width(), source.width());
  // An animation frame is shown after compression: 24 bits, no palette.
  EXPECT_EQ(window->LeadMono->Lead().Bitmap().Bits(), 24);
  EXPECT_EQ(window->LeadMono->Lead().Bitmap().Width(), window->LeadMono->width());
}

TEST_F(Strip, AStillPictureIsShownWithoutCompression) {
  AddOutputFrames(*window, 1);
  EXPECT_EQ(window->LeadMono->Lead().Bitmap().Bits(), 2);
}

TEST_F(Strip, TicksFollowTheFrameCount) {
  AddOutputFrames(*window, 25);
  EXPECT_EQ(S().tbOutPre->maximum(), 25);
  EXPECT_EQ(S().tbOutPre->tickInterval(), 2);
  EXPECT_EQ(window->TabSheet4->tbPanel->maximum(), 25);
}

TEST_F(Strip, DeletingShowsTheNextFrameOrTheNewLast) {
  AddOutputFrames(*window, 3);
  const std::vector<Raster> frames = Pictures(window->Output.Colour());
  // Applying no effect records a snapshot and keeps the frames.
  window->Output.ApplyToAll(Effect::kNone, 0, Dither::Burkes);
  S().tbOutPre->setValue(2);
  S().abbOutPreDel->click();
  // The delete is recorded over the effect's snapshot.
  EXPECT_EQ(window->Output.History().Count(), 2);
  ASSERT_EQ(window->Output.Colour().BitmapListCount(), 2);
  EXPECT_EQ(window->Output.Device().BitmapListCount(), 2);
  EXPECT_EQ(P(), 2);
  EXPECT_EQ(CurrentColour(), frames[2]);
  S().abbOutPreDel->click();
  EXPECT_EQ(P(), 1);
  EXPECT_EQ(S().OutPreFrm->text(), QStringLiteral("1"));
  EXPECT_EQ(CurrentColour(), frames[0]);
  window->TabSheet2->cbEffect->setCurrentIndex(3);
  S().abbOutPreDel->click();
  EXPECT_FALSE(window->Output.Device().HasBitmap());
  EXPECT_EQ(window->TabSheet2->cbEffect->currentIndex(), 0);
  EXPECT_FALSE(window->abbFSave->isEnabled());
  EXPECT_FALSE(S().abbOutPreDel->isEnabled());
}

TEST_F(Strip, ClearingEmptiesBothListsAndThePanesAndIsRecorded) {
  AddOutputFrames(*window, 5);
  window->Output.ApplyToAll(Effect::kNone, 0, Dither::Burkes);
  window->TabSheet2->cbEffect->setCurrentIndex(2);
  S().abbOutPreClr->click();
  EXPECT_FALSE(window->Output.Colour().HasBitmap());
  EXPECT_FALSE(window->Output.Device().HasBitmap());
  EXPECT_EQ(window->Output.History().Count(), 2);
  EXPECT_EQ(P(), 1);
  EXPECT_EQ(S().tbOutPre->maximum(), 1);
  EXPECT_EQ(window->TabSheet2->cbEffect->currentIndex(), 0);
  for (const LeadView* pane : {window->LeadColor, window->LeadMono, window->TabSheet2->LeadEfColor,
                               window->TabSheet2->LeadEfMono, window->TabSheet3->LeadFont}) {
    EXPECT_FALSE(pane->Lead().HasBitmap()) << pane->objectName().toStdString();
  }
  EXPECT_FALSE(window->abbFSave->isEnabled());
  EXPECT_TRUE(window->abbFLoad->isEnabled());
}

TEST_F(Strip, BackAndNextStopAtTheEnds) {
  AddOutputFrames(*window, 3);
  S().abbOutPreNext->click();
  EXPECT_EQ(P(), 3);
  S().abbOutPreBack->click();
  S().abbOutPreBack->click();
  S().abbOutPreBack->click();
  EXPECT_EQ(P(), 1);
  S().abbOutPreNext->click();
  EXPECT_EQ(P(), 2);
}

TEST_F(Strip, PlaybackRunsToTheEndAndStops) {
  AddOutputFrames(*window, 3);
  S().abbOutPrePlay->click();
  EXPECT_TRUE(S().abbOutPrePlay->isChecked());
  EXPECT_TRUE(S().TimerOutPre->isActive());
  EXPECT_EQ(S().TimerOutPre->interval(), 100);
  // Playing from the last frame starts at the first.
  EXPECT_EQ(P(), 1);
  // Editing commands wait while it plays.
  EXPECT_FALSE(window->abbFSave->isEnabled());
  EXPECT_FALSE(S().abbOutPreDel->isEnabled());
  S().OutPreOnTimer();
  S().OutPreOnTimer();
  EXPECT_EQ(P(), 3);
  S().OutPreOnTimer();
  EXPECT_EQ(P(), 3);
  EXPECT_FALSE(S().TimerOutPre->isActive());
  EXPECT_FALSE(S().abbOutPrePlay->isChecked());
  EXPECT_TRUE(window->abbFSave->isEnabled());
}

TEST_F(Strip, RepeatRunsUntilStopAndPauseHolds) {
  AddOutputFrames(*window, 3);
  S().abbOutPreRep->click();
  S().abbOutPrePlay->click();
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    S().OutPreOnTimer();
    seen.push_back(P());
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2, 3}));
  S().abbOutPrePause->click();
  EXPECT_FALSE(S().TimerOutPre->isActive());
  EXPECT_TRUE(S().abbOutPrePlay->isChecked());
  S().abbOutPrePause->click();
  EXPECT_TRUE(S().TimerOutPre->isActive());
  S().abbOutPreStop->click();
  EXPECT_FALSE(S().TimerOutPre->isActive());
  EXPECT_FALSE(S().abbOutPrePlay->isChecked());
  EXPECT_FALSE(S().abbOutPrePause->isChecked());
  EXPECT_EQ(P(), 3);
  // Pause without playback stays up.
  S().abbOutPrePause->click();
  EXPECT_FALSE(S().abbOutPrePause->isChecked());
  EXPECT_FALSE(S().TimerOutPre->isActive());
}

TEST_F(Strip, OneFrameStopsOnTheFirstTickOrRepeatsIt) {
  AddOutputFrames(*window, 1);
  S().abbOutPrePlay->click();
  S().OutPreOnTimer();
  EXPECT_FALSE(S().TimerOutPre->isActive());
  S().abbOutPreRep->click();
  S().abbOutPrePlay->click();
  S().OutPreOnTimer();
  EXPECT_TRUE(S().TimerOutPre->isActive());
  EXPECT_EQ(P(), 1);
  S().abbOutPreStop->click();
}

TEST_F(Strip, TypedFrameNumbersAreClampedAndShown) {
  AddOutputFrames(*window, 12);
  NumberField& field = *S().OutPreFrm;
  field.setFocus();
  field.selectAll();
  QTest::keyClicks(&field, QStringLiteral("99"));
  EXPECT_EQ(field.text(), QStringLiteral("12"));
  EXPECT_EQ(P(), 12);
  field.selectAll();
  QTest::keyClicks(&field, QStringLiteral("4"));
  EXPECT_EQ(P(), 4);
  EXPECT_EQ(window->Output.Colour().BitmapListIndex(), 3);
  field.selectAll();
  QTest::keyClicks(&field, QStringLiteral("0"));
  EXPECT_EQ(field.text(), QStringLiteral("1"));
  EXPECT_EQ(P(), 1);
}

}  // namespace
}  // namespace dw
