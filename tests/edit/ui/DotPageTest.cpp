/*
 * Drives the dot page of a real window as a user would and checks what reaches the device frames.
 * Mouse and key events go in through QTest; results are read back from window->Output, its undo
 * history and grabbed canvas pixels. The fixture opens a window for each test and closes it at the
 * end, and BlankFrames gives a known start of empty frames and an empty history on which Dot, Drag
 * and Key then act. Undo is checked by comparing a frame's dots with a copy taken before the step.
 * Positions in the strip count from 1, indexes into the frame lists from 0.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "core/ApplyBackgroundColor.h"
#include "core/ReduceToDeviceLevels.h"
#include "edit/DotLevels.h"
#include "edit/ui/DotCanvas.h"
#include "edit/ui/DotPage.h"
#include "edit/ui/FrameStrip.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/OutputFixtures.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

// Size of a device frame in dots. Expected positions below are worked out from it, the last dot
// being (159, 53), so another size would change them too.
constexpr int kWidth = 160;
constexpr int kHeight = 54;

// The dots of a device frame as a set to compare: (x, y) -> level.
using Dotted = std::vector<std::uint8_t>;

// Returns by value, so dots taken before an edit stay as they were and can be compared after an
// undo.
Dotted DotsOf(const Raster& frame) { return Dots(frame); }

// Tests rely on a fresh raster reading level 0 at every dot.
Raster Blank() { return Raster(kWidth, kHeight, 2); }

class DotPageWindow : public WindowTest {
 protected:
  void SetUp() override {
    PlaceShippedCatalog();
    Open();
    // Key() sends to the focused widget, and Qt reports one only while a window of the application
    // is active. The ASSERT keeps the test body from running if activation fails.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // Closes whichever window is open, so a test that closes its window itself opens another before
  // it ends.
  void TearDown() override { EXPECT_TRUE(Close(Answer::Ok)); }

  // `count` blank frames, the first shown on the dot page.
  void BlankFrames(int count) {
    // The frames must exist before their device side is replaced. The history is cleared after the
    // setup, so a test's own first edit makes Count() 1.
    AddOutputFrames(*window, count);
    for (int i = 0; i < count; ++i) window->Output.SetDeviceFrame(i, Blank());
    window->Output.History().Clear();
    Strip().ShowFrame(1);
    ShowPage();
  }
  void ShowPage() {
    Child<QTabWidget>(*window, "pc")->setCurrentWidget(Child<QWidget>(*window, "TabSheet5"));
  }

  FrameStrip& Strip() { return *Child<FrameStrip>(*window, "Panel11"); }
  DotCanvas& Canvas() { return *Child<DotCanvas>(*window, "LeadDots"); }
  QToolButton& Button(const char* name) { return *Child<QToolButton>(*window, name); }
  int Position() { return Child<QSlider>(*window, "tbOutPre")->value(); }
  const Raster& Frame(int index) { return window->Output.Device().BitmapListItem(index); }
  // The slider counts from 1 and the list from 0: position 2 is item 1.
  const Raster& Shown() { return Frame(Position() - 1); }
  int Level(int x, int y) { return Shown().IndexAt(x, y); }

  // The pixel in the middle of a dot, clear of the grid at its edge. At zoom 2 dot (17, 9) gives
  // (35, 19); at zoom 8 dot (5, 5) gives (44, 44). The zoom is read at each call, so the result
  // stays right after the zoom slider moves.
  QPoint At(int x, int y) {
    const int zoom = Canvas().Zoom();
    return {x * zoom + zoom / 2, y * zoom + zoom / 2};
  }
  void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(&Canvas(), button, {}, At(x, y));
  }
  void MoveTo(int x, int y) { QTest::mouseMove(&Canvas(), At(x, y)); }
  void Release(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(&Canvas(), button, {}, At(x, y));
  }
  // The mouse jumps from one end to the other in a single move event, with none for the dots
  // between.
  void Drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
    Press(from.x(), from.y(), button);
    MoveTo(to.x(), to.y());
    Release(to.x(), to.y(), button);
  }
  // The focus decides who gets the key, as it does for a user, so tests that depend on it set it
  // first. With no focused widget the window itself gets the key.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : static_cast<QWidget*>(window.get()),
                    static_cast<Qt::Key>(key), modifiers);
  }
  void Undo() { Button("abbUndo3").click(); }
  // Draws one dot of `level` with the pencil into the frame shown.
  void Dot(int x, int y, int level) {
    // The pencil and the level stay chosen afterwards, so a later stroke in the same test uses
    // them unless it picks others.
    Button("abbDotPen").click();
    Button(("abbDotLevel" + std::to_string(level)).c_str()).click();
    Press(x, y);
    Release(x, y);
  }
};

TEST_F(DotPageWindow, IsTheLastPageAndShowsTheFrameTheStripShows) {
  AddOutputFrames(*window, 3);
  auto* pages = Child<QTabWidget>(*window, "pc");
  EXPECT_EQ(pages->indexOf(Child<QWidget>(*window, "TabSheet5")), 4);
  EXPECT_EQ(pages->tabText(4), QStringLiteral("ドット"));
  // The frame is chosen before the page is turned to, so the canvas has to show frame 2 without a
  // frame change while it is in view.
  Strip().ShowFrame(2);
  ShowPage();
  // The largest zoom that fits the page: twice, 320 x 108 pixels.
  EXPECT_EQ(Canvas().Zoom(), 2);
  EXPECT_EQ(Canvas().size(), QSize(kWidth * 2, kHeight * 2));
  const QImage shown = Canvas().grab().toImage();
  const ColorLevels& levels = window->Levels;
  // The expected pixels come from the device frame itself, item 1 for position 2, tinted with the
  // window's levels and colour code. The dots compared include two opposite corners, so a shift or
  // a wrong scale would show.
  const Raster tinted = ApplyBackgroundColor(Frame(1), levels, window->Output.ColorCode());
  for (const QPoint dot : {QPoint(0, 0), QPoint(17, 9), QPoint(159, 53), QPoint(80, 30)}) {
    const Rgb colour = tinted.At(dot.x(), dot.y());
    EXPECT_EQ(shown.pixelColor(At(dot.x(), dot.y())), QColor(colour.r, colour.g, colour.b))
        << dot.x() << "," << dot.y();
  }
  // From 4x up a grid separates the dots.
  Child<QSlider>(*window, "tbDotZoom")->setValue(4);
  EXPECT_EQ(Canvas().size(), QSize(kWidth * 4, kHeight * 4));
  // At 4x the first dot covers the pixels 0 to 3, so x = 3 is its last column, where the grid line
  // runs.
  EXPECT_EQ(Canvas().grab().toImage().pixelColor(3, 1), QColor(0x50, 0x50, 0x50));
}

// The page follows what other controls change: the background colour, and
// the frames cleared from the strip.
TEST_F(DotPageWindow, FollowsTheColourAndTheClearedFrames) {
  BlankFrames(2);
  Dot(0, 0, 3);
  // Grabs the canvas anew at each call, so each check sees the state after the latest change.
  const auto lit = [&] { return Canvas().grab().toImage().pixelColor(At(0, 0)); };
  // Level 3 is white while all three colours are at full; with green at 0 red and blue remain,
  // which gives (255, 0, 255).
  EXPECT_EQ(lit(), QColor(255, 255, 255));
  Child<QSlider>(*window, "tbGreen")->setValue(0);
  EXPECT_EQ(lit(), QColor(255, 0, 255));
  Button("abbOutPreClr").click();
  // With no frame left the canvas shrinks to nothing and takes no input.
  EXPECT_TRUE(Canvas().size().isEmpty());
  EXPECT_FALSE(Canvas().isEnabled());
}

TEST_F(DotPageWindow, ItsToolsFollowTheTextPagesControlStates) {
  ShowPage();
  for (const char* name : {"LeadDots", "abbDotPen", "abbDotFill", "abbDotInvert", "abbDotBack",
                           "abbOutPreDup", "abbOutPreLater"}) {
    EXPECT_FALSE(Child<QWidget>(*window, name)->isEnabled()) << name;
  }
  BlankFrames(2);
  for (const char* name : {"LeadDots", "abbDotPen", "abbDotFill", "abbDotInvert", "abbDotBack",
                           "abbOutPreDup", "abbOutPreLater"}) {
    EXPECT_TRUE(Child<QWidget>(*window, name)->isEnabled()) << name;
  }
  // The canvas is enabled together with the text page's insert button, so a change to the control
  // states of one has to keep the other in step.
  EXPECT_EQ(Child<QWidget>(*window, "LeadDots")->isEnabled(),
            Child<QWidget>(*window, "abbInsFont")->isEnabled());
  // While the frames play nothing is drawn, by mouse or by key.
  Button("abbOutPrePlay").click();
  EXPECT_FALSE(Canvas().isEnabled());
  EXPECT_FALSE(Button("abbDotInvert").isEnabled());
  // Right would shift the frame by one dot and add an undo step; the count of 0 after the stop
  // shows that it did neither.
  Key(Qt::Key_Right);
  Button("abbOutPreStop").click();
  EXPECT_TRUE(Canvas().isEnabled());
  EXPECT_EQ(window->Output.History().Count(), 0);
}

// A drag draws a stroke with no gap however far the mouse jumps between two
// events; the right button draws level 0; each stroke is one undo step.
TEST_F(DotPageWindow, PencilDrawsContinuousStrokesEachOneUndoStep) {
  BlankFrames(1);
  // No tool is clicked here: the pencil is already chosen when the page opens.
  Button("abbDotLevel2").click();
  Press(2, 2);
  // One event takes the mouse 38 dots to the right, so the dots between have to be filled in by
  // the stroke.
  MoveTo(40, 2);
  MoveTo(40, 20);
  Release(40, 20);
  for (int x = 2; x <= 40; ++x) EXPECT_EQ(Level(x, 2), 2) << x;
  for (int y = 2; y <= 20; ++y) EXPECT_EQ(Level(40, y), 2) << y;
  // The stroke is one dot wide and turns at (40, 2): nothing lies past the corner or inside it.
  EXPECT_EQ(Level(41, 2), 0);
  EXPECT_EQ(Level(39, 3), 0);
  // Press, two moves and release together make one step.
  EXPECT_EQ(window->Output.History().Count(), 1);
  const Dotted afterFirst = DotsOf(Shown());

  // Level 2 is still chosen, yet the right button draws 0. The dot at x = 9, just before the drag,
  // keeps its 2.
  Drag({10, 2}, {12, 2}, Qt::RightButton);
  for (int x = 10; x <= 12; ++x) EXPECT_EQ(Level(x, 2), 0) << x;
  EXPECT_EQ(Level(9, 2), 2);
  EXPECT_EQ(window->Output.History().Count(), 2);

  // Steps come off newest first: the first undo brings back the erased dots, the second the blank
  // frame. The history is then empty, which disables the button.
  Undo();
  EXPECT_EQ(DotsOf(Shown()), afterFirst);
  Undo();
  EXPECT_EQ(DotsOf(Shown()), DotsOf(Blank()));
  EXPECT_FALSE(Button("abbUndo3").isEnabled());
}

TEST_F(DotPageWindow, LinesAndRectanglesFollowTheDragAndLeaveNoTrail) {
  // Dots in `set` must end at level 3 and dots in `clear` at level 0.
  struct Case {
    const char* tool;
    bool filled;
    QPoint from;
    QPoint to;
    std::vector<QPoint> set;
    std::vector<QPoint> clear;
  };
  // The mouse passes (20, 20) on its way, so a lit dot there would be left from an earlier form of
  // the shape. The first rectangle is dragged from its lower right corner (9, 8) up to (5, 5) and
  // must still cover x 5 to 9 and y 5 to 8. Unfilled it leaves (7, 6) at 0; filled it sets it.
  const Case cases[] = {
      {"abbDotLine",
       false,
       {0, 0},
       {10, 0},
       {{0, 0}, {5, 0}, {10, 0}},
       {{11, 0}, {20, 20}, {5, 5}}},
      {"abbDotLine", false, {30, 40}, {20, 30}, {{30, 40}, {25, 35}, {20, 30}}, {{25, 36}}},
      {"abbDotRect",
       false,
       {9, 8},
       {5, 5},
       {{5, 5}, {9, 5}, {5, 8}, {9, 8}, {7, 5}},
       {{7, 6}, {20, 20}, {10, 8}}},
      {"abbDotRect", true, {5, 5}, {9, 8}, {{5, 5}, {7, 6}, {9, 8}}, {{10, 8}, {4, 5}, {20, 20}}},
  };
  BlankFrames(1);
  Button("abbDotLevel3").click();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tool << (c.filled ? " filled" : ""));
    window->Output.SetDeviceFrame(0, Blank());
    Button(c.tool).click();
    Child<QCheckBox>(*window, "ckDotFilled")->setChecked(c.filled);
    // The shape follows the mouse through (20, 20) before it ends.
    Press(c.from.x(), c.from.y());
    MoveTo(20, 20);
    MoveTo(c.to.x(), c.to.y());
    Release(c.to.x(), c.to.y());
    for (const QPoint p : c.set) EXPECT_EQ(Level(p.x(), p.y()), 3) << p.x() << "," << p.y();
    for (const QPoint p : c.clear) EXPECT_EQ(Level(p.x(), p.y()), 0) << p.x() << "," << p.y();
    // The count is compared with itself, not with a fixed number: one undo must take off one step
    // and with it the whole shape, however often the shape was redrawn during the drag.
    const int steps = window->Output.History().Count();
    Undo();
    EXPECT_EQ(window->Output.History().Count(), steps - 1);
    EXPECT_EQ(DotsOf(Shown()), DotsOf(Blank()));
  }
}

TEST_F(DotPageWindow, FillTakesTheFourConnectedDotsOfOneLevelAndTheEyedropperALevel) {
  BlankFrames(1);
  Raster walled = Blank();
  // A wall of level 2 from top to bottom splits the frame into x 0 to 79 and x 81 to 159.
  for (int y = 0; y < kHeight; ++y) walled.SetIndex(80, y, 2);
  window->Output.SetDeviceFrame(0, walled);
  Strip().ShowFrame(1);

  Button("abbDotPick").click();
  Press(80, 10);
  Release(80, 10);
  // The eyedropper takes the level under it, here the wall's 2, and presses that level's button.
  EXPECT_TRUE(Button("abbDotLevel2").isChecked());

  Button("abbDotLevel1").click();
  Button("abbDotFill").click();
  Press(10, 10);
  Release(10, 10);
  // The fill started at (10, 10) reaches the far ends of the left part but neither changes the
  // wall nor crosses it.
  for (const QPoint p : {QPoint(0, 0), QPoint(79, 53), QPoint(40, 20)}) {
    EXPECT_EQ(Level(p.x(), p.y()), 1) << p.x() << "," << p.y();
  }
  EXPECT_EQ(Level(80, 5), 2);
  EXPECT_EQ(Level(81, 5), 0);
  // Only the fill is counted: picking a level changes no dot and adds no step.
  EXPECT_EQ(window->Output.History().Count(), 1);
  Undo();
  EXPECT_EQ(DotsOf(Shown()), DotsOf(walled));
}

// Copy in one frame, paste into the next, move the pasted dots by dragging
// the selection, delete them; each a step of its own.
TEST_F(DotPageWindow, SelectionCopiesPastesMovesAndDeletesAcrossFrames) {
  BlankFrames(2);
  Raster marked = Blank();
  // The levels differ by column: x = 10, 11, 12, 13 give 2, 3, 1, 2. None is 0, so a copy that is
  // cut short or off by a column does not compare equal.
  for (int y = 5; y <= 7; ++y) {
    for (int x = 10; x <= 13; ++x) marked.SetIndex(x, y, static_cast<std::uint8_t>(1 + x % 3));
  }
  window->Output.SetDeviceFrame(0, marked);
  Strip().ShowFrame(1);

  Key(Qt::Key_M);
  EXPECT_TRUE(Button("abbDotSelect").isChecked());
  Drag({10, 5}, {13, 7});
  // Both end dots belong to the selection: x 10 to 13 is 4 wide, y 5 to 7 is 3 high.
  EXPECT_EQ(Canvas().Selection(), (PixelRect{10, 5, 4, 3}));
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(window->Output.History().Count(), 0);

  Key(Qt::Key_BracketRight);
  EXPECT_EQ(Position(), 2);
  Key(Qt::Key_V, Qt::ControlModifier);
  // The paste lands at the place the dots were copied from, not in a corner of the frame.
  EXPECT_EQ(CopyRegion(Shown(), {10, 5, 4, 3}), CopyRegion(marked, {10, 5, 4, 3}));
  const Dotted pasted = DotsOf(Shown());

  // The drag starts inside the selection left by the paste, so it moves the dots instead of
  // selecting anew. It goes 40 right and 20 down, which takes the corner from (10, 5) to (50, 25).
  Drag({11, 6}, {51, 26});
  EXPECT_EQ(Canvas().Selection(), (PixelRect{50, 25, 4, 3}));
  EXPECT_EQ(CopyRegion(Shown(), {50, 25, 4, 3}), CopyRegion(marked, {10, 5, 4, 3}));
  // Moving leaves level 0 behind at the old place.
  EXPECT_EQ(CopyRegion(Shown(), {10, 5, 4, 3}), CopyRegion(Blank(), {10, 5, 4, 3}));
  const Dotted moved = DotsOf(Shown());

  Key(Qt::Key_Delete);
  EXPECT_EQ(DotsOf(Shown()), DotsOf(Blank()));
  // The three steps are the paste, the move and the deletion; copying and changing frames add
  // none.
  EXPECT_EQ(window->Output.History().Count(), 3);
  // The frame copied from stays as it was.
  EXPECT_EQ(DotsOf(Frame(0)), DotsOf(marked));

  Undo();
  EXPECT_EQ(DotsOf(Shown()), moved);
  Undo();
  EXPECT_EQ(DotsOf(Shown()), pasted);
  Undo();
  EXPECT_EQ(DotsOf(Shown()), DotsOf(Blank()));
}

TEST_F(DotPageWindow, ShiftsFlipsAndInversionAreOneStepEach) {
  // A key, or a button when one is named.
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* button;
    QPoint lit;
  };
  // Each case starts from one dot at (1, 1). With Shift an arrow goes eight dots, 1 + 8 = 9. A
  // flip mirrors about the middle: x becomes 159 - 1 = 158, y becomes 53 - 1 = 52.
  const Case cases[] = {
      {"right", Qt::Key_Right, Qt::NoModifier, nullptr, {2, 1}},
      {"left", Qt::Key_Left, Qt::NoModifier, nullptr, {0, 1}},
      {"down", Qt::Key_Down, Qt::NoModifier, nullptr, {1, 2}},
      {"up", Qt::Key_Up, Qt::NoModifier, nullptr, {1, 0}},
      {"right by eight", Qt::Key_Right, Qt::ShiftModifier, nullptr, {9, 1}},
      {"down by eight", Qt::Key_Down, Qt::ShiftModifier, nullptr, {1, 9}},
      {"flip horizontally", 0, Qt::NoModifier, "abbDotFlipH", {158, 1}},
      {"flip vertically", 0, Qt::NoModifier, "abbDotFlipV", {1, 52}},
  };
  BlankFrames(1);
  Raster one = Blank();
  one.SetIndex(1, 1, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Setting a frame directly adds no undo step, and the round before has undone its own, so the
    // count is 1 in each round.
    window->Output.SetDeviceFrame(0, one);
    Strip().ShowFrame(1);
    if (c.button != nullptr) {
      Button(c.button).click();
    } else {
      Key(c.key, c.modifiers);
    }
    Raster expected = Blank();
    expected.SetIndex(c.lit.x(), c.lit.y(), 3);
    EXPECT_EQ(DotsOf(Shown()), DotsOf(expected));
    EXPECT_EQ(window->Output.History().Count(), 1);
    Undo();
    EXPECT_EQ(DotsOf(Shown()), DotsOf(one));
  }
  Button("abbDotInvert").click();
  // Inverting swaps the ends of the scale: the one dot at 3 goes to 0 and the empty ones go to 3.
  EXPECT_EQ(Level(1, 1), 0);
  EXPECT_EQ(Level(0, 0), 3);
  Undo();
  EXPECT_EQ(DotsOf(Shown()), DotsOf(one));
}

TEST_F(DotPageWindow, KeysChooseToolsLevelsFramesAndTheOnionSkinOnThisPageOnly) {
  BlankFrames(3);
  // The pencil is the tool at the start, so it comes last: by then its key has to switch back from
  // another tool. It is also the tool expected to be unchanged at the end.
  const std::pair<Qt::Key, const char*> tools[] = {
      {Qt::Key_L, "abbDotLine"}, {Qt::Key_R, "abbDotRect"},   {Qt::Key_G, "abbDotFill"},
      {Qt::Key_I, "abbDotPick"}, {Qt::Key_M, "abbDotSelect"}, {Qt::Key_B, "abbDotPen"}};
  for (const auto& [key, tool] : tools) {
    Key(key);
    EXPECT_TRUE(Button(tool).isChecked()) << tool;
  }
  // The keys run one ahead of the levels: 1 chooses level 0 and 4 chooses level 3.
  for (int level = 0; level < 4; ++level) {
    Key(Qt::Key_1 + level);
    EXPECT_TRUE(Button(("abbDotLevel" + std::to_string(level)).c_str()).isChecked()) << level;
  }
  // Three presses from frame 1 of 3 go to 2, then 3, and the last one stays at 3.
  Key(Qt::Key_BracketRight);
  Key(Qt::Key_BracketRight);
  Key(Qt::Key_BracketRight);
  EXPECT_EQ(Position(), 3);
  Key(Qt::Key_BracketLeft);
  EXPECT_EQ(Position(), 2);
  Key(Qt::Key_O);
  EXPECT_TRUE(Child<QCheckBox>(*window, "ckDotOnion")->isChecked());

  // On another page the same keys must do nothing: L would choose the line and the bracket would
  // go to frame 3.
  Child<QTabWidget>(*window, "pc")->setCurrentIndex(0);
  Key(Qt::Key_L);
  Key(Qt::Key_BracketRight);
  EXPECT_TRUE(Button("abbDotPen").isChecked());
  EXPECT_EQ(Position(), 2);
}

// Delete and the arrows are the strip's while it has the focus, the page's
// otherwise.
TEST_F(DotPageWindow, TheFocusedStripKeepsItsKeysOnThisPage) {
  BlankFrames(3);
  Strip().ShowFrame(2);
  Dot(5, 5, 3);
  // With the strip's slider focused, Right goes on to frame 3 and leaves the dots of frame 2
  // alone.
  Child<QSlider>(*window, "tbOutPre")->setFocus();
  Key(Qt::Key_Right);
  EXPECT_EQ(Position(), 3);
  EXPECT_EQ(Frame(1).IndexAt(5, 5), 3);
  Canvas().setFocus();
  // With the canvas focused the bracket goes back from frame 3 to 2, and Right then shifts the
  // dots, taking the one at x = 5 to 6 while the position stays 2.
  Key(Qt::Key_BracketLeft);
  Key(Qt::Key_Right);
  EXPECT_EQ(Position(), 2);
  EXPECT_EQ(Frame(1).IndexAt(6, 5), 3);
  EXPECT_EQ(Frame(1).IndexAt(5, 5), 0);
}

// The onion skin shows a neighbour's dot in a dark cell of the frame shown.
TEST_F(DotPageWindow, OnionSkinShowsTheFramesBeforeAndAfter) {
  BlankFrames(3);
  Raster before = Blank();
  // The neighbours have their dots in different columns, 5 before and 7 after, so the checks can
  // tell which of them is shown.
  before.SetIndex(5, 5, 3);
  Raster after = Blank();
  after.SetIndex(7, 5, 3);
  window->Output.SetDeviceFrame(0, before);
  window->Output.SetDeviceFrame(2, after);
  Strip().ShowFrame(2);
  Child<QSlider>(*window, "tbDotZoom")->setValue(8);
  const auto centre = [&](int x) { return Canvas().grab().toImage().pixelColor(At(x, 5)); };
  // Read while the onion skin is still off, as the colour of an unlit cell.
  const QColor dark = centre(5);
  Child<QCheckBox>(*window, "ckDotOnion")->setChecked(true);
  EXPECT_NE(centre(5), dark);
  // The first box shows only the frame before; the one after appears when the second box is ticked
  // too.
  EXPECT_EQ(centre(7), dark);
  Child<QCheckBox>(*window, "ckDotOnionNext")->setChecked(true);
  EXPECT_EQ(centre(7), centre(5));
  // The frame's own lit dot is drawn whole over it.
  Dot(5, 5, 1);
  // At 8x the middle of the cell is pixel 44 and its first corner pixel 40. The same colour at
  // both means the dot fills the cell and is not a smaller mark.
  const QImage shown = Canvas().grab().toImage();
  EXPECT_EQ(shown.pixelColor(At(5, 5)), shown.pixelColor(5 * 8, 5 * 8));
}

TEST_F(DotPageWindow, FrameStepsKeepBothListsParallelUpToTheLimit) {
  // One frame short of the limit, so the duplicate below is the last that fits.
  AddOutputFrames(*window, OutputFrames::kMaxFrames - 1);
  window->Output.History().Clear();
  Strip().ShowFrame(10);
  const std::vector<Raster> colours = Pictures(window->Output.Colour());
  const std::vector<Raster> devices = Pictures(window->Output.Device());
  const Raster colour = window->Output.Colour().BitmapListItem(9);
  // Copied, since the steps below change the list it comes from.
  const Raster device = Frame(9);

  Button("abbOutPreDup").click();
  ASSERT_EQ(window->Output.Count(), OutputFrames::kMaxFrames);
  EXPECT_EQ(window->Output.Colour().BitmapListCount(), OutputFrames::kMaxFrames);
  // The duplicate goes in right after frame 10 and becomes the one shown; both lists must have it
  // at item 10.
  EXPECT_EQ(Position(), 11);
  EXPECT_EQ(Frame(10), device);
  EXPECT_EQ(window->Output.Colour().BitmapListItem(10), colour);
  EXPECT_TRUE(prompter.statusErrors.empty());

  // At the limit both buttons only report an error. They add nothing to the history either, as the
  // count of steps further down shows.
  for (const char* refused : {"abbOutPreDup", "abbOutPreInsBlank"}) {
    SCOPED_TRACE(refused);
    Button(refused).click();
    EXPECT_EQ(window->Output.Count(), OutputFrames::kMaxFrames);
    ASSERT_FALSE(prompter.statusErrors.empty());
    EXPECT_EQ(prompter.statusErrors.back().status, 9);
    EXPECT_NE(prompter.statusErrors.back().text.find("90"), std::string::npos);
  }

  // Frame 20 one place earlier, then two later.
  const Raster twentieth = Frame(19);
  // The colour frame just before frame 20 is followed too, because it has to give way: moving
  // frame 20 earlier pushes it from item 18 to 19, and moving back returns it. This shows that the
  // colour list is reordered with the device list.
  const Raster nineteenthColour = window->Output.Colour().BitmapListItem(18);
  Strip().ShowFrame(20);
  Button("abbOutPreEarlier").click();
  EXPECT_EQ(Position(), 19);
  EXPECT_EQ(Frame(18), twentieth);
  EXPECT_EQ(window->Output.Colour().BitmapListItem(19), nineteenthColour);
  Button("abbOutPreLater").click();
  Button("abbOutPreLater").click();
  EXPECT_EQ(Position(), 21);
  EXPECT_EQ(Frame(20), twentieth);
  EXPECT_EQ(window->Output.Colour().BitmapListItem(18), nineteenthColour);
  EXPECT_EQ(window->Output.Colour().BitmapListCount(), window->Output.Count());

  const int steps = window->Output.History().Count();
  // The duplicate, one move earlier and two later; undoing them also restores the position, 10.
  EXPECT_EQ(steps, 4);
  for (int i = 0; i < steps; ++i) Child<QToolButton>(*window, "abbUndo")->click();
  EXPECT_EQ(Pictures(window->Output.Colour()), colours);
  EXPECT_EQ(Pictures(window->Output.Device()), devices);
  EXPECT_EQ(Position(), 10);
}

TEST_F(DotPageWindow, InsertingABlankFrameGoesAfterTheOneShown) {
  BlankFrames(2);
  // Marks the first frame, so that it can be told from the blank one inserted after it.
  Dot(0, 0, 3);
  Strip().ShowFrame(1);
  Button("abbOutPreInsBlank").click();
  ASSERT_EQ(window->Output.Count(), 3);
  EXPECT_EQ(Position(), 2);
  EXPECT_EQ(DotsOf(Frame(1)), DotsOf(Blank()));
  EXPECT_EQ(window->Output.Colour().BitmapListItem(1), Raster(kWidth, kHeight, 24));
  EXPECT_EQ(Frame(0).IndexAt(0, 0), 3);
  Child<QToolButton>(*window, "abbUndo")->click();
  EXPECT_EQ(window->Output.Count(), 2);
}

// Applying an effect to all frames makes them afresh and so drops dot
// edits: it asks first, until told not to ask again, which the settings keep.
TEST_F(DotPageWindow, ApplyingAnEffectToAllFramesAsksBeforeItRemovesDotEdits) {
  BlankFrames(2);
  auto& apply = *Child<QToolButton>(*window, "abbDesideEfA");
  Dot(3, 3, 3);
  // Answers are queued before the click that uses them. Here the second value, not to ask again,
  // comes with Cancel and has no effect: the next click asks again.
  prompter.dotEditsAnswers.push_back({Answer::Cancel, true});
  apply.click();
  ASSERT_EQ(prompter.dotEditsQuestions.size(), 1U);
  EXPECT_NE(prompter.dotEditsQuestions[0].texts.Question.find("ドット"), std::string::npos);
  EXPECT_FALSE(prompter.dotEditsQuestions[0].texts.DontAskAgain.empty());
  EXPECT_EQ(Frame(0).IndexAt(3, 3), 3);

  prompter.dotEditsAnswers.push_back({Answer::Ok, false});
  apply.click();
  EXPECT_EQ(prompter.dotEditsQuestions.size(), 2U);
  EXPECT_NE(DotsOf(Frame(0)), DotsOf(Blank()));  // the frames made afresh
  // The edited dot has the level that reducing the colour frame gives, so nothing of the edit
  // remains.
  EXPECT_EQ(Frame(0).IndexAt(3, 3),
            ReduceToDeviceLevels(ColourFrame(0), Dither::Burkes).IndexAt(3, 3));

  // No edits since: nothing to ask.
  apply.click();
  EXPECT_EQ(prompter.dotEditsQuestions.size(), 2U);

  ShowPage();
  Dot(4, 4, 0);
  // This time not asking again comes with Ok, so the new edit at (5, 5) is dropped by the next
  // click without a fourth question.
  prompter.dotEditsAnswers.push_back({Answer::Ok, true});
  apply.click();
  Dot(5, 5, 0);
  apply.click();
  EXPECT_EQ(prompter.dotEditsQuestions.size(), 3U);
  // The settings file is read only after closing, and the window opened next has to take the
  // choice up from it.
  ASSERT_TRUE(Close(Answer::Ok));
  EXPECT_NE(ReadBytes(SettingsFile()).find("[Dots]\nAskBeforeApply=0"), std::string::npos);
  Open();
  ShowPage();
  AddOutputFrames(*window, 1);
  Strip().ShowFrame(1);
  Dot(1, 1, 2);
  // Looked up anew, because `apply` refers to the button of the window that was closed.
  Child<QToolButton>(*window, "abbDesideEfA")->click();
  EXPECT_EQ(prompter.dotEditsQuestions.size(), 3U);
}

TEST_F(DotPageWindow, SavingAndLoadingKeepsEveryEditedDot) {
  AddOutputFrames(*window, 3);
  ShowPage();
  Dot(0, 0, 3);
  Dot(159, 53, 0);
  // Two steps on to frame 3, which leaves frame 2 unedited: the file must keep edited and unedited
  // frames alike.
  Key(Qt::Key_BracketRight);
  Key(Qt::Key_BracketRight);
  Button("abbDotInvert").click();
  Dot(80, 27, 1);
  std::vector<Dotted> edited;
  for (int i = 0; i < 3; ++i) edited.push_back(DotsOf(Frame(i)));

  test::TempDir folder;
  const std::filesystem::path file = folder.Path() / "edited.qma";
  prompter.saveFileAnswers.push_back(file);
  Button("abbFSave").click();
  // The frames are cleared before loading, so what is compared below can only have come from the
  // file.
  Button("abbOutPreClr").click();
  prompter.openFileAnswers.push_back(file);
  Button("abbFLoad").click();
  ASSERT_EQ(window->Output.Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(DotsOf(Frame(i)), edited[static_cast<std::size_t>(i)]) << i;
  EXPECT_TRUE(prompter.dotEditsQuestions.empty());
}

}  // namespace
}  // namespace dw
