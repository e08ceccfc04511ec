#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

#include "core/ui/LeadView.h"
#include "input/ui/InputPage.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/InputFiles.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

class ZoomAndAreaMarks : public WindowTest {
 protected:
  void SetUp() override {
    PlaceShippedCatalog();
    Open();
  }
  void TearDown() override { EXPECT_TRUE(Close(Answer::Ok)); }

  InputPage& Page() const { return *Child<InputPage>(*window, "TabSheet1"); }
  LeadView& View() const { return *Child<LeadView>(Page(), "LeadIn"); }
  QComboBox& Scale() const { return *Child<QComboBox>(Page(), "cbScale"); }
  float Zoom() const { return View().Lead().PaintZoomFactor; }
  std::filesystem::path Picture(const char* name, int width, int height) const {
    return WriteCoordinateBmp(programFolder_.Path(), name, width, height);
  }
  void ChooseZoom(int item) {
    Scale().setCurrentIndex(item);
    Page().cbScaleOnChange(&Scale());
  }
  // The wheel turned by `delta` at `at` on the view, with `modifiers` held.
  void Wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QWheelEvent event(QPointF(at), View().mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&View(), &event);
  }
  // Where the view shows picture pixel `point`, on the page.
  QPointF OnPage(QPointF point) const {
    const TLead& lead = View().Lead();
    const QPointF inView(lead.DstLeft + point.x() * Zoom() / 100.0F,
                         lead.DstTop + point.y() * Zoom() / 100.0F);
    return QPointF(View().mapTo(&Page(), QPoint(0, 0))) + inView;
  }
  QLabel& StatusPanel(int panel) const {
    return *Child<QLabel>(*window,
                          QStringLiteral("StatusPanel%1").arg(panel).toLatin1().constData());
  }
  QString Status(int panel) const { return StatusPanel(panel).text(); }
};

TEST_F(ZoomAndAreaMarks, TheFitItemHeadsTheZoomListAndTheStartStaysAtOneHundred) {
  ASSERT_EQ(Scale().count(), 6);
  EXPECT_EQ(Scale().itemText(kFitItem), QStringLiteral("全体"));
  EXPECT_EQ(Scale().itemText(1), QStringLiteral("25"));
  EXPECT_EQ(Scale().currentText(), QStringLiteral("100"));
}

// 600 x 400 does not show whole in the view of 414 x 292 at 100 %: at 69 %
// it is 414 x 276.
TEST_F(ZoomAndAreaMarks, AFileTooLargeForTheViewIsAddedFittedAndKeepsFit) {
  AddInputs({Picture("small.bmp", 300, 100)});
  EXPECT_EQ(Scale().currentText(), QStringLiteral("100"));
  EXPECT_EQ(Zoom(), 100.0F);

  AddInputs({Picture("large.bmp", 600, 400)});
  EXPECT_EQ(Scale().currentIndex(), kFitItem);
  EXPECT_EQ(Zoom(), 69.0F);
  EXPECT_EQ(View().width(), 414);
  EXPECT_EQ(View().height(), 276);
  EXPECT_FALSE(View().HorizontalBar().isVisibleTo(&View()));
  EXPECT_FALSE(View().VerticalBar().isVisibleTo(&View()));

  // Each source keeps its own: the small one its 100, the large one fit.
  Child<QToolButton>(Page(), "abbInFrameTop")->click();
  EXPECT_EQ(Scale().currentText(), QStringLiteral("100"));
  EXPECT_EQ(Zoom(), 100.0F);
  Child<QToolButton>(Page(), "abbInFrameEnd")->click();
  EXPECT_EQ(Scale().currentIndex(), kFitItem);
  EXPECT_EQ(Zoom(), 69.0F);

  // While the list shows fit, a file that shows whole comes in at 100 %.
  AddInputs({Picture("tiny.bmp", 200, 100)}, kInsertAfter);
  EXPECT_EQ(Scale().currentText(), QStringLiteral("100"));
  EXPECT_EQ(Zoom(), 100.0F);
  // Chosen by the user, fit enlarges it.
  ChooseZoom(kFitItem);
  EXPECT_EQ(Zoom(), 207.0F);
}

// The area committed at fit holds the zoom it was drawn at, which the status
// bar names, and pressing its button again returns to fit.
TEST_F(ZoomAndAreaMarks, AnAreaDrawnAtFitRecordsTheFitZoom) {
  AddInputs({Picture("a.bmp", 600, 400)});
  ASSERT_EQ(Scale().currentIndex(), kFitItem);
  auto& start = *Child<QToolButton>(Page(), "abbCutS");
  start.click();
  // While edited, the status already gives the area at the zoom it is cut at.
  EXPECT_TRUE(Status(0).endsWith(QStringLiteral(" 292×78 @ 69%"))) << Status(0).toStdString();
  start.click();
  EXPECT_EQ(window->Areas.start.zoom, 69);
  // 202 x 54 view pixels at 69 % are 292 x 78 picture pixels.
  EXPECT_TRUE(Status(0).endsWith(QStringLiteral(" 292×78 @ 69%"))) << Status(0).toStdString();

  ChooseZoom(3);
  ASSERT_EQ(Zoom(), 100.0F);
  start.click();
  EXPECT_EQ(Scale().currentIndex(), kFitItem);
  EXPECT_EQ(Zoom(), 69.0F);
  start.click();
}

// Not moving the area to another frame brings the view back to its frame,
// at fit when it was drawn at fit.
TEST_F(ZoomAndAreaMarks, KeepingTheAreaOnItsFrameReturnsToFit) {
  AddInputs({Picture("a.bmp", 600, 400), Picture("b.bmp", 300, 100)});
  Child<QToolButton>(Page(), "abbInFrameTop")->click();
  ASSERT_EQ(Scale().currentIndex(), kFitItem);
  auto& start = *Child<QToolButton>(Page(), "abbCutS");
  start.click();
  start.click();
  ASSERT_EQ(window->Areas.start.zoom, 69);
  // Its picture is looked at closer meanwhile.
  ChooseZoom(3);
  ASSERT_EQ(Zoom(), 100.0F);
  Child<QToolButton>(Page(), "abbInFrameEnd")->click();
  ASSERT_EQ(Zoom(), 100.0F);

  prompter.confirmAnswers.push_back(Answer::Cancel);
  start.click();
  ASSERT_EQ(prompter.confirmQuestions.size(), 1U);
  EXPECT_EQ(Child<QSlider>(Page(), "tbInFrame")->value(), 1);
  EXPECT_EQ(Scale().currentIndex(), kFitItem);
  EXPECT_EQ(Zoom(), 69.0F);
  start.click();
  EXPECT_EQ(window->Areas.start.zoom, 69);
}

TEST_F(ZoomAndAreaMarks, CtrlWheelStepsThroughTheListAboutThePointer) {
  AddInputs({Picture("a.bmp", 600, 400)});
  ASSERT_EQ(Zoom(), 69.0F);
  const QPoint pointer(300, 200);
  const QPointF onPage = QPointF(View().mapTo(&Page(), pointer));
  const TLead& lead = View().Lead();
  const QPointF point((pointer.x() - lead.DstLeft) / 0.69F, (pointer.y() - lead.DstTop) / 0.69F);

  Wheel(pointer, QWheelEvent::DefaultDeltasPerStep);
  EXPECT_EQ(Scale().currentText(), QStringLiteral("100"));
  EXPECT_EQ(Zoom(), 100.0F);
  // Scrolled so that the picture's point stays under the pointer.
  EXPECT_TRUE(View().HorizontalBar().isVisibleTo(&View()));
  const QPointF moved = OnPage(point) - onPage;
  EXPECT_LE(std::abs(moved.x()), 1.5) << moved.x();
  EXPECT_LE(std::abs(moved.y()), 1.5) << moved.y();

  // Half a notch does nothing, the other half a step; out again to fit.
  Wheel(View().mapFrom(&Page(), onPage.toPoint()), -QWheelEvent::DefaultDeltasPerStep / 2);
  EXPECT_EQ(Zoom(), 100.0F);
  Wheel(View().mapFrom(&Page(), onPage.toPoint()), -QWheelEvent::DefaultDeltasPerStep / 2);
  EXPECT_EQ(Scale().currentIndex(), kFitItem);
  EXPECT_EQ(Zoom(), 69.0F);
  for (const char* zoom : {"50", "25", "25"}) {
    Wheel(pointer, -QWheelEvent::DefaultDeltasPerStep);
    EXPECT_EQ(Scale().currentText(), QString::fromLatin1(zoom));
  }
  // Without Ctrl the wheel leaves the zoom alone.
  Wheel(pointer, QWheelEvent::DefaultDeltasPerStep, Qt::NoModifier);
  EXPECT_EQ(Scale().currentText(), QStringLiteral("25"));
}

// The area being edited keeps its place on the view as the wheel zooms,
// and takes the new zoom as when the user chooses it in the list.
TEST_F(ZoomAndAreaMarks, CtrlWheelGivesTheEditedAreaTheNewZoom) {
  AddInputs({Picture("a.bmp", 600, 400)});
  Child<QToolButton>(Page(), "abbCutS")->click();
  ASSERT_TRUE(window->Areas.start.editing);
  Wheel({100, 100}, QWheelEvent::DefaultDeltasPerStep);
  EXPECT_EQ(window->Areas.start.zoom, 100);
  EXPECT_TRUE(Status(0).endsWith(QStringLiteral(" @ 100%"))) << Status(0).toStdString();
  Child<QToolButton>(Page(), "abbCutS")->click();
}

// Areas not being edited show dimmed on their own frame: the start area
// dashed, the end area dotted, where the picture's pixels lie at any zoom.
TEST_F(ZoomAndAreaMarks, AreasNotEditedShowDimmedOnTheirFrame) {
  AddInputs({Picture("a.bmp", 300, 200), Picture("b.bmp", 300, 200)});
  Child<QToolButton>(Page(), "abbInFrameTop")->click();
  EXPECT_TRUE(View().Marks().empty());
  auto& start = *Child<QToolButton>(Page(), "abbCutS");
  auto& end = *Child<QToolButton>(Page(), "abbCutE");
  start.click();
  // Being edited, the area has its outline and no mark.
  EXPECT_TRUE(View().Marks().empty());
  start.click();
  ASSERT_EQ(View().Marks().size(), 1U);
  const LeadView::Mark mark = View().Marks()[0];
  EXPECT_EQ(mark.style, LeadView::MarkStyle::kDashed);
  const CropArea& area = window->Areas.start;
  EXPECT_EQ(mark.region,
            QRect(area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top));

  // The mark is drawn: along its top edge the view no longer shows the
  // picture's own pixels.
  ChooseZoom(4);
  ASSERT_EQ(Zoom(), 200.0F);
  ASSERT_EQ(View().Marks().size(), 1U);
  const QImage shown = View().grab().toImage();
  const TLead& lead = View().Lead();
  int changed = 0;
  for (int x = 0; x < mark.region.width(); ++x) {
    const int viewX = static_cast<int>(lead.DstLeft) + (mark.region.left() + x) * 2;
    const int viewY = static_cast<int>(lead.DstTop) + mark.region.top() * 2;
    if (viewX < 0 || viewX >= View().ViewportSize().width() || viewY < 0) continue;
    // The picture's pixel there: red x, green y of the picture.
    const QColor picture(mark.region.left() + x, mark.region.top(), 100);
    if (shown.pixelColor(viewX, viewY) != picture) ++changed;
  }
  EXPECT_GT(changed, 20);

  // The end area edited on frame 2: the start area's mark is not there.
  Child<QToolButton>(Page(), "abbInFrameEnd")->click();
  EXPECT_TRUE(View().Marks().empty());
  end.click();
  end.click();
  ASSERT_EQ(View().Marks().size(), 1U);
  EXPECT_EQ(View().Marks()[0].style, LeadView::MarkStyle::kDotted);
  Child<QToolButton>(Page(), "abbInFrameTop")->click();
  ASSERT_EQ(View().Marks().size(), 1U);
  EXPECT_EQ(View().Marks()[0].style, LeadView::MarkStyle::kDashed);

  // Deleting the input pictures takes the marks with them.
  Child<QToolButton>(*window, "abbInClr")->click();
  EXPECT_TRUE(View().Marks().empty());
}

// The status bar gives each area in picture pixels; the whole text shows
// for an area on a photograph, and one too long for its panel ends in an
// ellipsis with the whole text in the tooltip.
TEST_F(ZoomAndAreaMarks, StatusGivesTheAreaInPicturePixelsAndShowsItWhole) {
  AddInputs({Picture("a.bmp", 300, 200)});
  ChooseZoom(4);
  auto& start = *Child<QToolButton>(Page(), "abbCutS");
  start.click();
  start.click();
  const CropArea& area = window->Areas.start;
  ASSERT_EQ(area.zoom, 200);
  const QString expected = QStringLiteral("Start 1: (%1,%2) %3×%4 @ 200%")
                               .arg(area.Left / 2)
                               .arg(area.Top / 2)
                               .arg((area.Right - area.Left) / 2)
                               .arg((area.Bottom - area.Top) / 2);
  EXPECT_EQ(Status(0), expected);

  // A photograph of 4032 x 3024 at 25 %, its area on frame 1234.
  CropArea photo = area;
  photo.frameNumber = 1234;
  photo.zoom = 25;
  photo.Left = 1000;
  photo.Top = 750;
  photo.Right = 1008;
  photo.Bottom = 756;
  for (const int kind : {CropArea::kStart, CropArea::kEnd}) {
    photo.kind = kind;
    window->ShowAreaStatus(photo);
    const QLabel& panel = StatusPanel(kind);
    EXPECT_TRUE(panel.text().endsWith(QStringLiteral("1234: (4000,3000) 32×24 @ 25%")))
        << panel.text().toStdString();
    EXPECT_LE(panel.fontMetrics().horizontalAdvance(panel.text()), panel.contentsRect().width());
  }
  photo.Left = 16000;
  photo.Right = 16383;
  photo.zoom = 1;
  window->ShowAreaStatus(photo);
  const QLabel& panel = StatusPanel(1);
  EXPECT_TRUE(panel.text().endsWith(QStringLiteral("…"))) << panel.text().toStdString();
  EXPECT_LE(panel.fontMetrics().horizontalAdvance(panel.text()), panel.contentsRect().width());
  EXPECT_EQ(panel.toolTip(), QStringLiteral("End 1234: (1600000,75000) 38300×600 @ 1%"));
}

}  // namespace
}  // namespace dw
