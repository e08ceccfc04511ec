/*
 * Checks the arithmetic that places text: pane pixels to frame dots, the rectangle that fits a
 * rendered text, dragging it, its scrolling position per frame, and the frame range typed into a
 * dialog. Pixels and dots are separate units, and the pane's scale, in dots per pixel, links them.
 * Each test runs its own cases and keeps no state for the next.
 */
#include <gtest/gtest.h>

#include <optional>

#include "edit/FrameRange.h"
#include "edit/Marquee.h"
#include "edit/TextPlacement.h"

namespace dw {
namespace {

CropArea Area(int left, int top, int right, int bottom) {
  CropArea area;
  area.Left = left;
  area.Top = top;
  area.Right = right;
  area.Bottom = bottom;
  area.kind = CropArea::kText;
  return area;
}

// The text pane of the window: 160 x 54 dots shown on 412 x 139 pixels.
constexpr TextViewScale kPane{160.0F / 412.0F, 54.0F / 139.0F};

TEST(TextDot, TruncatesEachProductTowardZero) {
  struct Case {
    int left;
    int top;
    DotPosition dot;
  };
  // 5 x 0.3883 = 1.94 and 200 x 0.3883 = 77.67; 3 x 0.3885 = 1.17.
  for (const Case c : {Case{0, 0, {0, 0}}, Case{5, 3, {1, 1}}, Case{200, 100, {77, 38}}}) {
    SCOPED_TRACE(c.left);
    EXPECT_EQ(TextDot(Area(c.left, c.top, c.left + 1, c.top + 1), kPane), c.dot);
  }
}

TEST(FitTextArea, GrowsTheStartRectangleToTheRenderedText) {
  const CropArea start = Area(0, 0, 15, 15);
  // 41 x 18 dots are 105.6 x 46.3 pixels.
  EXPECT_EQ(FitTextArea(start, 41, 18, kPane), Area(0, 0, 105, 46));
  // The right and bottom passed in are ignored: 2 dots are 5.15 pixels, cut to 5 and added to the
  // left and top. A default scale, as in the next check, leaves the rectangle as it was.
  EXPECT_EQ(FitTextArea(Area(10, 20, 0, 0), 2, 2, kPane), Area(10, 20, 15, 25));
  EXPECT_EQ(FitTextArea(start, 41, 18, TextViewScale{}), start);
}

TEST(DragTextArea, RefusesEachDirectionsStepOnItsOwn) {
  constexpr int kWidth = 400;
  constexpr int kHeight = 100;
  struct Case {
    const char* name;
    CropArea area;
    int dx;
    int dy;
    std::optional<CropArea> moved;
  };
  // A step that would cross an edge is refused whole, not shortened: from left 3, a step of -4
  // stays at 3. Just the edge the text moves towards is tested, so an overwide text can still go
  // left. A zero step gives nullopt, a refused one the unchanged area.
  const Case cases[] = {
      {"no step", Area(10, 10, 50, 30), 0, 0, std::nullopt},
      {"inside", Area(10, 10, 50, 30), -4, 6, Area(6, 16, 46, 36)},
      {"left past 0 refused, down taken", Area(3, 10, 43, 30), -4, 6, Area(3, 16, 43, 36)},
      {"onto 0 taken", Area(4, 4, 44, 24), -4, -4, Area(0, 0, 40, 20)},
      {"right past the pane refused", Area(350, 10, 398, 30), 3, 0, Area(350, 10, 398, 30)},
      {"right onto the pane's edge taken", Area(350, 10, 398, 30), 2, 0, Area(352, 10, 400, 30)},
      {"bottom past the pane refused, right taken", Area(10, 60, 50, 99), 5, 2,
       Area(15, 60, 55, 99)},
      {"a text wider than the pane moves left", Area(20, 0, 500, 20), -5, 0, Area(15, 0, 495, 20)},
      {"but not right", Area(20, 0, 500, 20), 5, 0, Area(20, 0, 500, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DragTextArea(c.area, c.dx, c.dy, kWidth, kHeight), c.moved);
  }
}

TEST(MarqueeDot, EntersAtOneEdgeAndLoopsWithoutAJump) {
  struct Case {
    ScrollDirection direction;
    int frame;
    DotPosition dot;
  };
  // A text of 40 x 14 over 10 frames: 200 dots across, 68 down.
  const Case cases[] = {
      {ScrollDirection::kLeft, 0, {160, 20}}, {ScrollDirection::kLeft, 1, {140, 20}},
      {ScrollDirection::kLeft, 9, {-20, 20}}, {ScrollDirection::kRight, 0, {-40, 20}},
      {ScrollDirection::kRight, 5, {60, 20}}, {ScrollDirection::kUp, 0, {60, 54}},
      {ScrollDirection::kUp, 5, {60, 20}},    {ScrollDirection::kDown, 0, {60, -14}},
      {ScrollDirection::kDown, 9, {60, 47}},
  };
  // Left runs from 160 in steps of 200 / 10 = 20, so frame 9 is at -20 and a frame 10 would be at
  // -40, just out of sight, where frame 0 enters again. Down at frame 9 is -14 + 61.2, cut to 47.
  // The other axis is centred: (54 - 14) / 2 = 20.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.direction) << " frame " << c.frame);
    EXPECT_EQ(MarqueeDot(c.direction, c.frame, 10, 40, 14, 160, 54), c.dot);
  }
}

TEST(AcceptFrameRange, KeepsTheDialogOpenForAStartBelow1OrAnEndPastTheFrames) {
  struct Case {
    const char* first;
    const char* last;
    std::optional<FrameRange> range;
  };
  // Both fields must be whole numbers with nothing after them. With 12 frames, an end of 13 is
  // refused but a start of 20 passes, since the start is not held against the frame count.
  const Case cases[] = {
      {"7", "12", FrameRange{7, 12}},
      {"1", "1", FrameRange{1, 1}},
      {"0", "12", std::nullopt},
      {"-3", "12", std::nullopt},
      {"7", "13", std::nullopt},
      {"", "12", std::nullopt},
      {"7", "", std::nullopt},
      {"7x", "12", std::nullopt},
      {"7", "1.5", std::nullopt},
      // Neither is refused: such a range changes no frame.
      {"9", "3", FrameRange{9, 3}},
      {"20", "12", FrameRange{20, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
    EXPECT_EQ(AcceptFrameRange(c.first, c.last, 12), c.range);
  }
}

}  // namespace
}  // namespace dw
