/*
 * Grabs the widget as an image and checks single pixels, for a stretched picture and for the
 * background shown when the control holds none.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "core/ui/LeadView.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

QRgb Shown(LeadView& view, int x, int y) { return view.grab().toImage().pixel(x, y); }

TEST(LeadView, StretchesTheCurrentPictureOverTheWidget) {
  LeadView view;
  view.resize(20, 10);
  // Two pixels over 20 columns give each 10, so columns 9 and 10 lie on either side of the seam.
  view.Lead().SetBitmap(test::RgbPicture(2, 1, [](int x, int) {
    return x == 0 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
  }));
  view.Refresh();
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
  // The picture must cover the background first, or the blank check after clearing would prove
  // nothing.
  view.Refresh();
  EXPECT_EQ(Shown(view, 4, 4), qRgb(9, 9, 9));
  view.Lead().ClearBitmapList();
  view.Refresh();
  EXPECT_EQ(Shown(view, 4, 4), qRgb(77, 76, 75));
}

TEST(LeadView, StaysOutOfTheTabOrder) { EXPECT_EQ(LeadView().focusPolicy(), Qt::NoFocus); }

}  // namespace
}  // namespace dw
