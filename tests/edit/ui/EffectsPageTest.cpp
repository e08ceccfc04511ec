/*
 * Checks the effects page through its lists, slider and apply button against results worked out
 * here with ApplyEffect and ReduceToDeviceLevels. Choosing an effect or a dithering only changes
 * the preview. Applying writes the effect into the colour frames, derives the device frames from
 * them again and adds one undo step for all frames together. Tests therefore copy the frames first
 * and compare with the copies after a preview, an application or an undo.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <span>
#include <vector>

#include "core/ControlStateCodes.h"
#include "core/DitherMethods.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/ui/LeadView.h"
#include "edit/ApplyEffect.h"
#include "edit/ui/EffectsPage.h"
#include "edit/ui/FrameStrip.h"
#include "edit/ui/TextPage.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/OutputFixtures.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

// Rows of the effect list, counted from 0; row 0 is no effect.
constexpr int kBrightness = 1;
constexpr int kContrast = 2;
constexpr int kInvert = 4;

class Effects : public WindowTest {
 protected:
  void SetUp() override {
    PlaceShippedCatalog();
    Open();
    page = Child<EffectsPage>(*window, "TabSheet2");
  }
  void TearDown() override { EXPECT_TRUE(Close(Answer::Ok)); }

  // The user picks an entry of the effect list.
  void Pick(int effect) {
    Child<QComboBox>(*page, "cbEffect")->setCurrentIndex(effect);
    // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so it is
    // emitted by hand.
    emit Child<QComboBox>(*page, "cbEffect")->activated(effect);
  }

  EffectsPage* page = nullptr;
};

TEST_F(Effects, TheStrengthIsShownForTheFirstThreeEffectsAndResetByTheUser) {
  AddOutputFrames(*window, 2);
  struct Case {
    int effect;
    bool shown;
  };
  for (const Case c : {Case{kBrightness, true}, Case{kContrast, true}, Case{3, true},
                       Case{kInvert, false}, Case{5, false}, Case{6, false}, Case{0, false}}) {
    SCOPED_TRACE(c.effect);
    // The slider is moved away from 0 before each pick, so that a reset can be told from a
    // position that was kept.
    Child<QSlider>(*page, "tbEffect")->setValue(300);
    Pick(c.effect);
    // isHidden() tells whether the slider itself was hidden; isVisible() would also be false while
    // its page lies behind another.
    EXPECT_EQ(!Child<QSlider>(*page, "tbEffect")->isHidden(), c.shown);
    // A picked strength effect starts at 0; the others keep the position.
    EXPECT_EQ(Child<QSlider>(*page, "tbEffect")->value(), c.shown ? 0 : 300);
  }
}

TEST_F(Effects, WithoutFramesTheListFallsBackToNone) {
  Pick(kInvert);
  EXPECT_EQ(Child<QComboBox>(*page, "cbEffect")->currentIndex(), 0);
}

TEST_F(Effects, ThePreviewShowsTheEffectOnTheCurrentFrameOnly) {
  AddOutputFrames(*window, 2);
  const std::vector<Raster> frames = Pictures(window->Output.Colour());
  Child<QTabWidget>(*window, "pc")->setCurrentWidget(page);
  Pick(kInvert);
  // The second of the two frames is the current one, so the preview is compared with frames[1].
  const Raster expected = ApplyEffect(frames[1], EffectForItem(kInvert), 0);
  const Raster& shown = Child<LeadView>(*page, "LeadEfColor")->Lead().Bitmap();
  ASSERT_FALSE(shown.Empty());
  EXPECT_EQ(shown.At(0, 0), expected.At(0, 0));
  EXPECT_EQ(Pictures(window->Output.Colour()), frames);
  // A dithering change is previewed only.
  Child<QComboBox>(*page, "cbDither")->setCurrentIndex(3);
  emit Child<QComboBox>(*page, "cbDither")->activated(3);
  EXPECT_EQ(Pictures(window->Output.Colour()), frames);
}

TEST_F(Effects, ApplyingBakesTheEffectInAndRederivesTheDeviceFrames) {
  AddOutputFrames(*window, 3);
  const std::vector<Raster> frames = Pictures(window->Output.Colour());
  Pick(kInvert);
  // The entry is set without activated(): applying reads the list as it stands when the button is
  // clicked.
  Child<QComboBox>(*page, "cbDither")->setCurrentIndex(2);
  Child<QToolButton>(*page, "abbDesideEfA")->click();
  for (int i = 0; i < 3; ++i) {
    // Worked out from the copies taken before the click, since the stored frames already hold the
    // effect by now.
    const Raster inverted =
        ApplyEffect(frames[static_cast<std::size_t>(i)], EffectForItem(kInvert), 0);
    EXPECT_EQ(window->Output.Colour().BitmapListItem(i), inverted);
    EXPECT_EQ(Dots(window->Output.Device().BitmapListItem(i)),
              Dots(ReduceToDeviceLevels(inverted, Dither::None)));
  }
  // The preview shows the effect once more, on top: the frame as it was.
  EXPECT_EQ(Child<LeadView>(*page, "LeadEfColor")->Lead().Bitmap().At(0, 0), frames[2].At(0, 0));
  EXPECT_EQ(Child<QComboBox>(*page, "cbEffect")->currentIndex(), kInvert);
  EXPECT_EQ(Child<QSlider>(*window, "tbOutPre")->value(), 3);
}

// The steady item of the dithering list: applied to all frames of a pan
// (two dots a frame), each is reduced against the device frame made before
// it, moved by the shift estimated from the frames, and keeps its dots.
TEST_F(Effects, TheSteadyItemReducesEachFrameAgainstTheOneBeforeMoved) {
  const std::span<const DitherMethod> methods = DitherMethods();
  // The entry is searched for, so the test does not depend on its place in the list. Its index
  // serves as the row of the combo box, hence the check that both have the same length.
  const int kSteady = static_cast<int>(
      std::find_if(methods.begin(), methods.end(),
                   [](const DitherMethod& method) { return method.dither == Dither::Steady; }) -
      methods.begin());
  ASSERT_EQ(Child<QComboBox>(*page, "cbDither")->count(), static_cast<int>(methods.size()));
  for (int i = 0; i < 4; ++i) {
    // The scene is taken at the offsets 0, 2, 4 and 6, so its content moves two dots to the left
    // from each frame to the next, the -2 expected below.
    const Raster frame = test::ScenePicture(160, 54, 2 * i, 0);
    window->Output.Insert(-1, frame, ReduceToDeviceLevels(frame, Dither::Burkes));
  }
  // The frames went straight into the output and not through the window, so the strip and the
  // control state are brought into line by hand.
  Child<FrameStrip>(*window, "Panel11")->ShowFrame(window->Output.Count());
  window->SetControlState(kStateOutputFrames);
  const std::vector<Raster> frames = Pictures(window->Output.Colour());
  Child<QComboBox>(*page, "cbDither")->setCurrentIndex(kSteady);
  emit Child<QComboBox>(*page, "cbDither")->activated(kSteady);
  Child<QToolButton>(*page, "abbDesideEfA")->click();
  Raster before;
  int kept = 0;
  for (int i = 0; i < 4; ++i) {
    const Raster& frame = frames[static_cast<std::size_t>(i)];
    // The first frame has none before it and gets an empty raster and no motion. Each later one
    // uses the result expected for the frame before, so a mistake in one frame carries on into the
    // next.
    const Raster expected = ReduceToDeviceLevels(frame, Dither::Steady, before,
                                                 i == 0 ? Motion() : Motion{-2, 0, 1, 1});
    EXPECT_EQ(Dots(window->Output.Device().BitmapListItem(i)), Dots(expected)) << i;
    // Counts the frames whose result differs from reducing them alone; without this the test would
    // also pass if the frame before had no influence.
    kept += expected == ReduceToDeviceLevels(frame, Dither::Steady) ? 0 : 1;
    before = expected;
  }
  // Frames 2 to 4 keep dots of the ones before.
  EXPECT_EQ(kept, 3);
}

TEST_F(Effects, ElevenApplicationsAndTenUndos) {
  AddOutputFrames(*window, 2);
  Pick(kBrightness);
  Child<QSlider>(*page, "tbEffect")->setValue(200);
  // states[0] is the start and states[n] the frames after n applications.
  std::vector<std::vector<Raster>> states{Pictures(window->Output.Colour())};
  for (int i = 0; i < 11; ++i) {
    Child<QToolButton>(*page, "abbDesideEfA")->click();
    states.push_back(Pictures(window->Output.Colour()));
  }
  EXPECT_NE(states[1], states[0]);
  // The history holds ten steps, so the eleventh application pushes the oldest one out.
  EXPECT_EQ(window->Output.History().Count(), 10);
  for (int undo = 1; undo <= 10; ++undo) {
    Child<QToolButton>(*page, "abbUndo")->click();
    // The first undo leads to states[10], the tenth to states[1]; the start itself can no longer
    // be reached.
    EXPECT_EQ(Pictures(window->Output.Colour()), states[11 - undo]) << undo;
  }
  EXPECT_EQ(window->Output.History().Count(), 0);
  // With the history empty one more undo changes nothing.
  Child<QToolButton>(*page, "abbUndo")->click();
  EXPECT_EQ(Pictures(window->Output.Colour()), states[1]);
}

TEST_F(Effects, TheTextPagesUndoUndoesAnEffect) {
  AddOutputFrames(*window, 2);
  const std::vector<Raster> colour = Pictures(window->Output.Colour());
  const std::vector<Raster> device = Pictures(window->Output.Device());
  Pick(kBrightness);
  Child<QSlider>(*page, "tbEffect")->setValue(300);
  // The second pick replaces the first and sets the strength back to 0. Nothing was stored until
  // the click, so a single undo returns to the start.
  Pick(kContrast);
  EXPECT_EQ(Child<QSlider>(*page, "tbEffect")->value(), 0);
  Child<QSlider>(*page, "tbEffect")->setValue(500);
  Child<QToolButton>(*page, "abbDesideEfA")->click();
  EXPECT_NE(Pictures(window->Output.Colour()), colour);
  Child<QToolButton>(*window, "abbUndo2")->click();
  EXPECT_EQ(Pictures(window->Output.Colour()), colour);
  EXPECT_EQ(Pictures(window->Output.Device()), device);
}

TEST_F(Effects, TheColourTrackBarsTintTheDevicePreviews) {
  AddOutputFrames(*window, 1);
  Child<QTabWidget>(*window, "pc")->setCurrentWidget(page);
  // Red alone at its top level.
  Child<QSlider>(*window, "tbGreen")->setValue(0);
  Child<QSlider>(*window, "tbBlue")->setValue(0);
  EXPECT_EQ(window->Output.ColorCode(), 48);
  // The four levels in red alone, evenly spaced: 0, 85, 2 * 85 = 170 and 3 * 85 = 255.
  const std::vector<Rgb> red{{0, 0, 0}, {85, 0, 0}, {170, 0, 0}, {255, 0, 0}};
  EXPECT_EQ(window->Output.Device().Bitmap().Palette(), red);
  EXPECT_EQ(Child<LeadView>(*window, "LeadMono")->Lead().Bitmap().Palette(), red);
  EXPECT_EQ(Child<LeadView>(*page, "LeadEfMono")->Lead().Bitmap().Palette(), red);
  // Showing a frame moves the track bars to the stored code without storing.
  window->Output.SetColorCode(63);
  // The code was stored without touching the track bars, so this call has to move them. If their
  // movement were stored in turn, a code made of old and new positions could replace the 63.
  Child<FrameStrip>(*window, "Panel11")->ShowCurrentFrame();
  EXPECT_EQ(Child<QSlider>(*window, "tbGreen")->value(), 3);
  EXPECT_EQ(window->Output.ColorCode(), 63);
}

}  // namespace
}  // namespace dw
