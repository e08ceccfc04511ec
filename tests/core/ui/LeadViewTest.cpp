/*
 * Renders a LeadView off screen and reads back single pixels, scroll bar states and the Dst fields
 * of its Lead control. A picture and its zoom are put into the control first and take effect at
 * Refresh, which lays out the picture and bars before the checks read them. Scrolling by
 * SetOrigin, by a bar or by the wheel ends in the same DstLeft and DstTop, which are zero or
 * negative because they place the picture's corner relative to the view. Outlines are kept in view
 * coordinates and shift with that origin.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "core/ui/LeadView.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

// Grabbing paints the widget at once into a pixmap, so the tests need neither a shown window nor a
// running event loop.
QRgb Shown(LeadView& view, int x, int y) { return view.grab().toImage().pixel(x, y); }

TEST(LeadView, StretchesTheCurrentPictureOverTheWidget) {
  LeadView view;
  view.resize(20, 10);
  view.Lead().SetBitmap(test::RgbPicture(2, 1, [](int x, int) {
    return x == 0 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
  }));
  view.Refresh();
  // Two pixels over 20 columns give each 10 columns: 0 to 9 are red and 10 to 19 blue. Columns 9
  // and 10 hold pure colours, so the stretch must not blend neighbours.
  EXPECT_EQ(Shown(view, 0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(Shown(view, 9, 9), qRgb(255, 0, 0));
  EXPECT_EQ(Shown(view, 10, 0), qRgb(0, 0, 255));
  EXPECT_EQ(Shown(view, 19, 9), qRgb(0, 0, 255));
}

TEST(LeadView, ShowsTheBackColourWithoutAPicture) {
  LeadView view;
  view.resize(8, 8);
  view.SetBackColor(QColor(77, 76, 75));
  view.Refresh();
  EXPECT_EQ(Shown(view, 4, 4), qRgb(77, 76, 75));
  // A picture removed from the control leaves the view blank again.
  view.Lead().SetBitmap(test::PlainPicture(4, 4, {9, 9, 9}));
  view.Refresh();
  EXPECT_EQ(Shown(view, 4, 4), qRgb(9, 9, 9));
  // Clearing the list changes the control only; the Refresh after it brings the back colour up
  // again.
  view.Lead().ClearBitmapList();
  view.Refresh();
  EXPECT_EQ(Shown(view, 4, 4), qRgb(77, 76, 75));
}

// A zoomed view of 100 x 60 over a picture whose pixel (x, y) has red x and
// green y.
class ZoomedView : public testing::Test {
 protected:
  ZoomedView() {
    view.resize(100, 60);
    view.SetPaintSizeMode(LeadView::PaintSize::kZoom);
    view.SetBackColor(QColor(77, 76, 75));
  }
  // The casts wrap at 256, so in a picture 300 wide column 256 has red 0 again. Positions sampled
  // for colour must stay below 256 to be told apart.
  void Show(int width, int height, float zoom) {
    view.Lead().SetBitmap(test::RgbPicture(width, height, [](int x, int y) {
      return Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0};
    }));
    view.Lead().PaintZoomFactor = zoom;
    view.Refresh();
  }
  LeadView view;
};

TEST_F(ZoomedView, ShowsThePictureAtItsZoomFromTheTopLeft) {
  Show(40, 20, 200.0F);
  EXPECT_EQ(view.Lead().DstWidth, 80.0F);
  EXPECT_EQ(view.Lead().DstHeight, 40.0F);
  EXPECT_EQ(Shown(view, 0, 0), qRgb(0, 0, 0));
  // At 200 percent a picture pixel covers 2 x 2 view pixels, so view pixel (79, 39) shows picture
  // pixel (39, 19), the last one. Column 80 is the first beyond the picture.
  EXPECT_EQ(Shown(view, 79, 39), qRgb(39, 19, 0));
  EXPECT_EQ(Shown(view, 80, 10), qRgb(77, 76, 75));
  // The view itself is never shown, so isVisible would be false for both bars in any case;
  // isVisibleTo tells whether a bar would appear along with its parent.
  EXPECT_FALSE(view.HorizontalBar().isVisibleTo(&view));
  EXPECT_FALSE(view.VerticalBar().isVisibleTo(&view));
}

TEST_F(ZoomedView, ScrollBarsAppearWhereThePictureDoesNotFit) {
  struct Case {
    int width;
    int height;
    bool across;
    bool down;
  };
  // A picture of exactly 100 x 60 still fits. With 101 x 50 the bar across leaves 43 rows for 50,
  // so the bar down follows; with 90 x 61 the bar down leaves 83 columns for 90.
  const Case cases[] = {
      {100, 60, false, false},
      {101, 30, true, false},
      {50, 61, false, true},
      // One bar's room leaves too little for the other direction.
      {101, 50, true, true},
      {90, 61, true, true},
  };
  for (const Case& c : cases) {
    Show(c.width, c.height, 100.0F);
    EXPECT_EQ(view.HorizontalBar().isVisibleTo(&view), c.across) << c.width << "x" << c.height;
    EXPECT_EQ(view.VerticalBar().isVisibleTo(&view), c.down) << c.width << "x" << c.height;
    // The bar down costs width and the bar across costs height, hence the crossed conditions.
    EXPECT_EQ(view.ViewportSize(),
              QSize(100 - (c.down ? kScrollBarRoom : 0), 60 - (c.across ? kScrollBarRoom : 0)));
  }
}

TEST_F(ZoomedView, ScrollingMovesTheOriginWithinThePicture) {
  Show(300, 200, 100.0F);
  // The viewport is 83 x 43: the origin reaches -217 and -157.
  view.SetOrigin(-50.0F, -500.0F);
  // The left origin is in range and kept; -500 is cut to 43 - 200 = -157, where the picture's last
  // row meets the viewport's bottom.
  EXPECT_EQ(view.Lead().DstLeft, -50.0F);
  EXPECT_EQ(view.Lead().DstTop, -157.0F);
  EXPECT_EQ(view.Lead().DstClipTop, -157.0F);
  // A bar's value is the origin with its sign turned, since bars count upwards from 0.
  EXPECT_EQ(view.HorizontalBar().value(), 50);
  EXPECT_EQ(Shown(view, 0, 0), qRgb(50, 157, 0));
  // A positive origin would open a gap left of the picture, so it is cut to 0.
  view.SetOrigin(10.0F, 0.0F);
  EXPECT_EQ(view.Lead().DstLeft, 0.0F);

  // The user's scroll bar moves the origin too.
  const_cast<QScrollBar&>(view.VerticalBar()).setValue(20);
  EXPECT_EQ(view.Lead().DstTop, -20.0F);
  EXPECT_EQ(Shown(view, 5, 0), qRgb(5, 20, 0));

  // Another picture of the same shown size keeps the place; a different
  // size starts at the origin.
  Show(300, 200, 100.0F);
  EXPECT_EQ(view.Lead().DstTop, -20.0F);
  // At 50 percent the picture shows as 150 x 100, which still needs scrolling, so the 0 comes from
  // the reset and not from a lack of room.
  Show(300, 200, 50.0F);
  EXPECT_EQ(view.Lead().DstTop, 0.0F);
}

TEST_F(ZoomedView, TheWheelScrollsThePicture) {
  // Angles are in eighths of a degree, so -120 is one notch towards the user. The pixel delta is
  // left null, and sendEvent delivers the event before it returns.
  const auto turn = [&](QPoint degrees) {
    QWheelEvent wheel(QPointF(10, 10), view.mapToGlobal(QPointF(10, 10)), QPoint(), degrees,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &wheel);
  };
  Show(300, 200, 100.0F);
  turn(QPoint(0, -120));
  EXPECT_LT(view.Lead().DstTop, 0.0F);
  EXPECT_EQ(view.Lead().DstLeft, 0.0F);
  // A picture that only scrolls across scrolls across.
  Show(300, 30, 100.0F);
  // The 30 rows fit above the bar across, so the vertical notch has nowhere to go but sideways.
  turn(QPoint(0, -120));
  EXPECT_LT(view.Lead().DstLeft, 0.0F);
  EXPECT_EQ(view.Lead().DstTop, 0.0F);
}

TEST_F(ZoomedView, OutlinesAreCombinedByExclusiveOrAndRemovedByDrawingThemAgain) {
  // This picture fills the view without bars, so view and picture coordinates agree.
  Show(100, 60, 100.0F);
  view.SetDrawPen(Qt::white, 2);
  view.DrawRectangle(10, 10, 30, 20);
  // The white pen inverts the picture under the outline.
  EXPECT_EQ(Shown(view, 10, 20), qRgb(255 - 10, 255 - 20, 255));
  // Only the outline is drawn: a point inside the rectangle keeps its colour.
  EXPECT_EQ(Shown(view, 25, 20), qRgb(25, 20, 0));
  view.DrawRectangle(10, 10, 30, 20);
  EXPECT_EQ(Shown(view, 10, 20), qRgb(10, 20, 0));
  EXPECT_TRUE(view.Outlines().empty());

  // An outline stays on the picture while it scrolls, and goes with it.
  Show(300, 200, 100.0F);
  view.DrawRectangle(10, 10, 30, 20);
  view.SetOrigin(-5.0F, -3.0F);
  // The rectangle moved with the origin, from (10, 10) to (10 - 5, 10 - 3), so it must be drawn at
  // (5, 7) to be removed.
  EXPECT_EQ(view.Outlines(), std::vector<QRect>{QRect(5, 7, 30, 20)});
  view.DrawRectangle(5, 7, 30, 20);
  EXPECT_TRUE(view.Outlines().empty());
  view.DrawRectangle(5, 7, 30, 20);
  // The new picture has the same size and keeps the scrolled place, yet the outlines are dropped.
  Show(300, 200, 100.0F);
  EXPECT_TRUE(view.Outlines().empty());
}

TEST_F(ZoomedView, ReportsTheMouseInViewCoordinates) {
  Show(100, 60, 100.0F);
  QSignalSpy downs(&view, &LeadView::MouseDown);
  QSignalSpy moves(&view, &LeadView::MouseMove);
  QSignalSpy ups(&view, &LeadView::MouseUp);
  QTest::mousePress(&view, Qt::RightButton, {}, QPoint(12, 34));
  QTest::mouseMove(&view, QPoint(20, 30));
  QTest::mouseRelease(&view, Qt::RightButton, {}, QPoint(21, 31));
  ASSERT_EQ(downs.size(), 1);
  EXPECT_EQ(downs[0][0].value<Qt::MouseButton>(), Qt::RightButton);
  EXPECT_EQ(downs[0][1].toInt(), 12);
  EXPECT_EQ(downs[0][2].toInt(), 34);
  // One move may be reported more than once, so only the last report is checked.
  ASSERT_FALSE(moves.isEmpty());
  EXPECT_EQ(moves.back()[1].toInt(), 20);
  EXPECT_EQ(moves.back()[2].toInt(), 30);
  ASSERT_EQ(ups.size(), 1);
  EXPECT_EQ(ups[0][1].toInt(), 21);
  // Without tracking, Qt sends moves only while a button is held.
  EXPECT_TRUE(view.hasMouseTracking());
}

TEST(LeadView, StaysOutOfTheTabOrder) { EXPECT_EQ(LeadView().focusPolicy(), Qt::NoFocus); }

}  // namespace
}  // namespace dw
