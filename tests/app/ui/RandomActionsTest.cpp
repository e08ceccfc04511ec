/*
 * Drives an open window through 3000 random steps and checks after each one that the device and
 * colour lists, the position slider and the undo history still keep their rules. Every step picks
 * one entry from a table of actions, empties the scripted prompter and calls CheckInvariants().
 * The seed is fixed, so a failure comes back at the same step as long as the code is unchanged.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <random>
#include <vector>

#include "edit/ui/EffectsPage.h"
#include "edit/ui/FrameStrip.h"
#include "edit/ui/TextPage.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/OutputFixtures.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

class RandomActions : public WindowTest {
 protected:
  void SetUp() override {
    PlaceShippedCatalog();
    Open();
    WriteDeviceFile(files_ / "one.qml", {1});
    WriteDeviceFile(files_ / "five.qma", {0, 1, 2, 3, 0});
    WriteBytes(files_ / "broken.qma", "qa\0\3qm");
  }
  void TearDown() override {
    // Playback may still be on after the last step, so it is stopped before the window is closed.
    Child<QToolButton>(*window, "abbOutPreStop")->click();
    EXPECT_TRUE(Close(Answer::Ok));
  }

  void Load(std::mt19937& random, const char* name) {
    // A click on a disabled button does nothing, and the answers queued below would wait for a
    // later question.
    if (!Child<QToolButton>(*window, "abbFLoad")->isEnabled()) return;
    prompter.openFileAnswers.push_back(files_ / name);
    prompter.insertPositionAnswers.push_back(static_cast<int>(random() % 3));
    Child<QToolButton>(*window, "abbFLoad")->click();
    // The position is asked only when frames are there.
    prompter.insertPositionAnswers.clear();
  }

  void CheckInvariants(int step) {
    const TForm1& w = *window;
    const int frames = w.Output.Device().BitmapListCount();
    ASSERT_EQ(w.Output.Colour().BitmapListCount(), frames) << "step " << step;
    ASSERT_LE(frames, OutputFrames::kMaxFrames) << "step " << step;
    const int p = Child<QSlider>(w, "tbOutPre")->value();
    ASSERT_GE(p, 1) << "step " << step;
    // The slider counts from 1 and the lists from 0: position 4 means index 3. With no frames the
    // slider rests at 1.
    ASSERT_LE(p, std::max(1, frames)) << "step " << step;
    if (frames > 0) {
      ASSERT_EQ(w.Output.Device().BitmapListIndex(), p - 1) << "step " << step;
      ASSERT_EQ(w.Output.Colour().BitmapListIndex(), p - 1) << "step " << step;
    }
    ASSERT_LE(w.Output.History().Count(), OutputFrames::kUndoDepth) << "step " << step;
  }

  test::TempDir files_;
};

TEST_F(RandomActions, KeepTheListsParallelAndInRange) {
  std::mt19937 random(20240611);
  FrameStrip& strip = *Child<FrameStrip>(*window, "Panel11");
  EffectsPage& page = *Child<EffectsPage>(*window, "TabSheet2");
  const std::vector<std::function<void()>> actions = {
      [&] { Child<QToolButton>(strip, "abbOutPreBack")->click(); },
      [&] { Child<QToolButton>(strip, "abbOutPreNext")->click(); },
      [&] { Child<QToolButton>(strip, "abbOutPreDel")->click(); },
      [&] {
        // One step in 19 comes here on average and one in eight of those clears, about 20 times in
        // 3000 steps, so the lists have time to grow.
        if (random() % 8 == 0) Child<QToolButton>(strip, "abbOutPreClr")->click();
      },
      [&] { Child<QToolButton>(strip, "abbOutPrePlay")->click(); },
      [&] { Child<QToolButton>(strip, "abbOutPrePause")->click(); },
      [&] { Child<QToolButton>(strip, "abbOutPreStop")->click(); },
      [&] { Child<QToolButton>(strip, "abbOutPreRep")->click(); },
      [&] {
        // The test does not run the event loop between steps, so a tick is made by hand, and only
        // while the timer is on.
        if (Child<QTimer>(strip, "TimerOutPre")->isActive()) strip.OutPreOnTimer();
      },
      [&] { Child<QToolButton>(page, "abbDesideEfA")->click(); },
      [&] { Child<QToolButton>(page, "abbUndo")->click(); },
      [&] { Child<QToolButton>(*window, "abbUndo2")->click(); },
      [&] {
        const int effect = static_cast<int>(
            random() % static_cast<unsigned>(Child<QComboBox>(page, "cbEffect")->count()));
        Child<QComboBox>(page, "cbEffect")->setCurrentIndex(effect);
        // Setting the index from code does not emit activated(), which Qt keeps for a user's
        // choice.
        emit Child<QComboBox>(page, "cbEffect")->activated(effect);
      },
      [&] { Child<QSlider>(page, "tbEffect")->setValue(static_cast<int>(random() % 2001) - 1000); },
      [&] { Child<QSlider>(*window, "tbRed")->setValue(static_cast<int>(random() % 4)); },
      [&] { Load(random, "one.qml"); },
      [&] { Load(random, "five.qma"); },
      [&] { Load(random, "broken.qma"); },
      [&] {
        prompter.openFileAnswers.push_back(std::nullopt);
        Child<QToolButton>(*window, "abbFLoad")->click();
      },
  };
  for (int step = 0; step < 3000; ++step) {
    actions[random() % actions.size()]();
    // An answer left unused, as when the button was disabled, must not reach the next step.
    prompter.openFileAnswers.clear();
    prompter.statusErrors.clear();
    prompter.openFileQuestions.clear();
    prompter.insertQuestions.clear();
    CheckInvariants(step);
    // A failed ASSERT leaves only CheckInvariants(), so the loop has to stop itself.
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace dw
