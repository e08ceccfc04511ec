#include <gtest/gtest.h>

#include "shell/StatusText.h"

namespace dw {
namespace {

CropArea Area(std::int32_t kind, std::int32_t frame, std::int32_t left, std::int32_t top,
              std::int32_t right, std::int32_t bottom, std::int32_t zoom = 100) {
  CropArea area;
  area.zoom = zoom;
  area.kind = kind;
  area.frameNumber = frame;
  area.Left = left;
  area.Top = top;
  area.Right = right;
  area.Bottom = bottom;
  return area;
}

// The area in picture pixels, as the cut takes it at the area's zoom.
TEST(AreaStatusText, StartAndEndAreasShowFrameCornerSizeAndZoomInPicturePixels) {
  struct Case {
    CropArea area;
    int panel;
    const char* text;
  };
  const TextViewScale unused = MakeTextViewScale(160, 54, 203, 55);
  const Case cases[] = {
      {Area(CropArea::kStart, 1, 0, 0, 159, 53), 0, "Start 1: (0,0) 159×53 @ 100%"},
      {Area(CropArea::kEnd, 1, 0, 0, 202, 54), 1, "End 1: (0,0) 202×54 @ 100%"},
      {Area(CropArea::kStart, 12, 80, 60, 892, 280, 200), 0, "Start 12: (40,30) 406×110 @ 200%"},
      {Area(CropArea::kEnd, 1234, 40, 7, 1050, 3000, 50), 1, "End 1234: (80,14) 2020×5986 @ 50%"},
      // A third of a pixel is lost from the corner and the size alike.
      {Area(CropArea::kStart, 3, 10, 10, 110, 60, 300), 0, "Start 3: (3,3) 33×16 @ 300%"},
      {Area(CropArea::kEnd, 80, -12, -3, 10, 0), 1, "End 80: (-12,-3) 22×3 @ 100%"},
      // A zoom of 0 from a catalog's list divides nothing by zero.
      {Area(CropArea::kStart, 1, 5, 5, 25, 15, 0), 0, "Start 1: (5,5) 20×10 @ 100%"},
  };
  for (const Case& c : cases) {
    const StatusPanelText status = AreaStatusText(c.area, unused);
    EXPECT_EQ(status.panel, c.panel) << c.text;
    EXPECT_EQ(status.text, c.text);
  }
}

TEST(AreaStatusText, TextAreaShowsDotsTruncatedTowardZero) {
  struct Case {
    std::int32_t kind;
    int viewWidth;
    int viewHeight;
    CropArea area;
    const char* text;
  };
  const Case cases[] = {
      // Half a dot per pixel: odd pixels lose their half.
      {CropArea::kText, 320, 108, Area(CropArea::kText, 9, 15, 7, 31, 33), "Font :(7,3)-(15,16)"},
      {CropArea::kText, 320, 108, Area(CropArea::kText, 1, -3, -1, 0, 0), "Font :(-1,0)-(0,0)"},
      // The text view laid out for the default panel: 212 x 56 pixels.
      {CropArea::kText, 212, 56, Area(CropArea::kText, 1, 0, 0, 15, 15), "Font :(0,0)-(11,14)"},
      {CropArea::kText, 212, 56, Area(CropArea::kText, 1, 100, 28, 211, 55),
       "Font :(75,27)-(159,53)"},
      // Any kind but start and end is the text area.
      {7, 160, 54, Area(7, 1, 3, 4, 5, 6), "Font :(3,4)-(5,6)"},
  };
  for (const Case& c : cases) {
    CropArea area = c.area;
    area.kind = c.kind;
    const StatusPanelText status =
        AreaStatusText(area, MakeTextViewScale(160, 54, c.viewWidth, c.viewHeight));
    EXPECT_EQ(status.panel, 2) << c.text;
    EXPECT_EQ(status.text, c.text);
  }
}

TEST(AreaStatusText, TextViewWithoutSizeShowsZeros) {
  const CropArea area = Area(CropArea::kText, 1, 10, 10, 40, 20);
  EXPECT_EQ(AreaStatusText(area, MakeTextViewScale(160, 54, 0, 0)).text, "Font :(0,0)-(0,0)");
  EXPECT_EQ(AreaStatusText(area, MakeTextViewScale(160, 54, 320, -5)).text, "Font :(5,0)-(20,0)");
}

TEST(DeviceFileStatusText, NamesTheFileAndMarksUnsavedFrames) {
  struct Case {
    const char* file;
    bool unsaved;
    const char* text;
  };
  const Case cases[] = {
      {"", false, ""},
      {"", true, "Unsaved"},
      {"/home/me/anim/walk.qma", false, "walk.qma"},
      {"/home/me/anim/walk.qma", true, "Unsaved walk.qma"},
      {"still.qml", true, "Unsaved still.qml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(DeviceFileStatusText("Unsaved", c.file, c.unsaved), c.text);
  }
  // A catalog without the mark leaves the name alone.
  EXPECT_EQ(DeviceFileStatusText("", "/home/me/walk.qma", true), "walk.qma");
}

}  // namespace
}  // namespace dw
