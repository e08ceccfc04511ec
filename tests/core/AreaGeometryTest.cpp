/*
 * Pins down the pixel arithmetic of an area selected on a picture: which part the pointer grabs,
 * how a drag moves or resizes it, how it is fitted or centred, and how the view scrolls to it.
 * Tests mostly run a table of named cases through one function. Where the result is an area, the
 * whole area is compared, so a change to a field besides the corners fails too. Areas are given in
 * pixels of the picture as shown, and the first two numbers of a ShownPicture place that picture
 * in the view. Integer truncation and the order in which limits apply are part of what is
 * expected, so changing either in the geometry code shows up here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "core/AreaGeometry.h"
#include "core/CropArea.h"

namespace dw {

// GoogleTest finds PrintTo by argument-dependent lookup, which does not look into an unnamed
// namespace, so these overloads have to stand in dw itself. Moved below, they would still compile
// but failure messages would lose this text.
void PrintTo(const CropArea& area, std::ostream* os) {
  *os << "(" << area.Left << ", " << area.Top << ")-(" << area.Right << ", " << area.Bottom
      << ") frame " << area.frameNumber << " kind " << area.kind << " zoom " << area.zoom
      << (area.editing ? " editing" : "") << " picture " << area.pictureWidth << "x"
      << area.pictureHeight;
}

void PrintTo(const PixelOffset& offset, std::ostream* os) {
  *os << "{" << offset.dx << ", " << offset.dy << "}";
}

void PrintTo(const AreaSize& size, std::ostream* os) { *os << size.width << "x" << size.height; }

namespace {

// Right and bottom are coordinates, not sizes, and the size is their plain difference: {50, 40,
// 150, 100} is 100 wide and 60 high. The tables fill this by position, so the order of the members
// matters.
struct Corners {
  int left;
  int top;
  int right;
  int bottom;
};

// An area being edited, with every field set, so that a result that loses
// the fields besides the corners shows.
CropArea EditedArea(Corners corners) {
  CropArea area;
  area.Left = corners.left;
  area.Top = corners.top;
  area.Right = corners.right;
  area.Bottom = corners.bottom;
  area.frameNumber = 7;
  area.editing = true;
  area.kind = CropArea::kEnd;
  area.zoom = 200;
  area.pictureWidth = 640;
  area.pictureHeight = 480;
  return area;
}

// The picture shown in the view unscrolled: D x E = 400 x 300.
constexpr ShownPicture kShown{0, 0, 400, 300};
// The area most cases work on: 100 x 60 at (50, 40).
constexpr Corners kArea{50, 40, 150, 100};

// A grip reaches from 2 pixels before an edge to 2 pixels after it. The left edge at x 20 is
// therefore grabbed from 18 to 22, while 17 is outside and 23 inside. Where a vertical and a
// horizontal band cross, the corner is given instead of either edge.
TEST(HitTestArea, GivesEveryCodeAndGrabsEachEdgeInABandFivePixelsWide) {
  // Scrolled: the area's edges lie at x 20 and 120, y 45 and 105 of the view.
  const ShownPicture shown{-30, 5, 400, 300};
  struct Case {
    const char* name;
    int x;
    int y;
    AreaHit expected;
  };
  // The last case passes the area's own corner (50, 40) as if it were a point of the view. With
  // the picture placed at (-30, 5) the top band covers y 43 to 47, so y 40 misses it; a hit test
  // that forgot to add the picture's origin would answer kTopLeft.
  const Case cases[] = {
      {"top-left corner", 20, 45, AreaHit::kTopLeft},
      {"top edge", 70, 45, AreaHit::kTop},
      {"top-right corner", 120, 45, AreaHit::kTopRight},
      {"left edge", 20, 75, AreaHit::kLeft},
      {"inside", 70, 75, AreaHit::kInside},
      {"right edge", 120, 75, AreaHit::kRight},
      {"bottom-left corner", 20, 105, AreaHit::kBottomLeft},
      {"bottom edge", 70, 105, AreaHit::kBottom},
      {"bottom-right corner", 120, 105, AreaHit::kBottomRight},
      {"2 pixels outside the left edge grabs it", 18, 75, AreaHit::kLeft},
      {"3 pixels outside the left edge grabs nothing", 17, 75, AreaHit::kOutside},
      {"2 pixels inside the left edge grabs it", 22, 75, AreaHit::kLeft},
      {"3 pixels inside the left edge is inside", 23, 75, AreaHit::kInside},
      {"2 pixels outside the right edge grabs it", 122, 75, AreaHit::kRight},
      {"3 pixels outside the right edge grabs nothing", 123, 75, AreaHit::kOutside},
      {"2 pixels inside the right edge grabs it", 118, 75, AreaHit::kRight},
      {"3 pixels inside the right edge is inside", 117, 75, AreaHit::kInside},
      {"2 pixels above the top edge grabs it", 70, 43, AreaHit::kTop},
      {"3 pixels above the top edge grabs nothing", 70, 42, AreaHit::kOutside},
      {"2 pixels below the top edge grabs it", 70, 47, AreaHit::kTop},
      {"3 pixels below the top edge is inside", 70, 48, AreaHit::kInside},
      {"2 pixels below the bottom edge grabs it", 70, 107, AreaHit::kBottom},
      {"3 pixels below the bottom edge grabs nothing", 70, 108, AreaHit::kOutside},
      {"2 pixels above the bottom edge grabs it", 70, 103, AreaHit::kBottom},
      {"3 pixels above the bottom edge is inside", 70, 102, AreaHit::kInside},
      {"2 pixels out both ways from a corner grabs it", 18, 43, AreaHit::kTopLeft},
      {"3 pixels out both ways from a corner grabs nothing", 123, 108, AreaHit::kOutside},
      {"the area's own corner without the view origin", 50, 40, AreaHit::kOutside},
  };
  const CropArea area = EditedArea(kArea);
  for (const Case& c : cases) {
    EXPECT_EQ(HitTestArea(area, shown, c.x, c.y), c.expected) << c.name;
  }
}

TEST(HitTestArea, InANarrowAreaTheLeftAndTopBandsComeFirst) {
  // 4 x 4: the bands of opposite edges overlap.
  const CropArea area = EditedArea({0, 0, 4, 4});
  // The left band covers x -2 to 2 and the right band 2 to 6, so x 2 lies in both, as y 2 does for
  // top and bottom.
  EXPECT_EQ(HitTestArea(area, kShown, 2, 2), AreaHit::kTopLeft);
  // 3 is beyond the left and top bands, so the right and bottom ones get their turn.
  EXPECT_EQ(HitTestArea(area, kShown, 3, 3), AreaHit::kBottomRight);
  EXPECT_EQ(HitTestArea(area, kShown, 1, 3), AreaHit::kBottomLeft);
}

TEST(CursorForHit, ShowsHowEachPartMoves) {
  struct Case {
    const char* name;
    AreaHit hit;
    AreaCursor expected;
  };
  // Grips that face each other move along the same line and share a cursor: top-left with
  // bottom-right, top-right with bottom-left, left with right, top with bottom.
  const Case cases[] = {
      {"outside", AreaHit::kOutside, AreaCursor::kDefault},
      {"top-left", AreaHit::kTopLeft, AreaCursor::kSizeNWSE},
      {"top", AreaHit::kTop, AreaCursor::kSizeNS},
      {"top-right", AreaHit::kTopRight, AreaCursor::kSizeNESW},
      {"left", AreaHit::kLeft, AreaCursor::kSizeWE},
      {"inside", AreaHit::kInside, AreaCursor::kSizeAll},
      {"right", AreaHit::kRight, AreaCursor::kSizeWE},
      {"bottom-left", AreaHit::kBottomLeft, AreaCursor::kSizeNESW},
      {"bottom", AreaHit::kBottom, AreaCursor::kSizeNS},
      {"bottom-right", AreaHit::kBottomRight, AreaCursor::kSizeNWSE},
  };
  for (const Case& c : cases) EXPECT_EQ(CursorForHit(c.hit), c.expected) << c.name;
}

// The step is shortened at a limit rather than the area cut: moved by -80, the left edge would
// reach 50 - 80 = -30, so it stops at 0 and the right edge follows to 100, keeping the width of
// 100.
TEST(MoveArea, MovesAtItsSizeAndStaysInsideThePicture) {
  struct Case {
    const char* name;
    int dx;
    int dy;
    Corners expected;
    ShownPicture shown = kShown;
  };
  // In the last case an area 100 wide cannot fit a picture 80 wide, so both limits cannot hold.
  // The expected left edge is 80 - 100 = -20, which requires the right limit to have the last word
  // over the left one.
  const Case cases[] = {
      {"by the step", 10, -5, Corners{60, 35, 160, 95}},
      {"stops at the left edge", -80, 0, Corners{0, 40, 100, 100}},
      {"stops at the top edge", 0, -50, Corners{50, 0, 150, 60}},
      {"stops at the right edge", 300, 0, Corners{300, 40, 400, 100}},
      {"stops at the bottom edge", 0, 500, Corners{50, 240, 150, 300}},
      {"stops at two edges at once", -100, 300, Corners{0, 240, 100, 300}},
      {"wider than the picture: its right edge meets the picture's", 0, 0,
       Corners{-20, 40, 80, 100}, ShownPicture{0, 0, 80, 300}},
  };
  const CropArea area = EditedArea(kArea);
  for (const Case& c : cases) {
    EXPECT_EQ(MoveArea(area, c.dx, c.dy, c.shown), EditedArea(c.expected)) << c.name;
  }
}

// The dragged edge is first held inside the picture, then at least 10 from the opposite edge,
// which stays put. Dragging the top by 55 would give 40 + 55 = 95, but the bottom at 100 allows no
// more than 90.
TEST(ResizeArea, MovesTheGrabbedEdgesWithinThePictureAndTenPixelsApart) {
  struct Case {
    const char* name;
    AreaHit hit;
    int dx;
    int dy;
    Corners expected;
    ShownPicture shown = kShown;
  };
  // The order of the two limits shows in the picture 45 high: the bottom edge goes to 99, is
  // pulled to 45 and then pushed to 40 + 10 = 50, ending beyond the picture. Applied the other way
  // round, the result would be 45, an area only 5 high.
  const Case cases[] = {
      {"top edge up, the sideways step ignored", AreaHit::kTop, 7, -10, Corners{50, 30, 150, 100}},
      {"top edge stops at the picture's top", AreaHit::kTop, 0, -60, Corners{50, 0, 150, 100}},
      {"top edge dragged to within 10 of the bottom stops at a height of 10", AreaHit::kTop, 0, 55,
       Corners{50, 90, 150, 100}},
      {"bottom edge stops at the picture's bottom", AreaHit::kBottom, 0, 250,
       Corners{50, 40, 150, 300}},
      {"bottom edge stops 10 below the top", AreaHit::kBottom, 0, -55, Corners{50, 40, 150, 50}},
      {"left edge stops at the picture's left", AreaHit::kLeft, -70, 9, Corners{0, 40, 150, 100}},
      {"left edge stops 10 left of the right", AreaHit::kLeft, 95, 0, Corners{140, 40, 150, 100}},
      {"right edge stops at the picture's right", AreaHit::kRight, 300, 0,
       Corners{50, 40, 400, 100}},
      {"right edge stops 10 right of the left", AreaHit::kRight, -95, 0, Corners{50, 40, 60, 100}},
      {"top-left corner", AreaHit::kTopLeft, -5, -6, Corners{45, 34, 150, 100}},
      {"top-right corner", AreaHit::kTopRight, 5, -6, Corners{50, 34, 155, 100}},
      {"bottom-left corner", AreaHit::kBottomLeft, -5, 6, Corners{45, 40, 150, 106}},
      {"bottom-right corner", AreaHit::kBottomRight, 5, 6, Corners{50, 40, 155, 106}},
      {"a right edge beyond a narrower picture is pulled to its edge", AreaHit::kRight, 5, 0,
       Corners{50, 40, 120, 100}, ShownPicture{0, 0, 120, 300}},
      {"the minimum height wins over a picture too short for it", AreaHit::kBottom, 0, -1,
       Corners{50, 40, 150, 50}, ShownPicture{0, 0, 400, 45}},
      {"inside changes nothing", AreaHit::kInside, 5, 6, kArea},
      {"outside changes nothing", AreaHit::kOutside, 5, 6, kArea},
  };
  const CropArea area = EditedArea(kArea);
  for (const Case& c : cases) {
    EXPECT_EQ(ResizeArea(area, c.hit, c.dx, c.dy, c.shown), EditedArea(c.expected)) << c.name;
  }
}

// One side drives and the other follows from the reference: the width for the left and right
// edges, the height for the top and bottom, and for a corner the height only if the area is taller
// than wide. The minimum of 10 is applied to both sides, then the picture's limits. A corner drag
// keeps the opposite corner fixed; an edge drag keeps the opposite edge fixed and centres the
// other side on the old middle.
TEST(ResizeAreaFixedRatio, EachGripKeepsTheRatioUntilALimitCutsIt) {
  // The picture is shown at D x E = 300 x 200; the ratio is 2 : 1.
  constexpr ShownPicture shown{0, 0, 300, 200};
  // The first case traced: the area is 60 x 30 and dx -50 makes it 110 wide. Its right edge at 80
  // leaves room for only 80, so the height becomes 80 * 50 / 100 = 40 and the top 130 - 40 = 90.
  struct Case {
    const char* name;
    Corners area;
    AreaHit hit;
    int dx;
    int dy;
    Corners expected;
    // Width and height of the reference matter only as a ratio; cases that give none use 2 : 1.
    AspectReference reference = {100, 50};
  };
  // With a ratio that truncates, the order of limits changes the result. For the bottom-right
  // corner with 20 : 30, the width is cut to 51 first, giving a height of 76 and a right edge of
  // 300; cutting the height to 76 first would give a width of 50 and a right edge of 299. A
  // centred side is cut evenly at both ends: 80 wide around x 30 would span -10 to 70, so it
  // becomes 0 to 60, and the height drops to 30 with it.
  const Case cases[] = {
      // Corners: the width's limit, then the height's.
      {"top-left, the left limit cuts the width", Corners{20, 100, 80, 130}, AreaHit::kTopLeft, -50,
       0, Corners{0, 90, 80, 130}},
      {"top-left, the top limit cuts the height", Corners{150, 20, 210, 50}, AreaHit::kTopLeft, -60,
       0, Corners{110, 0, 210, 50}},
      {"top-right, the right limit cuts the width", Corners{200, 100, 260, 130}, AreaHit::kTopRight,
       60, 0, Corners{200, 80, 300, 130}},
      {"bottom-left, the bottom limit cuts the height", Corners{100, 150, 160, 180},
       AreaHit::kBottomLeft, -50, 0, Corners{60, 150, 160, 200}},
      {"bottom-right, the right limit cuts the width", Corners{250, 160, 290, 180},
       AreaHit::kBottomRight, 40, 0, Corners{250, 160, 300, 185}},
      {"bottom-right, the right limit and then the bottom one", Corners{250, 180, 290, 195},
       AreaHit::kBottomRight, 40, 0, Corners{250, 180, 290, 200}},
      {"bottom-right, a ratio that truncates: the width's limit comes first",
       Corners{249, 124, 289, 184}, AreaHit::kBottomRight, 0, 30, Corners{249, 124, 300, 200},
       AspectReference{20, 30}},
      // Edges: the fixed edge's limit, then the centring.
      {"top, a ratio that truncates: the top limit comes before the centring",
       Corners{5, 46, 45, 76}, AreaHit::kTop, 0, -50, Corners{0, 0, 50, 76},
       AspectReference{20, 30}},
      {"top, an odd width's half may reach the picture's left", Corners{10, 100, 50, 120},
       AreaHit::kTop, 5, 0, Corners{0, 100, 61, 120}, AspectReference{61, 20}},
      {"top, the top limit cuts the height", Corners{100, 30, 140, 50}, AreaHit::kTop, 0, -40,
       Corners{70, 0, 170, 50}},
      {"top, centred width cut at the picture's left", Corners{10, 100, 50, 120}, AreaHit::kTop, 0,
       -20, Corners{0, 90, 60, 120}},
      {"bottom, the bottom limit cuts the height", Corners{100, 170, 140, 190}, AreaHit::kBottom, 0,
       20, Corners{90, 170, 150, 200}},
      {"bottom, centred width cut at the picture's right", Corners{260, 100, 290, 115},
       AreaHit::kBottom, 0, 15, Corners{250, 100, 300, 125}},
      {"left, the left limit cuts the width", Corners{20, 100, 60, 120}, AreaHit::kLeft, -60, 0,
       Corners{0, 95, 60, 125}},
      {"left, centred height cut at the picture's top", Corners{100, 5, 140, 25}, AreaHit::kLeft,
       -40, 0, Corners{80, 0, 140, 30}},
      {"right, the right limit cuts the width", Corners{250, 100, 290, 120}, AreaHit::kRight, 30, 0,
       Corners{250, 98, 300, 123}},
      {"right, centred height cut at the picture's bottom", Corners{100, 180, 140, 196},
       AreaHit::kRight, 20, 0, Corners{100, 176, 148, 200}},
      // Which side drives.
      {"a corner of a tall area: the height drives, dx is ignored", Corners{100, 50, 120, 90},
       AreaHit::kBottomRight, 100, 10, Corners{100, 50, 200, 100}},
      {"a corner of a square area: the width drives, dy is ignored", Corners{100, 50, 130, 80},
       AreaHit::kBottomRight, 10, 100, Corners{100, 50, 140, 70}},
      // Minimums before the limits, none after them.
      {"width driving: at least 10, and the height at least 10 sets the width",
       Corners{100, 100, 140, 120}, AreaHit::kRight, -35, 0, Corners{100, 105, 120, 115}},
      {"height driving: at least 10, and the width at least 10 sets the height",
       Corners{100, 100, 120, 140}, AreaHit::kBottom, 0, -35, Corners{105, 100, 115, 120},
       AspectReference{50, 100}},
      {"a limit may leave the area under 10 high", Corners{290, 100, 300, 110}, AreaHit::kRight, 5,
       0, Corners{290, 103, 300, 108}},
      {"the ratio 200 x 50: the right edge making it 120 wide makes it 30 high on the old centre",
       Corners{10, 20, 110, 45}, AreaHit::kRight, 20, 0, Corners{10, 17, 130, 47},
       AspectReference{200, 50}},
      {"inside changes nothing", Corners{100, 100, 140, 120}, AreaHit::kInside, 5, 5,
       Corners{100, 100, 140, 120}},
      {"outside changes nothing", Corners{100, 100, 140, 120}, AreaHit::kOutside, 5, 5,
       Corners{100, 100, 140, 120}},
  };
  // The minimum is not applied again after a limit. In the case that ends under 10 high, the width
  // of 15 gives a height of 7, raised to 10, which sets the width to 20; the right edge at 300
  // then cuts the width to 10 and the height to 5.
  for (const Case& c : cases) {
    EXPECT_EQ(ResizeAreaFixedRatio(EditedArea(c.area), c.hit, c.dx, c.dy, c.reference, shown),
              EditedArea(c.expected))
        << c.name;
  }
}

// A ratio with a zero side cannot be worked out without dividing by zero or losing a side, so the
// call has to give exactly what ResizeArea gives. The expected value comes from ResizeArea itself,
// minimum and limits included.
TEST(ResizeAreaFixedRatio, AReferenceWithoutWidthOrHeightResizesFreely) {
  struct Case {
    const char* name;
    AspectReference reference;
    AreaHit hit;
    int dx;
    int dy;
  };
  const Case cases[] = {
      {"no width, right edge", {0, 50}, AreaHit::kRight, 20, 0},
      {"no height, top edge", {60, 0}, AreaHit::kTop, 0, -10},
      {"neither, bottom-left corner", {0, 0}, AreaHit::kBottomLeft, -10, 10},
      {"no height, a drag the minimum stops", {60, 0}, AreaHit::kLeft, 95, 0},
  };
  const CropArea area = EditedArea(kArea);
  for (const Case& c : cases) {
    EXPECT_EQ(ResizeAreaFixedRatio(area, c.hit, c.dx, c.dy, c.reference, kShown),
              ResizeArea(area, c.hit, c.dx, c.dy, kShown))
        << c.name;
  }
  // Not merely unchanged: the free resize moved the edge.
  EXPECT_EQ(ResizeAreaFixedRatio(area, AreaHit::kRight, 20, 0, {0, 50}, kShown),
            EditedArea({50, 40, 170, 100}));
}

// A drag is refused when the step is zero, when nothing is grabbed, or when the raw step would
// bring the moved edge onto or past the opposite one. The check comes before the minimum size and
// looks only at the directions the grip moves. For the top edge at 40 and the bottom at 100, dy 60
// is refused, while dy 59 reaches 99, passes, and is then held at 90 by the minimum height.
TEST(DragArea, RefusesStepsThatFoldTheAreaAndOtherwiseMovesOrResizes) {
  struct Case {
    const char* name;
    AreaHit hit;
    int dx;
    int dy;
    bool fixedRatio;
    // No value means that the drag is refused, which differs from a drag that returns an area.
    std::optional<Corners> expected;
    // The area's own ratio, 5 : 3.
    AspectReference reference = {100, 60};
  };
  // The fixed-ratio case widens 100 to 120, so the height becomes 120 * 60 / 100 = 72, centred on
  // the old middle at y 70: 34 to 106. The same drag with a reference of {0, 0} keeps 40 to 100,
  // as free resizing does.
  const Case cases[] = {
      {"no step inside", AreaHit::kInside, 0, 0, false, std::nullopt},
      {"no step on an edge", AreaHit::kRight, 0, 0, true, std::nullopt},
      {"outside", AreaHit::kOutside, 5, 5, false, std::nullopt},
      {"top edge onto the bottom", AreaHit::kTop, 0, 60, false, std::nullopt},
      {"top edge past the bottom", AreaHit::kTop, 0, 80, false, std::nullopt},
      {"top-right corner past the bottom", AreaHit::kTopRight, -5, 60, false, std::nullopt},
      {"bottom edge onto the top", AreaHit::kBottom, 0, -60, false, std::nullopt},
      {"bottom-left corner past the top", AreaHit::kBottomLeft, 0, -70, false, std::nullopt},
      {"left edge onto the right", AreaHit::kLeft, 100, 0, false, std::nullopt},
      {"top-left corner past the right", AreaHit::kTopLeft, 120, -5, false, std::nullopt},
      {"right edge onto the left", AreaHit::kRight, -100, 0, false, std::nullopt},
      {"bottom-right corner past the left", AreaHit::kBottomRight, -120, 5, true, std::nullopt},
      {"fixed ratio does not lift a refusal", AreaHit::kLeft, 100, 0, true, std::nullopt},
      {"top edge to one above the bottom stops at a height of 10", AreaHit::kTop, 0, 59, false,
       Corners{50, 90, 150, 100}},
      {"a row's edge ignores a sideways step past the right", AreaHit::kTop, 200, -10, false,
       Corners{50, 30, 150, 100}},
      {"a column's edge ignores a step past the bottom", AreaHit::kRight, 10, 200, false,
       Corners{50, 40, 160, 100}},
      {"inside is never refused, only kept in the picture", AreaHit::kInside, 500, 500, false,
       Corners{300, 240, 400, 300}},
      {"free resizing", AreaHit::kRight, 20, 0, false, Corners{50, 40, 170, 100}},
      {"fixed-ratio resizing", AreaHit::kRight, 20, 0, true, Corners{50, 34, 170, 106}},
      {"fixed ratio with a zero reference resizes freely", AreaHit::kRight, 20, 0, true,
       Corners{50, 40, 170, 100}, AspectReference{0, 0}},
  };
  const CropArea area = EditedArea(kArea);
  for (const Case& c : cases) {
    const std::optional<CropArea> dragged =
        DragArea(area, c.hit, c.dx, c.dy, c.fixedRatio, c.reference, kShown);
    if (c.expected) {
      EXPECT_EQ(dragged, EditedArea(*c.expected)) << c.name;
    } else {
      EXPECT_EQ(dragged, std::nullopt) << c.name;
    }
  }
}

// Only the right and bottom edges are tested. An area beyond one is shifted back by the excess,
// and the left or top is then raised to 0 if the shift took it below.
TEST(FitAreaToPicture, PullsTheRightAndBottomEdgesBackKeepingTheSizeWherePossible) {
  constexpr ShownPicture shown{0, 0, 300, 200};
  struct Case {
    const char* name;
    Corners area;
    Corners expected;
  };
  // The area from 50 to 400 is 350 wide; shifted to end at 300 it would start at -50, so it starts
  // at 0 and loses 50 of its width. The area starting at -20 ends at 80, inside the picture, so no
  // shift happens and its negative left edge stays.
  const Case cases[] = {
      {"inside stays", {10, 10, 110, 60}, {10, 10, 110, 60}},
      {"on the right edge stays", {200, 10, 300, 60}, {200, 10, 300, 60}},
      {"beyond the right keeps its width", {250, 10, 350, 60}, {200, 10, 300, 60}},
      {"beyond the bottom keeps its height", {10, 180, 110, 230}, {10, 150, 110, 200}},
      {"beyond both", {250, 180, 350, 230}, {200, 150, 300, 200}},
      {"wider than the picture: from 0 to its right", {50, 10, 400, 60}, {0, 10, 300, 60}},
      {"taller than the picture: from 0 to its bottom", {10, 20, 110, 260}, {10, 0, 110, 200}},
      {"left of the picture is left alone", {-20, 10, 80, 60}, {-20, 10, 80, 60}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitAreaToPicture(EditedArea(c.area), shown), EditedArea(c.expected)) << c.name;
  }
}

// EditedArea's picture of 640 x 480 at 200 % is shown 1280 x 960.
TEST(FitAreaToItsPicture, FitsTheAreaToItsPictureAtItsZoom) {
  struct Case {
    const char* name;
    Corners area;
    int zoom;
    int pictureWidth;
    Corners expected;
  };
  // The same corners give different results as the zoom changes the shown size: at 100 % the
  // picture is 640 x 480, so an area 200 x 100 ends there and starts at (440, 380). A picture
  // width of 0 marks an area without a picture to fit to, which comes back unchanged even though
  // it reaches 1400.
  const Case cases[] = {
      {"inside at 200 % stays", {1000, 800, 1200, 900}, 200, 640, {1000, 800, 1200, 900}},
      {"past it at 100 %", {1000, 800, 1200, 900}, 100, 640, {440, 380, 640, 480}},
      {"past the right at 200 %", {1200, 10, 1400, 60}, 200, 640, {1080, 10, 1280, 60}},
      // 641 x 0.75 = 480.75 is shown 480 wide.
      {"the shown size is truncated", {400, 10, 500, 60}, 75, 641, {380, 10, 480, 60}},
      {"not committed: as it is", {1200, 10, 1400, 60}, 200, 0, {1200, 10, 1400, 60}},
  };
  for (const Case& c : cases) {
    CropArea area = EditedArea(c.area);
    area.zoom = c.zoom;
    area.pictureWidth = c.pictureWidth;
    CropArea expected = EditedArea(c.expected);
    // The comparison takes in these fields as well, so the expected area needs the same zoom and
    // picture width as the input.
    expected.zoom = c.zoom;
    expected.pictureWidth = c.pictureWidth;
    EXPECT_EQ(FitAreaToItsPicture(area), expected) << c.name;
  }
}

// An edge's place in the view is its own coordinate plus the shown picture's origin, and the
// result is the shift that brings it back. A left edge at 50 - 80 = -30 needs 30. The two
// directions are worked out separately, and one in which the shown picture is no larger than the
// panel gets no shift.
TEST(KeepAreaVisible, ScrollsThePictureSoTheAreaStaysInTheControl) {
  // The input page's control is 414 x 292 inside a panel of 416 x 294; a
  // scroll bar takes 16 pixels when the picture's own size exceeds the
  // control's.
  struct Case {
    const char* name;
    Corners area;
    ShownPicture shown;
    int pictureWidth;
    int pictureHeight;
    PixelOffset expected;
  };
  // The right limit is 414 - 16 = 398 for a picture 800 wide, so an edge at 600 - 200 = 400 gives
  // -2. The 16 pixels depend on the picture's own size in the same direction: one 414 x 600 loses
  // none on the right although it is higher than the control. When the area sticks out at both
  // sides, the left edge decides, since its start is to be seen.
  const Case cases[] = {
      {"in view", Corners{50, 40, 150, 100}, ShownPicture{-20, -10, 800, 600}, 800, 600,
       PixelOffset{0, 0}},
      {"left of the control: right by the overlap", Corners{50, 40, 150, 100},
       ShownPicture{-80, 0, 800, 600}, 800, 600, PixelOffset{30, 0}},
      {"above the control: down by the overlap", Corners{50, 40, 150, 100},
       ShownPicture{0, -70, 800, 600}, 800, 600, PixelOffset{0, 30}},
      {"into the scroll bar's 16 pixels on the right", Corners{500, 40, 600, 100},
       ShownPicture{-200, 0, 800, 600}, 800, 600, PixelOffset{-2, 0}},
      {"no scroll bar when the picture is as wide as the control", Corners{500, 40, 620, 100},
       ShownPicture{-200, 0, 800, 600}, 414, 600, PixelOffset{-6, 0}},
      {"into the scroll bar's 16 pixels at the bottom", Corners{50, 250, 150, 280},
       ShownPicture{0, 0, 800, 600}, 800, 600, PixelOffset{0, -4}},
      {"no scroll bar when the picture is lower than the control", Corners{50, 250, 150, 300},
       ShownPicture{0, 0, 800, 600}, 800, 200, PixelOffset{0, -8}},
      {"out at both sides: the left edge wins", Corners{50, 40, 600, 100},
       ShownPicture{-60, 0, 800, 600}, 800, 600, PixelOffset{10, 0}},
      {"shown narrower than the panel: only the vertical shift", Corners{50, 40, 150, 100},
       ShownPicture{-80, -60, 400, 600}, 800, 600, PixelOffset{0, 20}},
      {"shown as wide as the panel: no horizontal shift", Corners{50, 40, 150, 100},
       ShownPicture{-80, 0, 416, 600}, 800, 600, PixelOffset{0, 0}},
      {"shown lower than the panel: only the horizontal shift", Corners{50, 40, 150, 100},
       ShownPicture{-80, -70, 800, 290}, 800, 600, PixelOffset{30, 0}},
  };
  for (const Case& c : cases) {
    // By position: the shown picture, the picture's own size, the control's size, then the panel's
    // size.
    const AreaView view{c.shown, c.pictureWidth, c.pictureHeight, 414, 292, 416, 294};
    EXPECT_EQ(KeepAreaVisible(EditedArea(c.area), view), c.expected) << c.name;
  }
}

// The result is the picture's new origin in the view, so it is zero or negative. It is the margin
// beside the area less the area's left or top edge, and it is held at 0 so that no gap opens
// before the picture.
TEST(CentreViewOnArea, PutsTheAreaInTheMiddleButNeverPastThePicturesOrigin) {
  struct Case {
    const char* name;
    Corners area;
    PixelOffset expected;
  };
  // The control is 414 x 292.
  const Case cases[] = {
      {"200 x 54 far into the picture", {500, 300, 700, 354}, {-394, -182}},
      {"an odd margin halves toward zero", {500, 300, 701, 354}, {-395, -182}},
      {"near the picture's top-left: not below 0", {10, 20, 210, 74}, {0, 0}},
      {"near the left only", {10, 300, 210, 354}, {0, -182}},
      {"wider and taller than the control: -89 / 2 is -44", {100, 50, 601, 450}, {-144, -105}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CentreViewOnArea(EditedArea(c.area), 414, 292), c.expected) << c.name;
  }
}

// Both sides use one scale, the smallest of 1, shown width / view width and shown height / view
// height, so the view's shape is kept and it is never enlarged. Each side is then truncated and
// reduced by 1, also when the scale is 1.
TEST(RestoredAreaSize, IsTheViewsSizeScaledDownToFitTheShownPicture) {
  // The default panel's view: 203 x 55.
  struct Case {
    const char* name;
    float shownWidth;
    float shownHeight;
    AreaSize expected;
  };
  // The scales 0.25 and 0.5 are exact in a float, so the truncation is certain. At 0.25 the sides
  // are 50.75 and 13.75, giving 49 and 12; at 0.5 they are 101.5 and 27.5, giving 100 and 26.
  const Case cases[] = {
      {"shown larger than the view", 800.0F, 600.0F, {202, 54}},
      {"shown at the view's size", 203.0F, 55.0F, {202, 54}},
      {"shown narrower: a quarter of the view, truncated, less 1", 50.75F, 500.0F, {49, 12}},
      {"shown wider but lower: the smaller ratio holds", 800.0F, 27.5F, {100, 26}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RestoredAreaSize(203, 55, c.shownWidth, c.shownHeight), c.expected) << c.name;
  }
}

// One side of the picture is used in full and the other follows from the view's ratio, truncated,
// with the rest split between the two margins. A view without width has no ratio, and the whole
// picture is taken.
TEST(CentredArea, IsTheLargestAreaOfTheViewsRatioCentredOnThePicture) {
  struct Case {
    const char* name;
    int pictureWidth;
    int pictureHeight;
    int viewWidth;
    int viewHeight;
    Corners expected;
  };
  // For 320 x 108 the height is 320 * 55 / 203 = 86, the margin (108 - 86) / 2 = 11, and the area
  // runs from 11 to 97. For 61 x 100 the margin is 39 / 2 = 19, so the spare row falls below the
  // area. For 3 x 1 the height 3 * 55 / 203 truncates to 0 and is raised to 1.
  const Case cases[] = {
      {"narrower than the view: full width, 320 * 55 / 203 rows",
       320,
       108,
       203,
       55,
       {0, 11, 320, 97}},
      {"wider than the view: full height, 100 * 203 / 55 columns",
       1000,
       100,
       203,
       55,
       {315, 0, 684, 100}},
      {"the view's own ratio: the whole picture", 2030, 550, 203, 55, {0, 0, 2030, 550}},
      {"an odd margin is halved toward zero", 61, 100, 1, 1, {0, 19, 61, 80}},
      {"a side rounded down to nothing keeps one pixel", 3, 1, 203, 55, {0, 0, 3, 1}},
      {"no view: the whole picture", 40, 30, 0, 55, {0, 0, 40, 30}},
  };
  for (const Case& c : cases) {
    // CentredArea takes no area to start from, so the expected one is built from the defaults and
    // not by EditedArea. Apart from the corners, only the picture's size may differ from a default
    // area.
    CropArea expected;
    expected.Left = c.expected.left;
    expected.Top = c.expected.top;
    expected.Right = c.expected.right;
    expected.Bottom = c.expected.bottom;
    expected.pictureWidth = c.pictureWidth;
    expected.pictureHeight = c.pictureHeight;
    EXPECT_EQ(CentredArea(c.pictureWidth, c.pictureHeight, c.viewWidth, c.viewHeight), expected)
        << c.name;
  }
}

}  // namespace
}  // namespace dw
