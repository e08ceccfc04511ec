/*
 * Works the input page from the outside: files are added through the add button, then browsed,
 * played, zoomed and deleted with the widgets, and the outcome is read from the store, the slider,
 * the timer and the grey on show. Test pictures are plain greys, and frame n of a grey video shows
 * grey n, so one number tells which frame is in view. The prompter takes the answers for dialogs
 * and records what was asked or reported, and those records pile up until they are cleared.
 * Playback is stepped by calling timerInOnTimer directly, so no test waits for the timer.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <string>
#include <vector>

#include "core/ui/LeadView.h"
#include "core/ui/NumberField.h"
#include "input/ui/InputPage.h"
#include "tests/support/AviFixture.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/PhoneMedia.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/InputFiles.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

class InputPageTest : public WindowTest {
 protected:
  // The catalog comes before Open. A test that needs another one has to write it and open the
  // window anew, as TheDeleteHintNamesTheCurrentFileOnce does.
  void SetUp() override {
    PlaceShippedCatalog();
    Open();
  }
  // The window must still close with the answer Ok, whatever inputs or playback state a test
  // leaves behind.
  void TearDown() override { EXPECT_TRUE(Close(Answer::Ok)); }

  InputPage& Page() const { return *Child<InputPage>(*window, "TabSheet1"); }
  fs::path Folder() const { return programFolder_.Path(); }

  // Adds the files through the add button; `position` answers the position
  // dialog when one is expected.
  void Add(const std::vector<fs::path>& files, int position = 0) { AddInputs(files, position); }

  // Gives the file names without their folders, in the order of the store, so that a comparison
  // checks the order as well as the contents.
  std::vector<std::string> SourceNames() const {
    std::vector<std::string> names;
    for (const TFrameData& source : window->FrameControl.Sources()) {
      names.push_back(source.fileName.filename().string());
    }
    return names;
  }

  // The position counts from 1 across the frames of all sources: with a.bmp and b.bmp in the
  // store, b.bmp is frame 2.
  int Position() const { return Child<QSlider>(Page(), "tbInFrame")->value(); }
  // Types `text` into the emptied frame-number field, then pauses.
  void TypeFrameNumber(const char* text) {
    Child<NumberField>(Page(), "FrmNo")->clear();
    QTest::keyClicks(Child<NumberField>(Page(), "FrmNo"), text);
    // The page shows a typed number only when pending events are handled, so a check made before
    // this call would still see the old frame.
    QCoreApplication::processEvents();
  }
};

TEST_F(InputPageTest, TheFirstFilesNeedNoPositionAndShowTheirFirstFrame) {
  const fs::path b = WriteGreyBmp(Folder(), "b.bmp", 8, 6, 20);
  const fs::path a = WriteGreyBmp(Folder(), "a.bmp", 8, 6, 10);
  Add({b, a});
  EXPECT_TRUE(prompter.insertQuestions.empty());
  ASSERT_EQ(prompter.pictureQuestions.size(), 1U);
  const PictureDialogRequest& asked = prompter.pictureQuestions[0].request;
  // The filter is a list separated by bars; the text after the last bar is the pattern of its last
  // entry, which has to take any file name.
  EXPECT_EQ(asked.Filter.substr(asked.Filter.rfind('|') + 1), "*.*");
  EXPECT_NE(asked.Filter.find("*.jpg;*.jpeg;*.jpe;*.jfif;*.png;*.bmp;*.avi"), std::string::npos);

  EXPECT_EQ(SourceNames(), (std::vector<std::string>{"a.bmp", "b.bmp"}));
  EXPECT_EQ(Child<QSlider>(Page(), "tbInFrame")->maximum(), 2);
  // After an add to an empty store the view stands on the first frame of the last source. That is
  // frame 2 with grey 20, although b.bmp was handed over first.
  EXPECT_EQ(Position(), 2);
  EXPECT_EQ(Child<NumberField>(Page(), "FrmNo")->text(), "2");
  EXPECT_EQ(ShownGrey(*window), 20);
  EXPECT_EQ(window->DirPicIn, Folder());
  // Inputs enable deleting them and the areas.
  for (QWidget* control : {static_cast<QWidget*>(Child<QToolButton>(*window, "abbDelPic")),
                           static_cast<QWidget*>(Child<QToolButton>(*window, "abbInClr")),
                           static_cast<QWidget*>(Child<QToolButton>(Page(), "abbCutS"))}) {
    EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
  }
}

TEST_F(InputPageTest, FilesGoSortedBeforeOrAfterTheCurrentSource) {
  struct Case {
    int position;
    std::vector<std::string> names;
    int shown;  // the frame shown after the add
  };
  const Case cases[] = {
      {1, {"a.bmp", "b.bmp", "c.bmp", "x.bmp"}, 1},
      {2, {"x.bmp", "a.bmp", "b.bmp", "c.bmp"}, 4},
      // The dialog closed without OK counts as before.
      {0, {"a.bmp", "b.bmp", "c.bmp", "x.bmp"}, 1},
  };
  const fs::path x = WriteGreyBmp(Folder(), "x.bmp", 8, 6, 90);
  // Handed over as c, a, b, so that the order a, b, c in the store can only come from sorting.
  const std::vector<fs::path> files = {WriteGreyBmp(Folder(), "c.bmp", 8, 6, 30),
                                       WriteGreyBmp(Folder(), "a.bmp", 8, 6, 10),
                                       WriteGreyBmp(Folder(), "b.bmp", 8, 6, 20)};
  for (const Case& c : cases) {
    Child<QToolButton>(*window, "abbInClr")->click();
    Add({x});
    // Drops the question recorded in the round before. The add of x.bmp went into an empty store
    // and asked nothing, so the one question counted below belongs to the add of three files.
    prompter.insertQuestions.clear();
    Add(files, c.position);
    EXPECT_EQ(SourceNames(), c.names) << c.position;
    ASSERT_EQ(prompter.insertQuestions.size(), 1U);
    EXPECT_EQ(prompter.insertQuestions[0].count, 3);
    EXPECT_EQ(Position(), c.shown);
    // Added after x.bmp, the files leave the view on their last one, c.bmp with grey 30 at frame
    // 4. Added before it, they leave the view on their first one, a.bmp with grey 10 at frame 1.
    EXPECT_EQ(ShownGrey(*window), c.position == 2 ? 30 : 10);
  }
}

// Damaged files of each kind the program decodes itself.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> DamagedFiles() {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
  const std::vector<std::uint8_t> bmp =
      test::MakeBmp({.width = 4, .height = 4, .pixels = std::vector<std::uint32_t>(16, 0x808080)});
  files.emplace_back("empty.bmp", std::vector<std::uint8_t>{});
  // A BMP starts with a file header of 14 bytes and an info header of at least 12; 20 bytes end
  // inside the second.
  files.emplace_back("header.bmp", std::vector<std::uint8_t>(bmp.begin(), bmp.begin() + 20));
  // The header claims 65536 by 65536 dots over the data of 16. The product is 2 to the power of
  // 32, which a 32-bit number cannot hold: it would wrap to 0 and slip past a limit checked that
  // way.
  std::vector<std::uint8_t> huge = bmp;
  test::PutU32(huge, test::kBmpWidthField, 0x10000);
  test::PutU32(huge, test::kBmpHeightField, 0x10000);
  files.emplace_back("huge.bmp", huge);

  const test::AviBytes avi = test::MakeAvi({.streams = {test::VideoStream(3)}});
  // Both AVIs are cut where a chunk starts, this one a chunk later than header.avi. The sizes
  // written ahead of the cut still describe the whole file.
  files.emplace_back(
      "cut.avi",
      std::vector<std::uint8_t>(
          avi.bytes.begin(), avi.bytes.begin() + static_cast<std::ptrdiff_t>(avi.chunkStarts[3])));
  files.emplace_back(
      "header.avi",
      std::vector<std::uint8_t>(
          avi.bytes.begin(), avi.bytes.begin() + static_cast<std::ptrdiff_t>(avi.chunkStarts[2])));

  const std::string text = "not a picture at all";
  // The same text under two picture names: the extension alone must not make a file a picture.
  files.emplace_back("text.jpg", std::vector<std::uint8_t>(text.begin(), text.end()));
  files.emplace_back("text.png", std::vector<std::uint8_t>(text.begin(), text.end()));
  return files;
}

TEST_F(InputPageTest, AFileThatGivesNoPictureIsReportedAndTheStoreKept) {
  // A source is there beforehand, so that the test can see it kept; it is also why the second add
  // needs a position answer.
  Add({WriteGreyBmp(Folder(), "good.bmp", 8, 6, 10)});
  std::vector<fs::path> bad;
  for (const auto& [name, bytes] : DamagedFiles()) {
    WriteBytes(Folder() / name, std::string(bytes.begin(), bytes.end()));
    bad.push_back(Folder() / name);
  }
  Add(bad, 2);
  // One report for each of the seven files, so a bad file does not keep the ones after it from
  // being tried.
  ASSERT_EQ(prompter.statusErrors.size(), bad.size());
  for (const auto& error : prompter.statusErrors) {
    EXPECT_NE(error.status, 0);
    EXPECT_EQ(error.window, window.get());
  }
  EXPECT_EQ(SourceNames(), std::vector<std::string>{"good.bmp"});
  EXPECT_EQ(Child<QSlider>(Page(), "tbInFrame")->maximum(), 1);
  EXPECT_EQ(ShownGrey(*window), 10);
  EXPECT_EQ(window->DirPicIn, Folder());
}

TEST_F(InputPageTest, AnAviOurReaderRefusesIsAddedThroughTheEngineLoader) {
  // A header list claiming the largest size: the program's reader refuses
  // the file, FFmpeg's loader still reads its frames.
  const test::AviBytes avi = test::MakeAvi({.streams = {test::VideoStream(3)}});
  std::vector<std::uint8_t> endless = avi.bytes;
  // A RIFF chunk opens with a name of four bytes and then its size in four more, hence the + 4.
  test::PutU32(endless, avi.chunkStarts[1] + 4, 0xFFFFFFFF);
  WriteBytes(Folder() / "endless.avi", std::string(endless.begin(), endless.end()));
  Add({Folder() / "endless.avi"});
  EXPECT_TRUE(prompter.statusErrors.empty());
  ASSERT_EQ(SourceNames(), std::vector<std::string>{"endless.avi"});
  EXPECT_EQ(Child<QSlider>(Page(), "tbInFrame")->maximum(), 3);
  EXPECT_EQ(ShownGrey(*window), 1);
  Child<QToolButton>(Page(), "abbInFrameEnd")->click();
  EXPECT_EQ(ShownGrey(*window), 3);
}

TEST_F(InputPageTest, AVideoIsBrowsedInWindowsOfAHundredFrames) {
  Add({WriteGreyAvi(Folder(), "long.avi", 250)});
  ASSERT_EQ(Child<QSlider>(Page(), "tbInFrame")->maximum(), 250);
  // At 25 frames a second a frame lasts 1000 / 25 = 40 ms.
  EXPECT_EQ(Child<QTimer>(Page(), "TimerIn")->interval(), 40);
  // The reference holds through the test because no source is added or deleted after this point.
  const TFrameData& source = *window->FrameControl.Current();
  struct Step {
    const char* typed;
    int grey;  // frame n shows grey n
    int windowBase;
    int decoded;
  };
  // windowBase is the index from 0 of the first frame decoded. Frame 151 has index 150 and falls
  // in the window at 100; frame 250 falls in the one at 200, where only 50 frames are left. Frames
  // 100 and 101 stand on the two sides of an edge, with indexes 99 and 100. The steps go back as
  // well as forward, so windows are also decoded again.
  const Step steps[] = {
      {"151", 151, 100, 100}, {"250", 250, 200, 50},  {"1", 1, 0, 100},
      {"100", 100, 0, 100},   {"101", 101, 100, 100},
  };
  for (const Step& step : steps) {
    TypeFrameNumber(step.typed);
    EXPECT_EQ(Position(), step.grey) << step.typed;
    EXPECT_EQ(ShownGrey(*window), step.grey) << step.typed;
    EXPECT_EQ(source.windowBase, step.windowBase) << step.typed;
    EXPECT_EQ(source.control.BitmapListCount(), step.decoded) << step.typed;
  }
}

// Keys typed faster than frames decode come in together: only the number
// they end with is shown, once they are taken. A number the key release
// clamps is the program's and is shown at once.
TEST_F(InputPageTest, TypedFrameNumbersAreShownOnceTypingPauses) {
  Add({WriteGreyAvi(Folder(), "long.avi", 250)});
  const TFrameData& source = *window->FrameControl.Current();
  NumberField& field = *Child<NumberField>(Page(), "FrmNo");
  field.setFocus();
  // Attached after the add, so that it counts only the moves caused by typing.
  QSignalSpy shown(Child<QSlider>(Page(), "tbInFrame"), &QSlider::valueChanged);
  field.clear();
  QTest::keyClicks(&field, QStringLiteral("120"));
  // All three keys have been taken, yet frame 1 and the first window are still there: the decoding
  // waits for the events handled below.
  EXPECT_EQ(ShownGrey(*window), 1);
  EXPECT_EQ(source.windowBase, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(ShownGrey(*window), 120);
  EXPECT_EQ(source.windowBase, 100);
  // One move straight to 120; the 12 on the way was never shown.
  ASSERT_EQ(shown.count(), 1);
  EXPECT_EQ(shown[0][0].toInt(), 120);

  shown.clear();
  field.clear();
  QTest::keyClicks(&field, QStringLiteral("999"));
  // 9 and 99 are within the 250 frames and only wait, while 999 is past the end and is replaced by
  // 250. That number is shown before any event is handled.
  EXPECT_EQ(field.text(), QStringLiteral("250"));
  EXPECT_EQ(ShownGrey(*window), 250);
  // The work left pending by the keys runs now and must not move the view again, so the count
  // stays at one.
  QCoreApplication::processEvents();
  ASSERT_EQ(shown.count(), 1);
  EXPECT_EQ(shown[0][0].toInt(), 250);
  EXPECT_EQ(Position(), 250);
}

// The frame-number field keeps Ctrl+A for selecting its text on every page's
// shortcut map, and typing then replaces the number.
TEST_F(InputPageTest, CtrlASelectsTheFrameNumber) {
  Add({WriteGreyAvi(Folder(), "five.avi", 5)});
  window->activateWindow();
  // Qt matches shortcuts in the active window. Without this wait the key press could not show that
  // the field wins over a shortcut for Ctrl+A.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  NumberField& field = *Child<NumberField>(Page(), "FrmNo");
  field.setFocus();
  field.setText(QStringLiteral("3"));
  QCoreApplication::processEvents();
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(field.selectedText(), QStringLiteral("3"));
  // The 4 replaces the selected 3. Were nothing selected, the keys would make 34, which is past
  // the five frames.
  QTest::keyClicks(&field, QStringLiteral("4"));
  QCoreApplication::processEvents();
  EXPECT_EQ(field.text(), QStringLiteral("4"));
  EXPECT_EQ(ShownGrey(*window), 4);
}

TEST_F(InputPageTest, TheButtonsStepWithinTheFrames) {
  Add({WriteGreyAvi(Folder(), "five.avi", 5)});
  struct Step {
    QToolButton* button;
    int expected;
  };
  InputPage& page = Page();
  // The steps build on one another, each starting at the frame the one before it left, so their
  // order matters. Back on frame 1 and Next on frame 5 stay where they are and do not wrap round.
  const Step steps[] = {
      {Child<QToolButton>(page, "abbInFrameTop"), 1},
      {Child<QToolButton>(page, "abbInFrameBack"), 1},
      {Child<QToolButton>(page, "abbInFrameNext"), 2},
      {Child<QToolButton>(page, "abbInFrameEnd"), 5},
      {Child<QToolButton>(page, "abbInFrameNext"), 5},
      {Child<QToolButton>(page, "abbInFrameBack"), 4},
      {Child<QToolButton>(page, "abbInFrameTop"), 1},
  };
  for (const Step& step : steps) {
    step.button->click();
    EXPECT_EQ(Position(), step.expected) << step.button->objectName().toStdString();
    EXPECT_EQ(ShownGrey(*window), step.expected);
    EXPECT_EQ(Child<NumberField>(page, "FrmNo")->text().toInt(), step.expected);
  }
}

TEST_F(InputPageTest, PlayingRunsToTheLastFrameAndRestartsFromIt) {
  // The last argument is the rate: 10 frames a second make the interval 1000 / 10 = 100 ms.
  Add({WriteGreyAvi(Folder(), "five.avi", 5, 10)});
  InputPage& page = Page();
  EXPECT_EQ(Child<QTimer>(page, "TimerIn")->interval(), 100);
  Child<QToolButton>(page, "abbInFrameEnd")->click();
  Child<QToolButton>(page, "abbInFramePlay")->click();
  // Play pressed on the last frame starts over at frame 1 instead of ending at once.
  EXPECT_EQ(Position(), 1);
  EXPECT_TRUE(Child<QTimer>(page, "TimerIn")->isActive());
  EXPECT_TRUE(Child<QToolButton>(page, "abbInFramePlay")->isChecked());
  // Playing disables adding inputs.
  EXPECT_FALSE(Child<QToolButton>(*window, "abbInPic")->isEnabled());

  // Pause stops the ticks and a second click goes on.
  Child<QToolButton>(page, "abbInFramePause")->click();
  EXPECT_FALSE(Child<QTimer>(page, "TimerIn")->isActive());
  Child<QToolButton>(page, "abbInFramePause")->click();
  EXPECT_TRUE(Child<QTimer>(page, "TimerIn")->isActive());

  for (int frame = 2; frame <= 5; ++frame) {
    Child<InputPage>(*window, "TabSheet1")->timerInOnTimer();
    EXPECT_EQ(ShownGrey(*window), frame);
  }
  // Arriving at frame 5 does not end playback, so the last frame gets its full time. The tick
  // after it stops the timer, leaves the position at 5 and allows adding again.
  Child<InputPage>(*window, "TabSheet1")->timerInOnTimer();
  EXPECT_EQ(Position(), 5);
  EXPECT_FALSE(Child<QTimer>(page, "TimerIn")->isActive());
  EXPECT_FALSE(Child<QToolButton>(page, "abbInFramePlay")->isChecked());
  EXPECT_TRUE(Child<QToolButton>(*window, "abbInPic")->isEnabled());
}

TEST_F(InputPageTest, PauseAloneStaysUpAndStopEndsPlayback) {
  Add({WriteGreyAvi(Folder(), "five.avi", 5)});
  InputPage& page = Page();
  // With nothing playing, Pause has nothing to hold: the button comes up again and no timer
  // starts.
  Child<QToolButton>(page, "abbInFramePause")->click();
  EXPECT_FALSE(Child<QToolButton>(page, "abbInFramePause")->isChecked());
  EXPECT_FALSE(Child<QTimer>(page, "TimerIn")->isActive());
  Child<QToolButton>(page, "abbInFramePlay")->click();
  Child<QToolButton>(page, "abbInFramePause")->click();
  // Stop is pressed while paused, when the timer is already idle. It still has to release both
  // buttons and allow adding again.
  Child<QToolButton>(page, "abbInFrameStop")->click();
  EXPECT_FALSE(Child<QTimer>(page, "TimerIn")->isActive());
  EXPECT_FALSE(Child<QToolButton>(page, "abbInFramePlay")->isChecked());
  EXPECT_FALSE(Child<QToolButton>(page, "abbInFramePause")->isChecked());
  EXPECT_TRUE(Child<QToolButton>(*window, "abbInPic")->isEnabled());
}

// Playing an MP4 reads its next window ahead; stopping ends that reading,
// and playing on shows the frames across the window's edge.
TEST_F(InputPageTest, StopEndsTheReadingAhead) {
  test::ClipRecipe recipe;
  // More than the 100 frames of one window, so that there is a second window to read ahead.
  recipe.frames = 120;
  const fs::path clip = Folder() / "long.mp4";
  if (!test::WriteClip(clip, recipe)) GTEST_SKIP() << "no H.264 encoder";
  Add({clip});
  InputPage& page = Page();
  const TFrameData& source = *window->FrameControl.Current();
  ASSERT_EQ(source.DecodedWindowFrames(), 100);
  Child<QToolButton>(page, "abbInFramePlay")->click();
  // A single tick after Play is enough for the next window to be on its way.
  page.timerInOnTimer();
  EXPECT_TRUE(source.ReadsAhead());
  Child<QToolButton>(page, "abbInFrameStop")->click();
  EXPECT_FALSE(source.ReadsAhead());
  Child<QToolButton>(page, "abbInFramePlay")->click();
  // Runs over the edge between frames 100 and 101. HoldsFrame takes an index from 0, so frame 101
  // is asked for as 100, the first of the second window.
  for (int frame = Position() + 1; frame <= 102; ++frame) {
    page.timerInOnTimer();
    ASSERT_EQ(Position(), frame);
    EXPECT_TRUE(source.HoldsFrame(frame - 1)) << "frame " << frame;
  }
}

TEST_F(InputPageTest, AVideoOfUnknownRateKeepsThePlaybackInterval) {
  // The last argument gives the rate 0, from which no interval can be worked out, so the timer
  // stays at 100 ms.
  Add({WriteGreyAvi(Folder(), "norate.avi", 3, 0)});
  EXPECT_EQ(Child<QSlider>(Page(), "tbInFrame")->maximum(), 3);
  EXPECT_EQ(Child<QTimer>(Page(), "TimerIn")->interval(), 100);
}

// An animated GIF plays each frame for its own delay; the frames of a
// video of one rate then play at that rate again.
TEST_F(InputPageTest, AnAnimatedGifPlaysEachFrameForItsOwnDelay) {
  test::ClipRecipe gif;
  gif.muxer = "gif";
  gif.encoder = "gif";
  gif.timeScale = 100;
  // Start times in hundredths of a second, as timeScale says. The gaps 10, 50 and 20 give 100, 500
  // and 200 ms; the fourth frame has no start after it and takes 200 again.
  gif.starts = {0, 10, 60, 80};
  gif.frames = 4;
  ASSERT_TRUE(test::WriteClip(Folder() / "a.gif", gif));
  Add({Folder() / "a.gif", WriteGreyAvi(Folder(), "b.avi", 2)});
  ASSERT_EQ(SourceNames(), (std::vector<std::string>{"a.gif", "b.avi"}));
  InputPage& page = Page();
  // The add leaves the view on b.avi, so playback has to be taken back to the GIF first.
  Child<QToolButton>(page, "abbInFrameTop")->click();
  Child<QToolButton>(page, "abbInFramePlay")->click();
  ASSERT_TRUE(Child<QTimer>(page, "TimerIn")->isActive());
  // The GIF's delays, the last as long as the one before it, then the
  // AVI's 25 frames a second.
  for (const int interval : {100, 500, 200, 200, 40, 40}) {
    // The interval is read before the tick, so it is the time of the frame on show. Six rounds
    // cover four GIF frames and two AVI frames, and the sixth tick finds no frame left and ends
    // playback.
    EXPECT_EQ(Child<QTimer>(page, "TimerIn")->interval(), interval) << "frame " << Position();
    EXPECT_TRUE(Child<QTimer>(page, "TimerIn")->isActive());
    page.timerInOnTimer();
  }
  EXPECT_FALSE(Child<QTimer>(page, "TimerIn")->isActive());
}

TEST_F(InputPageTest, DeletingTheTailMakesTheSourceBeforeItCurrent) {
  Add({WriteGreyBmp(Folder(), "a.bmp", 8, 6, 77), WriteGreyAvi(Folder(), "b.avi", 5)});
  ASSERT_EQ(SourceNames(), (std::vector<std::string>{"a.bmp", "b.avi"}));
  // Frame 6 is the last of 1 + 5 frames and lies in b.avi, the source about to go. Only frame 1
  // remains afterwards, so the start area has to be brought back to it.
  window->Areas.start.frameNumber = 6;
  window->Areas.end.frameNumber = 1;
  Child<QToolButton>(*window, "abbDelPic")->click();
  EXPECT_EQ(SourceNames(), std::vector<std::string>{"a.bmp"});
  EXPECT_EQ(Child<QSlider>(Page(), "tbInFrame")->maximum(), 1);
  EXPECT_EQ(Child<NumberField>(Page(), "FrmNo")->text(), "1");
  EXPECT_EQ(ShownGrey(*window), 77);
  EXPECT_EQ(window->Areas.start.frameNumber, 1);
  EXPECT_EQ(window->Areas.end.frameNumber, 1);

  Child<QToolButton>(*window, "abbDelPic")->click();
  EXPECT_TRUE(SourceNames().empty());
  // -1 stands for a view without a picture.
  EXPECT_EQ(ShownGrey(*window), -1);
  EXPECT_FALSE(Child<QToolButton>(*window, "abbDelPic")->isEnabled());
}

TEST_F(InputPageTest, DeletingAllEmptiesTheViewAndPlacesTheAreasAnew) {
  Add({WriteGreyAvi(Folder(), "b.avi", 5)});
  // Marks both areas as placed already, so that the reset by abbInClr can be seen below.
  window->Areas.firstPlacementPending = {false, false};
  window->Areas.end.frameNumber = 4;
  Child<QToolButton>(*window, "abbInClr")->click();
  EXPECT_TRUE(SourceNames().empty());
  // The slider's maximum is 1 for an empty store too, not 0, and the end area goes back from frame
  // 4 to 1 with it.
  EXPECT_EQ(Child<QSlider>(Page(), "tbInFrame")->maximum(), 1);
  EXPECT_EQ(ShownGrey(*window), -1);
  EXPECT_EQ(window->Areas.end.frameNumber, 1);
  EXPECT_EQ(window->Areas.firstPlacementPending, (std::array<bool, 2>{true, true}));
  EXPECT_FALSE(Child<QToolButton>(*window, "abbInClr")->isEnabled());
}

TEST_F(InputPageTest, TheDeleteHintNamesTheCurrentFileOnce) {
  WriteCatalog("[Hint]\nabbDelPic=%f / %f\n");
  // The open window was set up with the shipped catalog, so a new one is opened to take the hint
  // written above.
  window.reset();
  Open();
  const fs::path a = WriteGreyBmp(Folder(), "a.bmp", 8, 6, 10);
  const fs::path b = WriteGreyBmp(Folder(), "b.bmp", 8, 6, 20);
  Add({a, b});
  // The first %f becomes the full path of the current source, and the second stays as written. The
  // hint has to change with the source, as the step to a.bmp shows.
  EXPECT_EQ(Child<QToolButton>(*window, "abbDelPic")->toolTip().toStdString(),
            b.string() + " / %f");
  Child<QToolButton>(Page(), "abbInFrameTop")->click();
  EXPECT_EQ(Child<QToolButton>(*window, "abbDelPic")->toolTip().toStdString(),
            a.string() + " / %f");
}

TEST_F(InputPageTest, TheViewCentresSmallPicturesAndGivesLargeOnesScrollBars) {
  struct Case {
    int width;
    int height;
    QRect view;  // Panel10 in PanelIn
    bool across;
    bool down;
  };
  // The space is 414 by 292 dots, as the last case fills it. 160 by 120 is centred at (414 - 160)
  // / 2 = 127 and (292 - 120) / 2 = 86. 800 by 100 is too wide and gets a bar across, which makes
  // the view 100 + 17 = 117 high and puts it at (292 - 117) / 2 = 87.
  const Case cases[] = {
      {160, 120, {127, 86, 160, 120}, false, false},
      {800, 100, {1, 87, 414, 117}, true, false},
      {600, 500, {1, 1, 414, 292}, true, true},
  };
  for (const Case& c : cases) {
    Child<QToolButton>(*window, "abbInClr")->click();
    Add({WriteGreyBmp(Folder(), "in.bmp", c.width, c.height, 50)});
    // A large picture comes in fitted; the user asks for 100 %.
    QComboBox& scale = *Child<QComboBox>(Page(), "cbScale");
    scale.setCurrentIndex(scale.findText("100"));
    // The handler is called by hand after the index is set, in place of a choice made by the user
    // in the list.
    Page().cbScaleOnChange(&scale);
    const LeadView& view = *Child<LeadView>(Page(), "LeadIn");
    EXPECT_EQ(Child<QWidget>(Page(), "Panel10")->geometry(), c.view) << c.width;
    EXPECT_EQ(view.geometry(), QRect(QPoint(0, 0), c.view.size())) << c.width;
    // isVisibleTo tells whether the bar would show once the view does, so the result does not hang
    // on the page being on screen.
    EXPECT_EQ(view.HorizontalBar().isVisibleTo(&view), c.across) << c.width;
    EXPECT_EQ(view.VerticalBar().isVisibleTo(&view), c.down) << c.width;
    // The picture keeps its full width even where the view is narrower, 800 dots in a view of 414;
    // the bars reach the rest.
    EXPECT_EQ(view.Lead().DstWidth, static_cast<float>(c.width));
  }
}

TEST_F(InputPageTest, EachSourceKeepsItsZoom) {
  Add({WriteGreyBmp(Folder(), "a.bmp", 100, 50, 10), WriteGreyBmp(Folder(), "b.bmp", 100, 50, 20)});
  QComboBox& scale = *Child<QComboBox>(Page(), "cbScale");
  ASSERT_EQ(scale.currentText(), "100");
  const int doubled = scale.findText("200");
  // findText gives -1 for a text not in the list, and setCurrentIndex would then clear the choice.
  ASSERT_GE(doubled, 0);
  scale.setCurrentIndex(doubled);
  Child<InputPage>(*window, "TabSheet1")->cbScaleOnChange();
  const LeadView& view = *Child<LeadView>(Page(), "LeadIn");
  EXPECT_EQ(view.Lead().DstWidth, 200.0F);
  // At 200 % the picture is 200 by 100 dots, centred at (414 - 200) / 2 = 107 and (292 - 100) / 2
  // = 96.
  EXPECT_EQ(Child<QWidget>(Page(), "Panel10")->geometry(), QRect(107, 96, 200, 100));

  // The other source still shows at 100 %, and the list follows it.
  Child<QToolButton>(Page(), "abbInFrameTop")->click();
  EXPECT_EQ(view.Lead().DstWidth, 100.0F);
  EXPECT_EQ(scale.currentText(), "100");
  Child<QToolButton>(Page(), "abbInFrameNext")->click();
  // Coming back to b.bmp brings its 200 % back without a new choice, so the zoom is kept with the
  // source and not with the view.
  EXPECT_EQ(view.Lead().DstWidth, 200.0F);
  EXPECT_EQ(scale.currentText(), "200");
}

}  // namespace
}  // namespace dw
