#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <string>
#include <vector>

#include "core/ReduceToDeviceLevels.h"
#include "core/ui/LeadView.h"
#include "core/ui/NumberField.h"
#include "core/ui/UpDown.h"
#include "edit/ui/EffectsPage.h"
#include "edit/ui/FrameStrip.h"
#include "input/ui/InputPage.h"
#include "preview/ui/PanelPage.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/InputFiles.h"
#include "tests/support/ui/OutputFixtures.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

// Every control the control groups enable and disable.
std::vector<std::string> GroupedControls() {
  std::vector<std::string> names;
  for (int group = 0; group < ControlGroups::kGroupCount; ++group) {
    for (const std::string_view name : GroupControls(group)) names.emplace_back(name);
  }
  return names;
}

class WindowState : public WindowTest {
 protected:
  void SetUp() override {
    PlaceShippedCatalog();
    Open();
  }
  void TearDown() override { EXPECT_TRUE(Close(Answer::Ok)); }

  // Puts `count` one-frame pictures into the input store.
  void AddInputPictures(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string name = "in" + std::to_string(i) + ".bmp";
      ASSERT_EQ(window->FrameControl.InsertAfter(
                    WriteGreyBmp(programFolder_.Path(), name.c_str(), 4, 4, 9), 100),
                0);
    }
  }

  bool Enabled(const std::string& name) const { return Widget(name.c_str())->isEnabled(); }

  // The names among `names` that are enabled.
  std::vector<std::string> EnabledOf(const std::vector<std::string>& names) const {
    std::vector<std::string> enabled;
    for (const std::string& name : names) {
      if (Enabled(name)) enabled.push_back(name);
    }
    return enabled;
  }
};

TEST_F(WindowState, StartsWithOnlyLoadingEnabled) {
  EXPECT_EQ(EnabledOf(GroupedControls()), (std::vector<std::string>{"abbInPic", "abbFLoad"}));
  // The first effect has no strength.
  EXPECT_EQ(Child<QComboBox>(*window, "cbEffect")->currentIndex(), 0);
  EXPECT_TRUE(Child<QSlider>(*window, "tbEffect")->isHidden());
}

TEST_F(WindowState, ReadsTheSituationFromTheWindow) {
  TForm1& form = *window;
  AddInputPictures(1);
  form.SetControlState(kStateInputFrames);
  EXPECT_TRUE(Enabled("abbDelPic"));
  EXPECT_TRUE(Enabled("abbCutS"));
  EXPECT_TRUE(Enabled("abbExecute"));
  EXPECT_FALSE(Enabled("abbInFrameNext"));

  // 89 output frames leave loading possible, 90 do not.
  const Raster frame(4, 4, 24);
  for (int i = 0; i < 89; ++i) form.Output.Insert(-1, frame, frame);
  form.SetControlState(kStateOutputFrames);
  EXPECT_TRUE(Enabled("abbFLoad"));
  EXPECT_TRUE(Enabled("abbFSave"));
  EXPECT_TRUE(Enabled("abbOutPrePlay"));
  form.Output.Insert(-1, frame, frame);
  form.SetControlState(kStateOutputFrames);
  EXPECT_FALSE(Enabled("abbFLoad"));

  // Output playback stops loading, saving, the areas and generating.
  Child<QToolButton>(form, "abbOutPrePlay")->setChecked(true);
  form.SetControlState(kStateOutputPlayback);
  for (const char* name : {"abbFSave", "abbCutS", "abbCutE", "abbExecute", "abbOutPreDel"}) {
    EXPECT_FALSE(Enabled(name)) << name;
  }
  EXPECT_TRUE(Enabled("abbOutPrePause"));

  // An effect with a strength shows its slider.
  Child<QComboBox>(form, "cbEffect")->setCurrentIndex(1);
  form.SetControlState(kStateEffectSlider);
  EXPECT_FALSE(Child<QSlider>(form, "tbEffect")->isHidden());
}

TEST_F(WindowState, OneFrameToMakeReleasesTheEndAreaButtonAndCommitsTheArea) {
  TForm1& form = *window;
  AddTwoCoordinatePictures();
  QToolButton& end = *Child<QToolButton>(form, "abbCutE");
  ASSERT_TRUE(end.isEnabled());
  end.click();
  ASSERT_TRUE(form.Areas.end.editing);
  Child<UpDown>(form, "udGetFrm")->setValue(1);
  form.SetControlState(kStateFramesToMake);
  EXPECT_FALSE(end.isChecked());
  EXPECT_FALSE(end.isEnabled());
  // The release action ran: the area is committed with the picture it is on.
  EXPECT_FALSE(form.Areas.end.editing);
  EXPECT_EQ(form.Areas.end.pictureWidth, 600);
  EXPECT_TRUE(Child<QToolButton>(form, "abbCutS")->isEnabled());
}

// Typing in 取込みフレーム数 (MkFrm), with two input frames so that both area
// buttons are enabled before.
TEST_F(WindowState, TypingTheFrameCountAppliesItsControlState) {
  TForm1& form = *window;
  AddTwoCoordinatePictures();
  NumberField& field = *Child<NumberField>(form, "MkFrm");
  QToolButton& end = *Child<QToolButton>(form, "abbCutE");
  ASSERT_TRUE(end.isEnabled());
  field.setFocus();
  field.selectAll();
  QTest::keyClicks(&field, "1");
  ASSERT_EQ(field.text(), "1");
  EXPECT_EQ(Child<UpDown>(form, "udGetFrm")->value(), 1);
  EXPECT_FALSE(end.isEnabled());
  EXPECT_TRUE(Child<QToolButton>(form, "abbCutS")->isEnabled());
  QTest::keyClicks(&field, "2");
  EXPECT_TRUE(end.isEnabled());

  // The up-down's arrows change the count as typing does.
  Child<UpDown>(form, "udGetFrm")->setValue(1);
  EXPECT_FALSE(end.isEnabled());
  Child<UpDown>(form, "udGetFrm")->setValue(2);
  EXPECT_TRUE(end.isEnabled());
}

// Output playback disables the area buttons; the area being edited is still
// committed when the program releases its button (the strip showing a frame
// ends area editing).
TEST_F(WindowState, AnAreaButtonDisabledByPlaybackIsStillReleased) {
  TForm1& form = *window;
  AddTwoCoordinatePictures();
  AddOutputFrames(form, 3);
  // Playing from the first frame shows no frame before the first tick.
  Child<QSlider>(form, "tbOutPre")->setValue(1);
  QToolButton& start = *Child<QToolButton>(form, "abbCutS");
  start.click();
  ASSERT_TRUE(form.Areas.start.editing);
  Child<QToolButton>(form, "abbOutPrePlay")->click();
  ASSERT_FALSE(start.isEnabled());
  ASSERT_TRUE(start.isChecked());
  // The playback's next frame.
  Child<FrameStrip>(form, "Panel11")->OutPreOnTimer();
  EXPECT_FALSE(start.isChecked());
  EXPECT_FALSE(form.Areas.start.editing);
  EXPECT_EQ(form.Areas.start.pictureWidth, 600);
  EXPECT_TRUE(Child<LeadView>(form, "LeadIn")->Outlines().empty());
  Child<QToolButton>(form, "abbOutPreStop")->click();
  EXPECT_TRUE(start.isEnabled());
}

TEST_F(WindowState, LeavingTheInputPageDisablesTheInputCommands) {
  TForm1& form = *window;
  AddInputPictures(3);
  form.SetControlState(kStateInputFrames);
  for (const int page : {1, 2, 3}) {
    Child<QTabWidget>(form, "pc")->setCurrentIndex(page);
    EXPECT_EQ(EnabledOf({"abbInPic", "abbDelPic", "abbInClr"}), std::vector<std::string>{})
        << "page " << page;
  }
  Child<QTabWidget>(form, "pc")->setCurrentIndex(0);
  EXPECT_EQ(EnabledOf({"abbInPic", "abbDelPic", "abbInClr"}),
            (std::vector<std::string>{"abbInPic", "abbDelPic", "abbInClr"}));
}

TEST_F(WindowState, TheTextPageTakesTheStripsFrameInBothLists) {
  TForm1& form = *window;
  AddOutputFrames(form, 3);
  Child<QSlider>(form, "tbOutPre")->setValue(2);
  // Something else made another frame current meanwhile.
  form.Output.Select(0);
  Child<QTabWidget>(form, "pc")->setCurrentIndex(2);
  EXPECT_EQ(form.Output.Colour().BitmapListIndex(), 1);
  EXPECT_EQ(form.Output.Device().BitmapListIndex(), 1);
  EXPECT_EQ(Dots(form.Output.Device().Bitmap()),
            Dots(ReduceToDeviceLevels(ColourFrame(1), Dither::Burkes)));
}

TEST_F(WindowState, LeavingAPageStopsPanelPlayback) {
  TForm1& form = *window;
  PanelPage& panel = *Child<PanelPage>(form, "TabSheet4");
  Child<QTabWidget>(form, "pc")->setCurrentWidget(&panel);
  Child<QToolButton>(panel, "abbPPlay")->setChecked(true);
  Child<QToolButton>(panel, "abbPPause")->setChecked(true);
  Child<QTimer>(panel, "TimerP")->start();
  form.SetControlState(kStatePanelPlayback);
  Child<QTabWidget>(form, "pc")->setCurrentIndex(2);
  EXPECT_FALSE(Child<QToolButton>(panel, "abbPPlay")->isChecked());
  EXPECT_FALSE(Child<QToolButton>(panel, "abbPPause")->isChecked());
  EXPECT_FALSE(Child<QTimer>(panel, "TimerP")->isActive());
  EXPECT_EQ(form.Groups.Reasons()[2] & kStatePanelPlayback, 0);
}

}  // namespace
}  // namespace dw
