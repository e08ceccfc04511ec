#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "core/ApplyBackgroundColor.h"
#include "core/CutArea.h"
#include "core/engine/Resize.h"
#include "core/ui/LeadView.h"
#include "edit/ui/FrameStrip.h"
#include "input/ui/InputPage.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/InputFiles.h"
#include "tests/support/ui/OutputFixtures.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

CropArea Corners(int left, int top, int right, int bottom) {
  CropArea area;
  area.Left = left;
  area.Top = top;
  area.Right = right;
  area.Bottom = bottom;
  return area;
}

// Moves an area's corners, keeping what else it records.
void SetCorners(CropArea& area, int left, int top, int right, int bottom) {
  area.Left = left;
  area.Top = top;
  area.Right = right;
  area.Bottom = bottom;
}

bool SameCorners(const CropArea& a, const CropArea& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

std::string CornersText(const CropArea& area) {
  return "(" + std::to_string(area.Left) + "," + std::to_string(area.Top) + ")-(" +
         std::to_string(area.Right) + "," + std::to_string(area.Bottom) + ")";
}

class CropAreas : public WindowTest {
 protected:
  void SetUp() override {
    PlaceShippedCatalog();
    Open();
  }
  void TearDown() override { EXPECT_TRUE(Close(Answer::Ok)); }

  InputPage& Page() const { return *Child<InputPage>(*window, "TabSheet1"); }
  LeadView& View() const { return *Child<LeadView>(Page(), "LeadIn"); }
  CropArea& Start() const { return window->Areas.start; }
  CropArea& End() const { return window->Areas.end; }

  // The outline the view shows for an area, in view coordinates.
  QRect OutlineOf(const CropArea& area) const {
    const TLead& lead = View().Lead();
    return {static_cast<int>(lead.DstLeft) + area.Left, static_cast<int>(lead.DstTop) + area.Top,
            area.Right - area.Left, area.Bottom - area.Top};
  }
  std::vector<QRect> Outlines() const { return View().Outlines(); }

  // What the source pane shows for an area cut at `zoom` from the view's
  // picture.
  Raster PreviewOf(const CropArea& area, int zoom) const {
    const LeadView& pane = *Child<LeadView>(*window, "LeadColor");
    return Resize(CutArea(area, zoom, View().Lead().Bitmap(), 160, 54), pane.width(),
                  pane.height());
  }
  const Raster& SourcePane() const {
    return Child<LeadView>(*window, "LeadColor")->Lead().Bitmap();
  }

  // The mouse on the input view, as the window system delivers it.
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                  : button != Qt::NoButton           ? Qt::MouseButtons(button)
                                                                     : heldButtons_;
    QMouseEvent event(type, QPointF(at), View().mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&View(), &event);
    heldButtons_ = held;
  }
  // Hovers over `from`, presses there, moves to `to` and lets go.
  void Drag(QPoint from, QPoint to) {
    Mouse(QEvent::MouseMove, from);
    Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    Mouse(QEvent::MouseMove, to);
    Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&View(), &event);
  }
  // The user chooses a zoom in the zoom list.
  void ChooseZoom(const char* zoom) {
    QComboBox& scale = *Child<QComboBox>(Page(), "cbScale");
    scale.setCurrentIndex(scale.findText(zoom));
    ASSERT_EQ(scale.currentText(), zoom);
    Page().cbScaleOnChange(&scale);
  }
  // Input frame 1 is a picture of 600 x 400, frame 2 one of 300 x 100 with
  // the end area committed on it at 100 %.
  void AddLargeAndSmallPictureWithTheEndAreaOnTheSmall() {
    AddInputs({WriteCoordinateBmp(programFolder_.Path(), "a.bmp", 600, 400),
               WriteCoordinateBmp(programFolder_.Path(), "b.bmp", 300, 100)});
    ShowAtOneHundred();
    End() = Corners(10, 10, 110, 60);
    Child<QToolButton>(Page(), "abbCutE")->click();
    Child<QToolButton>(Page(), "abbCutE")->click();
    ASSERT_EQ(End().frameNumber, 2);
    ASSERT_EQ(End().pictureWidth, 300);
    Child<QToolButton>(Page(), "abbInFrameTop")->click();
    ShowAtOneHundred();
  }

 private:
  Qt::MouseButtons heldButtons_ = Qt::NoButton;
};

// The first press places the area on the frame shown without a question,
// centres the view on it and shows it in the panes and the status bar.
TEST_F(CropAreas, TheFirstPressPlacesTheAreaOnTheShownFrame) {
  AddTwoCoordinatePictures();
  Child<QToolButton>(Page(), "abbInFrameNext")->click();
  Start() = Corners(300, 200, 400, 260);

  Child<QToolButton>(Page(), "abbCutS")->click();

  EXPECT_TRUE(prompter.confirmQuestions.empty());
  EXPECT_TRUE(Start().editing);
  EXPECT_EQ(Start().frameNumber, 2);
  EXPECT_FALSE(window->Areas.firstPlacementPending[0]);
  EXPECT_TRUE(window->Areas.firstPlacementPending[1]);
  // Centred: the view is scrolled so that the area lies in its middle.
  const int expectedLeft = -(300 - (View().width() - 100 - 2) / 2);
  EXPECT_EQ(View().Lead().DstLeft, static_cast<float>(expectedLeft));
  EXPECT_EQ(Outlines(), std::vector<QRect>{OutlineOf(Start())});
  EXPECT_EQ(SourcePane(), PreviewOf(Start(), 100));
  const Raster& device = Child<LeadView>(*window, "LeadMono")->Lead().Bitmap();
  EXPECT_EQ(device.Bits(), 2);
  EXPECT_EQ(device.Palette(), ApplyBackgroundColor(Raster(1, 1, 2), ColorLevels(), 63).Palette());
  EXPECT_EQ(Child<QLabel>(*window, "StatusPanel0")->text().toStdString(),
            "Start 2: (300,200) 100×60 @ 100%");
}

// An area too large for the picture is fitted to it when placed.
TEST_F(CropAreas, APlacedAreaIsFittedToThePicture) {
  AddInputs({WriteCoordinateBmp(programFolder_.Path(), "small.bmp", 150, 40)});
  Child<QToolButton>(Page(), "abbCutS")->click();
  EXPECT_EQ(CornersText(Start()), "(0,0)-(150,40)");
  EXPECT_EQ(Outlines(), std::vector<QRect>{OutlineOf(Start())});
}

// Pressing again while another frame is shown asks; no brings the view
// back to the area's frame, OK moves the area to the frame shown.
TEST_F(CropAreas, PressingOnAnotherFrameAsksWhetherTheAreaMoves) {
  AddTwoCoordinatePictures();
  Child<QToolButton>(Page(), "abbCutS")->click();
  Child<QToolButton>(Page(), "abbCutS")->click();
  ASSERT_FALSE(Start().editing);
  Child<QToolButton>(Page(), "abbInFrameNext")->click();

  prompter.confirmAnswers.push_back(Answer::Cancel);
  Child<QToolButton>(Page(), "abbCutS")->click();
  ASSERT_EQ(prompter.confirmQuestions.size(), 1U);
  EXPECT_EQ(prompter.confirmQuestions[0].question, window->Texts.StartMoveQuestion);
  EXPECT_EQ(Child<QSlider>(Page(), "tbInFrame")->value(), 1);
  EXPECT_EQ(Start().frameNumber, 1);
  EXPECT_TRUE(Start().editing);
  EXPECT_EQ(Outlines(), std::vector<QRect>{OutlineOf(Start())});

  Child<QToolButton>(Page(), "abbCutS")->click();
  Child<QToolButton>(Page(), "abbInFrameNext")->click();
  prompter.confirmAnswers.push_back(Answer::Ok);
  Child<QToolButton>(Page(), "abbCutS")->click();
  EXPECT_EQ(Child<QSlider>(Page(), "tbInFrame")->value(), 2);
  EXPECT_EQ(Start().frameNumber, 2);
  EXPECT_EQ(Outlines(), std::vector<QRect>{OutlineOf(Start())});
}

// Pressing one area's button commits the other, which records its zoom,
// its frame and the picture's size, and takes its outline off.
TEST_F(CropAreas, PressingOneButtonCommitsTheOther) {
  AddTwoCoordinatePictures();
  Child<QToolButton>(Page(), "abbCutS")->click();
  Child<QToolButton>(Page(), "abbCutE")->click();
  EXPECT_FALSE(Child<QToolButton>(Page(), "abbCutS")->isChecked());
  EXPECT_FALSE(Start().editing);
  EXPECT_EQ(Start().zoom, 100);
  EXPECT_EQ(Start().pictureWidth, 600);
  EXPECT_EQ(Start().pictureHeight, 400);
  EXPECT_TRUE(End().editing);
  EXPECT_EQ(Outlines(), std::vector<QRect>{OutlineOf(End())});
  Child<QToolButton>(Page(), "abbCutE")->click();
  EXPECT_TRUE(Outlines().empty());
  EXPECT_EQ(Child<QLabel>(*window, "StatusPanel1")->text().toStdString(),
            "End 1: (0,0) 202×54 @ 100%");
}

// Answering no takes the view back to the area's frame at the area's zoom,
// though the frame's source was shown at another zoom since: the area keeps
// its corners and its zoom, and covers the same part of the picture.
TEST_F(CropAreas, AnsweringNoTakesTheViewBackToTheAreasZoom) {
  AddTwoCoordinatePictures();
  ChooseZoom("200");
  Start() = Corners(900, 600, 1100, 654);
  Child<QToolButton>(Page(), "abbCutS")->click();
  Child<QToolButton>(Page(), "abbCutS")->click();
  ASSERT_EQ(Start().zoom, 200);
  ASSERT_EQ(CornersText(Start()), "(900,600)-(1100,654)");
  ChooseZoom("100");
  Child<QToolButton>(Page(), "abbInFrameNext")->click();

  prompter.confirmAnswers.push_back(Answer::Cancel);
  Child<QToolButton>(Page(), "abbCutS")->click();
  ASSERT_EQ(prompter.confirmQuestions.size(), 1U);
  EXPECT_EQ(Child<QSlider>(Page(), "tbInFrame")->value(), 1);
  EXPECT_EQ(Child<QComboBox>(Page(), "cbScale")->currentText(), "200");
  EXPECT_EQ(View().Lead().DstWidth, 1200.0F);
  EXPECT_EQ(CornersText(Start()), "(900,600)-(1100,654)");
  EXPECT_EQ(Outlines(), std::vector<QRect>{OutlineOf(Start())});
  EXPECT_EQ(SourcePane(), PreviewOf(Start(), 200));
  Child<QToolButton>(Page(), "abbCutS")->click();
  EXPECT_EQ(Start().zoom, 200);
  EXPECT_EQ(CornersText(Start()), "(900,600)-(1100,654)");
}

// Inputs added or deleted before an area's frame take the area's frame
// number with its picture; deleting the area's own picture clears the area,
// which the next press then places afresh.
TEST_F(CropAreas, AreasFollowTheirPicturesAsInputsComeAndGo) {
  AddTwoCoordinatePictures();
  Child<QToolButton>(Page(), "abbInFrameNext")->click();
  Child<QToolButton>(Page(), "abbCutS")->click();
  Child<QToolButton>(Page(), "abbCutS")->click();
  Child<QToolButton>(Page(), "abbInFrameTop")->click();
  Child<QToolButton>(Page(), "abbCutE")->click();
  Child<QToolButton>(Page(), "abbCutE")->click();
  ASSERT_EQ(Start().frameNumber, 2);
  ASSERT_EQ(End().frameNumber, 1);

  // Before frame 1: both move on.
  AddInputs({WriteGreyAvi(programFolder_.Path(), "clip.avi", 3)}, kInsertBefore);
  EXPECT_EQ(Start().frameNumber, 5);
  EXPECT_EQ(End().frameNumber, 4);
  EXPECT_EQ(Child<QLabel>(*window, "StatusPanel0")->text().toStdString(),
            "Start 5: (0,0) 202×54 @ 100%");
  // After frame 4 (a.bmp, shown), before b.bmp: only the start area moves.
  Child<QSlider>(Page(), "tbInFrame")->setValue(4);
  AddInputs({WriteCoordinateBmp(programFolder_.Path(), "c.bmp", 600, 400)}, kInsertAfter);
  EXPECT_EQ(Start().frameNumber, 6);
  EXPECT_EQ(End().frameNumber, 4);

  // Deleting the video (frames 1..3) takes both back.
  Child<QSlider>(Page(), "tbInFrame")->setValue(2);
  Child<QToolButton>(*window, "abbDelPic")->click();
  EXPECT_EQ(Start().frameNumber, 3);
  EXPECT_EQ(End().frameNumber, 1);
  EXPECT_FALSE(window->Areas.firstPlacementPending[0]);

  // Deleting b.bmp, the start area's picture, clears the start area.
  Child<QSlider>(Page(), "tbInFrame")->setValue(3);
  Child<QToolButton>(*window, "abbDelPic")->click();
  EXPECT_EQ(Start().frameNumber, 1);
  EXPECT_EQ(Start().pictureWidth, 0);
  EXPECT_TRUE(window->Areas.firstPlacementPending[0]);
  EXPECT_FALSE(window->Areas.firstPlacementPending[1]);
  EXPECT_EQ(End().frameNumber, 1);
  ASSERT_EQ(Child<QSlider>(Page(), "tbInFrame")->value(), 2);
  Child<QToolButton>(Page(), "abbCutS")->click();
  EXPECT_TRUE(prompter.confirmQuestions.empty());
  EXPECT_EQ(Start().frameNumber, 2);
}

// The mouse grabs the edited area inside to move it and at its edges and
// corners to resize it, with the cursor telling which.
TEST_F(CropAreas, TheMouseMovesAndResizesTheEditedArea) {
  AddTwoCoordinatePictures();
  Start() = Corners(20, 30, 120, 90);
  Child<QToolButton>(Page(), "abbCutS")->click();
  const QPoint origin(static_cast<int>(View().Lead().DstLeft),
                      static_cast<int>(View().Lead().DstTop));

  struct Case {
    const char* name;
    QPoint hover;  // relative to the picture's origin
    Qt::CursorShape cursor;
  };
  for (const Case c : {Case{"inside", {70, 60}, Qt::SizeAllCursor},
                       Case{"2 pixels left of the left edge", {18, 60}, Qt::SizeHorCursor},
                       Case{"3 pixels left of the left edge", {17, 60}, Qt::ArrowCursor},
                       Case{"top edge", {70, 31}, Qt::SizeVerCursor},
                       Case{"bottom-right corner", {121, 91}, Qt::SizeFDiagCursor},
                       Case{"top-right corner", {119, 29}, Qt::SizeBDiagCursor}}) {
    Mouse(QEvent::MouseMove, origin + c.hover);
    EXPECT_EQ(View().cursor().shape(), c.cursor) << c.name;
  }

  Drag(origin + QPoint(70, 60), origin + QPoint(80, 65));
  EXPECT_EQ(CornersText(Start()), "(30,35)-(130,95)");
  EXPECT_EQ(Outlines(), std::vector<QRect>{OutlineOf(Start())});
  EXPECT_EQ(SourcePane(), PreviewOf(Start(), 100));
  EXPECT_EQ(Child<QLabel>(*window, "StatusPanel0")->text().toStdString(),
            "Start 1: (30,35) 100×60 @ 100%");

  // The top edge dragged past the bottom edge is refused; to within 10 of
  // it stops at a height of 10.
  Drag(origin + QPoint(80, 35), origin + QPoint(80, 100));
  EXPECT_EQ(CornersText(Start()), "(30,35)-(130,95)");
  Drag(origin + QPoint(80, 35), origin + QPoint(80, 90));
  EXPECT_EQ(CornersText(Start()), "(30,85)-(130,95)");
  // Moving without a button changes nothing.
  Mouse(QEvent::MouseMove, origin + QPoint(200, 200));
  EXPECT_EQ(CornersText(Start()), "(30,85)-(130,95)");
}

// With link ticked, letting go of the mouse gives the other area the
// edited one's corners, but not its zoom or frame.
TEST_F(CropAreas, LinkCopiesTheCornersOnRelease) {
  AddTwoCoordinatePictures();
  End().frameNumber = 2;
  End().zoom = 200;
  Start() = Corners(20, 30, 120, 90);
  Child<QToolButton>(Page(), "abbCutS")->click();
  Child<QCheckBox>(Page(), "ckLink")->setChecked(true);
  EXPECT_TRUE(SameCorners(End(), Start()));

  const QPoint origin(static_cast<int>(View().Lead().DstLeft),
                      static_cast<int>(View().Lead().DstTop));
  Drag(origin + QPoint(70, 60), origin + QPoint(75, 70));
  EXPECT_EQ(CornersText(Start()), "(25,40)-(125,100)");
  EXPECT_TRUE(SameCorners(End(), Start())) << CornersText(End());
  EXPECT_EQ(End().frameNumber, 2);
  EXPECT_EQ(End().zoom, 200);
  EXPECT_EQ(Child<QLabel>(*window, "StatusPanel1")->text().toStdString(),
            "End 2: (12,20) 50×30 @ 200%");
}

// With link ticked, every step of the arrow keys gives the other area the
// edited one's corners, as letting go of the mouse does.
TEST_F(CropAreas, LinkCopiesTheCornersOnEveryArrowKey) {
  AddTwoCoordinatePictures();
  Start() = Corners(20, 30, 120, 90);
  Child<QToolButton>(Page(), "abbCutS")->click();
  Child<QCheckBox>(Page(), "ckLink")->setChecked(true);
  for (const int key : {Qt::Key_Right, Qt::Key_Down}) {
    Key(key);
    EXPECT_TRUE(SameCorners(End(), Start())) << CornersText(End());
  }
  Key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(CornersText(End()), "(21,31)-(122,91)");
  EXPECT_EQ(Child<QLabel>(*window, "StatusPanel1")->text().toStdString(),
            "End 1: (21,31) 101×60 @ 100%");
}

// The link copy keeps the other area within the picture it was committed on,
// as a drag keeps the edited one: an area copied from a larger picture is
// moved back onto the smaller one rather than reaching past it.
TEST_F(CropAreas, TheLinkCopyIsFittedToTheOtherAreasPicture) {
  AddLargeAndSmallPictureWithTheEndAreaOnTheSmall();
  Start() = Corners(350, 200, 552, 254);
  Child<QToolButton>(Page(), "abbCutS")->click();
  ASSERT_EQ(CornersText(Start()), "(350,200)-(552,254)");
  Child<QCheckBox>(Page(), "ckLink")->setChecked(true);
  EXPECT_EQ(CornersText(End()), "(98,46)-(300,100)");

  // The same for the copy after a key and after the mouse.
  Key(Qt::Key_Left);
  EXPECT_EQ(CornersText(End()), "(98,46)-(300,100)");
  const QPoint origin(static_cast<int>(View().Lead().DstLeft),
                      static_cast<int>(View().Lead().DstTop));
  Drag(origin + QPoint(400, 220), origin + QPoint(100, 170));
  EXPECT_EQ(CornersText(Start()), "(49,150)-(251,204)");
  EXPECT_EQ(CornersText(End()), "(49,46)-(251,100)");
}

// Restoring the size keeps the area within its picture: near the picture's
// edge it moves back, and a linked area is kept within its own picture.
TEST_F(CropAreas, RestoringTheSizeKeepsBothAreasWithinTheirPictures) {
  AddLargeAndSmallPictureWithTheEndAreaOnTheSmall();
  SetCorners(End(), 250, 80, 290, 95);
  Start() = Corners(500, 380, 560, 395);
  Child<QToolButton>(Page(), "abbCutS")->click();
  Child<QToolButton>(Page(), "abbAreaResize")->click();
  EXPECT_EQ(CornersText(Start()), "(398,346)-(600,400)");
  EXPECT_EQ(Outlines(), std::vector<QRect>{OutlineOf(Start())});
  EXPECT_EQ(SourcePane(), PreviewOf(Start(), 100));
  EXPECT_EQ(CornersText(End()), "(250,80)-(290,95)");

  Child<QCheckBox>(Page(), "ckLink")->setChecked(true);
  SetCorners(End(), 250, 80, 290, 95);
  Child<QToolButton>(Page(), "abbAreaResize")->click();
  EXPECT_EQ(CornersText(End()), "(98,46)-(300,100)");
}

// While the view has the focus the arrow keys move the edited area (Shift
// by ten), and with Ctrl its right or bottom edge, within the same limits.
TEST_F(CropAreas, TheArrowKeysMoveTheAreaOrItsRightAndBottomEdges) {
  AddTwoCoordinatePictures();
  Start() = Corners(20, 30, 120, 90);
  Child<QToolButton>(Page(), "abbCutS")->click();
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* corners;
  };
  for (const Case c : {
           Case{"right", Qt::Key_Right, Qt::NoModifier, "(21,30)-(121,90)"},
           Case{"down by ten", Qt::Key_Down, Qt::ShiftModifier, "(21,40)-(121,100)"},
           Case{"left", Qt::Key_Left, Qt::NoModifier, "(20,40)-(120,100)"},
           Case{"up", Qt::Key_Up, Qt::NoModifier, "(20,39)-(120,99)"},
           Case{"right edge out", Qt::Key_Right, Qt::ControlModifier, "(20,39)-(121,99)"},
           Case{"bottom edge in by ten", Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier,
                "(20,39)-(121,89)"},
       }) {
    Key(c.key, c.modifiers);
    EXPECT_EQ(CornersText(Start()), c.corners) << c.name;
  }
  EXPECT_EQ(Outlines(), std::vector<QRect>{OutlineOf(Start())});
  EXPECT_EQ(SourcePane(), PreviewOf(Start(), 100));
  // At the picture's left edge the area stops.
  for (int i = 0; i < 5; ++i) Key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(Start().Left, 0);
  // Without an edited area the keys do nothing to the areas.
  Child<QToolButton>(Page(), "abbCutS")->click();
  const CropArea committed = Start();
  Key(Qt::Key_Right);
  EXPECT_EQ(Start(), committed);
}

// Restoring the size on a picture shown smaller than the panel's view gives
// an area of the view's proportions that fits the picture.
TEST_F(CropAreas, RestoringTheSizeOnASmallPictureKeepsTheViewsProportions) {
  AddInputs({WriteCoordinateBmp(programFolder_.Path(), "small.bmp", 150, 40)});
  Child<QCheckBox>(Page(), "ckFix")->setChecked(true);
  Child<QToolButton>(Page(), "abbCutS")->click();
  Child<QToolButton>(Page(), "abbAreaResize")->click();
  EXPECT_FALSE(Child<QCheckBox>(Page(), "ckFix")->isChecked());
  const int width = Start().Right - Start().Left;
  const int height = Start().Bottom - Start().Top;
  EXPECT_LE(Start().Right, 150);
  EXPECT_LE(Start().Bottom, 40);
  EXPECT_GE(height, 38);
  EXPECT_NEAR(static_cast<double>(width + 1) / (height + 1), 203.0 / 55.0, 0.1);
  EXPECT_EQ(Outlines(), std::vector<QRect>{OutlineOf(Start())});

  // On a large picture the area takes the view's own size again.
  Child<QToolButton>(Page(), "abbCutS")->click();
  AddInputs({WriteCoordinateBmp(programFolder_.Path(), "large.bmp", 600, 400)});
  prompter.confirmAnswers.push_back(Answer::Ok);
  Child<QToolButton>(Page(), "abbCutS")->click();
  Child<QToolButton>(Page(), "abbAreaResize")->click();
  EXPECT_EQ(Start().Right - Start().Left, 202);
  EXPECT_EQ(Start().Bottom - Start().Top, 54);
}

// A new zoom chosen while an area is edited keeps its coordinates on the
// view, so it covers half as much of the picture at 200 %, and records the
// zoom.
TEST_F(CropAreas, ChoosingAZoomWhileEditingKeepsTheCoordinatesAndRecordsIt) {
  AddTwoCoordinatePictures();
  Start() = Corners(20, 30, 120, 90);
  Child<QToolButton>(Page(), "abbCutS")->click();
  QComboBox& scale = *Child<QComboBox>(Page(), "cbScale");
  ASSERT_EQ(scale.currentText(), "100");
  const int doubled = scale.findText("200");
  ASSERT_GE(doubled, 0);
  while (scale.currentIndex() != doubled) {
    QTest::keyClick(&scale, doubled > scale.currentIndex() ? Qt::Key_Down : Qt::Key_Up);
  }
  EXPECT_EQ(Start().zoom, 200);
  EXPECT_EQ(CornersText(Start()), "(20,30)-(120,90)");
  EXPECT_EQ(View().Lead().DstWidth, 1200.0F);
  EXPECT_EQ(SourcePane(), PreviewOf(Start(), 200));
  EXPECT_NE(SourcePane(), PreviewOf(Start(), 100));
  EXPECT_EQ(Outlines(), std::vector<QRect>{OutlineOf(Start())});

  // Pressed again on its frame, the view goes back to the area's zoom.
  Child<QToolButton>(Page(), "abbCutS")->click();
  scale.setCurrentIndex(scale.findText("100"));
  Page().cbScaleOnChange();
  Child<QToolButton>(Page(), "abbCutS")->click();
  EXPECT_TRUE(prompter.confirmQuestions.empty());
  EXPECT_EQ(scale.currentText(), "200");
  EXPECT_EQ(View().Lead().DstWidth, 1200.0F);
  EXPECT_EQ(Outlines(), std::vector<QRect>{OutlineOf(Start())});
}

// Clearing the output frames blanks the panes, and the area being edited
// shows in them again.
TEST_F(CropAreas, ClearingTheOutputFramesShowsTheEditedAreaAgain) {
  AddOutputFrames(*window, 1);
  AddTwoCoordinatePictures();
  Child<QToolButton>(Page(), "abbCutS")->click();
  Child<QToolButton>(*window, "abbOutPreClr")->click();
  EXPECT_TRUE(Start().editing);
  EXPECT_EQ(SourcePane(), PreviewOf(Start(), 100));
  EXPECT_TRUE(Child<LeadView>(*window, "LeadMono")->Lead().HasBitmap());
  EXPECT_EQ(Outlines(), std::vector<QRect>{OutlineOf(Start())});
}

// After every input was deleted the next press places the area afresh,
// without a question.
TEST_F(CropAreas, AfterDeletingEveryInputThePressPlacesAfresh) {
  AddTwoCoordinatePictures();
  Child<QToolButton>(Page(), "abbCutS")->click();
  Child<QToolButton>(Page(), "abbCutS")->click();
  Child<QToolButton>(*window, "abbInClr")->click();
  AddInputs({WriteCoordinateBmp(programFolder_.Path(), "c.bmp", 600, 400),
             WriteCoordinateBmp(programFolder_.Path(), "d.bmp", 600, 400)});
  ASSERT_EQ(Child<QSlider>(Page(), "tbInFrame")->value(), 2);
  Child<QToolButton>(Page(), "abbCutS")->click();
  EXPECT_TRUE(prompter.confirmQuestions.empty());
  EXPECT_EQ(Start().frameNumber, 2);
  EXPECT_EQ(Outlines(), std::vector<QRect>{OutlineOf(Start())});
}

// An edited area follows the frame shown; playing commits it.
TEST_F(CropAreas, AnEditedAreaFollowsTheFrameAndPlayingCommitsIt) {
  AddTwoCoordinatePictures();
  Child<QToolButton>(Page(), "abbCutE")->click();
  Child<QToolButton>(Page(), "abbInFrameNext")->click();
  EXPECT_EQ(End().frameNumber, 2);
  EXPECT_EQ(Outlines(), std::vector<QRect>{OutlineOf(End())});
  EXPECT_EQ(Child<QLabel>(*window, "StatusPanel1")->text().toStdString(),
            "End 2: (0,0) 202×54 @ 100%");
  // Staying on the frame keeps the outline.
  Child<QToolButton>(Page(), "abbInFrameNext")->click();
  EXPECT_EQ(Outlines(), std::vector<QRect>{OutlineOf(End())});

  Child<QToolButton>(Page(), "abbInFramePlay")->click();
  EXPECT_FALSE(Child<QToolButton>(Page(), "abbCutE")->isChecked());
  EXPECT_FALSE(End().editing);
  Child<QToolButton>(Page(), "abbInFrameStop")->click();
}

}  // namespace
}  // namespace dw
