/*
 * Exercises the drawing and editing functions for frames of two-bit dot levels: single dots,
 * lines, rectangles, fills, shifts, flips and regions. The functions return a new frame, so a test
 * can compare the result with its untouched input. Small frames are written and compared as rows
 * of digits, while larger ones come from seeded random numbers and are checked dot by dot against
 * a simpler calculation in the test. Many cases lie on the last dot inside, the first dot outside
 * or at the limits of int, where clipping and overflow matter.
 */
#include "edit/DotLevels.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/ApplyBackgroundColor.h"
#include "core/ColorLevels.h"

namespace dw {
namespace {

// A device frame drawn as text: one row a string, one digit a dot's level.
Raster FrameOf(const std::vector<std::string>& rows) {
  // The first row sets the width, so there must be at least one row and the others must be as long
  // as the first.
  Raster frame(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), 2);
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      frame.SetIndex(x, y, static_cast<std::uint8_t>(rows[y][x] - '0'));
    }
  }
  return frame;
}

// The reverse of FrameOf. Comparing rows of text lets a failed check print both frames in readable
// form.
std::vector<std::string> RowsOf(const Raster& frame) {
  std::vector<std::string> rows;
  for (int y = 0; y < frame.Height(); ++y) {
    std::string row;
    for (int x = 0; x < frame.Width(); ++x) row += static_cast<char>('0' + frame.IndexAt(x, y));
    rows.push_back(row);
  }
  return rows;
}

// A panel-sized frame whose levels differ from dot to dot, tinted as a
// loaded frame is, so that a changed palette shows.
Raster BusyFrame(int width = 160, int height = 54, unsigned seed = 7) {
  Raster frame(width, height, 2);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y) {
    // The standard fixes the sequence of mt19937 for a given seed, so the same arguments give the
    // same frame on each run.
    for (int x = 0; x < width; ++x) frame.SetIndex(x, y, static_cast<std::uint8_t>(random() % 4));
  }
  return ApplyBackgroundColor(frame, ColorLevels(), 0x21);
}

// The frame's dots seen through a window of width x height dots whose
// top-left lies at (left, top) of it; level 0 outside it.
Raster Window(const Raster& frame, int left, int top, int width, int height) {
  Raster window(width, height, 2);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::optional<DotLevel> level = LevelAt(frame, {left + x, top + y});
      window.SetIndex(x, y, level.value_or(0));
    }
  }
  return window;
}

int CountLevel(const Raster& frame, DotLevel level) {
  int count = 0;
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) count += frame.IndexAt(x, y) == level ? 1 : 0;
  }
  return count;
}

TEST(DotLevelsDots, SetAndReadDotsAtTheCornersAndLeaveThoseOutside) {
  struct Case {
    DotPosition at;
    bool inside;
  };
  // The last column and row are 159 and 53, so 160 and 54 are the first positions outside.
  for (const Case c : {Case{{0, 0}, true}, Case{{159, 0}, true}, Case{{0, 53}, true},
                       Case{{159, 53}, true}, Case{{80, 27}, true}, Case{{-1, 0}, false},
                       Case{{160, 0}, false}, Case{{0, -1}, false}, Case{{0, 54}, false},
                       Case{{INT_MIN, INT_MAX}, false}}) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    const Raster blank(160, 54, 2);
    const Raster drawn = SetDot(blank, c.at, 2);
    // Counting over the whole frame also catches a dot set in the wrong place: an unchecked (160,
    // 0) could land on (0, 1), the next dot in row order.
    EXPECT_EQ(CountLevel(drawn, 2), c.inside ? 1 : 0);
    EXPECT_EQ(LevelAt(drawn, c.at), c.inside ? std::optional<DotLevel>(2) : std::nullopt);
    EXPECT_EQ(drawn.Palette(), blank.Palette());
  }
}

TEST(DotLevelsDots, ALevelPastTheLastDrawsAsTheLast) {
  const Raster blank(8, 4, 2);
  // The levels 9, 200 and 4 must be limited to 3, not cut to their low two bits, which would give
  // 1, 0 and 0.
  EXPECT_EQ(LevelAt(SetDot(blank, {1, 1}, 9), {1, 1}), DotLevel{3});
  EXPECT_EQ(CountLevel(DrawLine(blank, {0, 0}, {7, 0}, 200), 3), 8);
  EXPECT_EQ(CountLevel(FloodFill(blank, {0, 0}, 4), 3), 32);
}

// Small lines whose dots are known, one of each kind.
TEST(DotLevelsLine, DrawsTheDotsOfEachKindOfLine) {
  struct Case {
    const char* name;
    DotPosition from;
    DotPosition to;
    std::vector<std::string> expected;
  };
  // Where the ideal line passes midway between two dots, the one with the larger coordinate is
  // drawn. From (0, 0) to (4, 1) the line is at y = 0.5 when x = 2, and the dot goes to row 1.
  const Case cases[] = {
      {"a single dot", {2, 1}, {2, 1}, {"000000", "002000", "000000", "000000"}},
      {"across", {0, 2}, {5, 2}, {"000000", "000000", "222222", "000000"}},
      {"down", {4, 0}, {4, 3}, {"000020", "000020", "000020", "000020"}},
      {"diagonal", {0, 0}, {3, 3}, {"200000", "020000", "002000", "000200"}},
      {"two down in five across", {0, 0}, {5, 2}, {"220000", "002200", "000022", "000000"}},
      {"one down in four across, the tie taken further down", {0, 0}, {4, 1},
       {"220000", "002220", "000000", "000000"}},
      {"steep, the tie taken further right", {0, 0}, {1, 2},
       {"200000", "020000", "020000", "000000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Raster blank(6, 4, 2);
    EXPECT_EQ(RowsOf(DrawLine(blank, c.from, c.to, 2)), c.expected);
    // The choice at a tie must not depend on the direction, or a line drawn backwards would take
    // other dots.
    EXPECT_EQ(RowsOf(DrawLine(blank, c.to, c.from, 2)), c.expected) << "drawn the other way";
  }
}

// From the middle of a large frame to ends all around it, every octant and
// the axes between: one dot a step along the longer axis, each within half
// a dot of the ideal line, both ends drawn, no gap.
TEST(DotLevelsLine, EveryOctantGivesAConnectedLineOnTheIdealOne) {
  // The offsets reach 37 dots at most, so the ends stay within 3 to 77 and nothing is clipped by
  // the 81 x 81 frame.
  const DotPosition from{40, 40};
  std::vector<DotPosition> ends;
  for (const int a : {-37, -20, -13, -1, 0, 1, 13, 20, 37}) {
    for (const int b : {-37, -11, 0, 11, 37}) {
      // Each pair of offsets is used both ways round, which gives a steep line for each shallow
      // one. The pair 0, 0 gives a line of a single dot.
      ends.push_back({from.x + a, from.y + b});
      ends.push_back({from.x + b, from.y + a});
    }
  }
  for (const DotPosition to : ends) {
    SCOPED_TRACE(testing::Message() << "to " << to.x << "," << to.y);
    const Raster line = DrawLine(Raster(81, 81, 2), from, to, 1);
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // A line has one dot more than it has steps: offsets of 13 and 11 give 13 steps and 14 dots.
    EXPECT_EQ(CountLevel(line, 1), steps + 1);
    EXPECT_EQ(LevelAt(line, from), DotLevel{1});
    EXPECT_EQ(LevelAt(line, to), DotLevel{1});
    for (int y = 0; y < 81; ++y) {
      for (int x = 0; x < 81; ++x) {
        if (line.IndexAt(x, y) != 1) continue;
        // Distance from the ideal line along the shorter axis.
        const double t = steps == 0 ? 0.0
                         : std::abs(dx) >= std::abs(dy)
                             ? static_cast<double>(x - from.x) / dx
                             : static_cast<double>(y - from.y) / dy;
        // t is the dot's place along the line, 0 at from and 1 at to. For offsets 13 and 11, a dot
        // at x = 46 has t = 6 / 13, so the ideal y is about 45.08 and only row 45 lies within half
        // a dot.
        ASSERT_GE(t, 0.0);
        ASSERT_LE(t, 1.0);
        EXPECT_LE(std::abs(from.x + t * dx - x), 0.5);
        EXPECT_LE(std::abs(from.y + t * dy - y), 0.5);
        // Every dot but the last has a neighbour (sides or corners) one
        // step further along.
        if (DotPosition{x, y} == to) continue;
        int next = 0;
        for (int ny = y - 1; ny <= y + 1; ++ny) {
          for (int nx = x - 1; nx <= x + 1; ++nx) {
            next += LevelAt(line, {nx, ny}) == DotLevel{1} ? 1 : 0;
          }
        }
        // The 3 x 3 block includes the dot itself, so a count of 2 means one neighbour.
        EXPECT_GE(next, 2) << "no neighbour at " << x << "," << y;
      }
    }
    EXPECT_EQ(DrawLine(Raster(81, 81, 2), to, from, 1), line) << "drawn the other way";
  }
}

// A line with ends off the frame draws what the same line on a larger
// frame shows inside the frame's part of it.
TEST(DotLevelsLine, ALineLeavingTheFrameIsClippedAtItsEdges) {
  struct Case {
    DotPosition from;
    DotPosition to;
  };
  // Two of these lines, the one ending at (-1, 60) and the one ending at (161, 55), miss the frame
  // altogether and must leave it blank.
  for (const Case c : {Case{{-30, -10}, {190, 70}}, Case{{170, 5}, {-12, 40}},
                       Case{{80, -60}, {81, 120}}, Case{{-5, 53}, {164, 52}},
                       Case{{-40, -40}, {-1, 60}}, Case{{200, 200}, {161, 55}},
                       Case{{159, -1}, {159, 54}}}) {
    SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " to " << c.to.x << ","
                                    << c.to.y);
    // The large frame has 100 more dots on each side, so the point (-30, -10) of the small frame
    // is (70, 90) in it.
    const DotPosition offset{100, 100};
    const Raster large = DrawLine(Raster(360, 254, 2), {c.from.x + offset.x, c.from.y + offset.y},
                                  {c.to.x + offset.x, c.to.y + offset.y}, 3);
    // The clipped line must keep the slope of the whole one. Moving an end to the edge, rounding
    // it and drawing from there could choose different dots.
    EXPECT_EQ(RowsOf(DrawLine(Raster(160, 54, 2), c.from, c.to, 3)),
              RowsOf(Window(large, offset.x, offset.y, 160, 54)));
  }
}

TEST(DotLevelsLine, EndsAsFarOutAsAnIntGoesStillDrawTheirPartQuickly) {
  const Raster blank(160, 54, 2);
  // This line is 4294967295 steps long, more than an int can hold and far too many to walk one by
  // one, though only 160 of its dots are in the frame.
  Raster across = DrawLine(blank, {INT_MIN, 20}, {INT_MAX, 20}, 2);
  EXPECT_EQ(CountLevel(across, 2), 160);
  EXPECT_EQ(CountLevel(Window(across, 0, 20, 160, 1), 2), 160);
  // The whole line lies at x = INT_MIN, so the frame must come back unchanged.
  EXPECT_EQ(DrawLine(blank, {INT_MIN, INT_MIN}, {INT_MIN, INT_MAX}, 2), blank);
  EXPECT_EQ(CountLevel(DrawLine(blank, {80, INT_MIN}, {80, INT_MAX}, 1), 1), 54);
}

TEST(DotLevelsRect, CornersInAnyOrderDrawTheSameOutlineOrFill) {
  // Both corners belong to the rectangle: columns 1 to 4 and rows 1 to 3 make it 4 dots wide and 3
  // high.
  const std::vector<std::string> outline = {"0000000", "0111100", "0100100", "0111100", "0000000"};
  const std::vector<std::string> filled = {"0000000", "0111100", "0111100", "0111100", "0000000"};
  struct Case {
    DotPosition corner;
    DotPosition opposite;
  };
  for (const Case c : {Case{{1, 1}, {4, 3}}, Case{{4, 3}, {1, 1}}, Case{{4, 1}, {1, 3}},
                       Case{{1, 3}, {4, 1}}}) {
    SCOPED_TRACE(testing::Message() << c.corner.x << "," << c.corner.y);
    const Raster blank(7, 5, 2);
    EXPECT_EQ(RowsOf(DrawRect(blank, c.corner, c.opposite, 1, false)), outline);
    EXPECT_EQ(RowsOf(DrawRect(blank, c.corner, c.opposite, 1, true)), filled);
  }
}

TEST(DotLevelsRect, ThinRectanglesAndOnesPastTheEdges) {
  struct Case {
    const char* name;
    DotPosition corner;
    DotPosition opposite;
    bool filled;
    std::vector<std::string> expected;
  };
  // Sides that lie outside are left out, not drawn along the frame's edge. From (2, 1) to (9, 9)
  // only the top and left sides show; limiting the corners to the frame first would add a false
  // right side in column 4 and a false bottom in row 3.
  const Case cases[] = {
      {"one dot", {2, 1}, {2, 1}, false, {"00000", "00300", "00000", "00000"}},
      {"one row", {4, 2}, {1, 2}, false, {"00000", "00000", "03333", "00000"}},
      {"one column", {0, 3}, {0, 0}, false, {"30000", "30000", "30000", "30000"}},
      {"outline past the right and bottom", {2, 1}, {9, 9}, false,
       {"00000", "00333", "00300", "00300"}},
      {"outline past the left and top", {-3, -3}, {2, 2}, false,
       {"00300", "00300", "33300", "00000"}},
      {"outline around the frame", {-1, -1}, {5, 4}, false,
       {"00000", "00000", "00000", "00000"}},
      {"fill past every edge", {-1, -1}, {5, 4}, true, {"33333", "33333", "33333", "33333"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RowsOf(DrawRect(Raster(5, 4, 2), c.corner, c.opposite, 3, c.filled)), c.expected);
  }
}

TEST(DotLevelsFill, FillsTheFourConnectedDotsOfOneLevel) {
  struct Case {
    const char* name;
    std::vector<std::string> frame;
    DotPosition at;
    DotLevel level;
    std::vector<std::string> expected;
  };
  // Dots touching only at a corner are not connected. In the second case the level-1 dots at (1,
  // 0) and (0, 1) shut in the start, so it alone changes, although (1, 1) has level 0 as well.
  const Case cases[] = {
      {"an enclosed room", {"111111", "100001", "100001", "111111"}, {2, 1}, 2,
       {"111111", "122221", "122221", "111111"}},
      {"a wall meeting only at corners does not hold the fill",
       {"010000", "100000", "000000"}, {0, 0}, 3, {"310000", "100000", "000000"}},
      {"a diagonal wall keeps the fill on its side",
       {"000100", "001000", "010000", "100000"}, {0, 0}, 2,
       {"222100", "221000", "210000", "100000"}},
      {"the other side of the diagonal wall", {"000100", "001000", "010000", "100000"}, {5, 3}, 2,
       {"000122", "001222", "012222", "122222"}},
      {"a U reached round both arms", {"000000", "010010", "010010", "011110", "000000"}, {2, 1},
       3, {"333333", "313313", "313313", "311113", "333333"}},
      {"a spiral followed up and down", {"11111", "00001", "11101", "10001", "11111"}, {0, 1}, 2,
       {"11111", "22221", "11121", "12221", "11111"}},
      {"the whole frame", {"0000", "0000"}, {3, 1}, 1, {"1111", "1111"}},
      {"the same level changes nothing", {"0110", "0110"}, {1, 0}, 1, {"0110", "0110"}},
      {"outside the frame changes nothing", {"0110", "0110"}, {4, 0}, 3, {"0110", "0110"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Raster frame = FrameOf(c.frame);
    // Filling with the level already there needs care: a fill that knows finished dots only by
    // their new level would visit the same dots again without end.
    const Raster filled = FloodFill(frame, c.at, c.level);
    EXPECT_EQ(RowsOf(filled), c.expected);
    EXPECT_EQ(filled.Palette(), frame.Palette());
  }
}

// Every dot a walk through side neighbours reaches from the start, and no
// other dot, takes the level; on frames of scattered levels, where the
// regions take every shape.
TEST(DotLevelsFill, TakesExactlyTheRegionASideWalkReaches) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    Raster frame(40, 20, 2);
    std::mt19937 random(seed);
    for (int y = 0; y < 20; ++y) {
      // About a third of the dots get level 1 and the rest 0. Level 3 does not occur, so the dots
      // filled with it below stand out.
      for (int x = 0; x < 40; ++x) frame.SetIndex(x, y, random() % 3 == 0 ? 1 : 0);
    }
    // Values in braces are evaluated from left to right, so x takes the first random number and y
    // the second with any compiler.
    const DotPosition at{static_cast<int>(random() % 40), static_cast<int>(random() % 20)};
    const std::uint8_t target = frame.IndexAt(at.x, at.y);
    std::vector<bool> reached(40 * 20, false);
    std::vector<DotPosition> walk{at};
    reached[at.y * 40 + at.x] = true;
    while (!walk.empty()) {
      const DotPosition p = walk.back();
      walk.pop_back();
      for (const DotPosition n : {DotPosition{p.x - 1, p.y}, DotPosition{p.x + 1, p.y},
                                  DotPosition{p.x, p.y - 1}, DotPosition{p.x, p.y + 1}}) {
        // The level is compared first because a neighbour may lie outside the frame. LevelAt then
        // gives no value, which differs from the target, and reached is not indexed with a
        // position such as -1.
        if (LevelAt(frame, n) != target || reached[n.y * 40 + n.x]) continue;
        // Marked when pushed, not when popped, so a dot with several reached neighbours enters the
        // walk once.
        reached[n.y * 40 + n.x] = true;
        walk.push_back(n);
      }
    }
    const Raster filled = FloodFill(frame, at, 3);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 40; ++x) {
        ASSERT_EQ(filled.IndexAt(x, y), reached[y * 40 + x] ? 3 : frame.IndexAt(x, y))
            << x << "," << y;
      }
    }
  }
}

TEST(DotLevelsShift, MovesEveryDotAndBlanksWhatIsLeftBehind) {
  const Raster frame = BusyFrame();
  // A shift by 159 keeps a single column, while -160 and INT_MIN push all of them out; 53 and 54
  // do the same for the rows.
  for (const int dx : {0, 1, -1, 8, -8, 159, -160, INT_MIN}) {
    for (const int dy : {0, 1, -1, 8, -8, 53, 54, INT_MAX}) {
      SCOPED_TRACE(testing::Message() << dx << "," << dy);
      const Raster shifted = ShiftFrame(frame, dx, dy);
      ASSERT_EQ(shifted.Width(), 160);
      ASSERT_EQ(shifted.Height(), 54);
      EXPECT_EQ(shifted.Palette(), frame.Palette());
      for (int y = 0; y < 54; ++y) {
        for (int x = 0; x < 160; ++x) {
          // The dot now at x came from x - dx. The subtraction is done in 64 bits, since 0 -
          // INT_MIN does not fit an int.
          const std::optional<DotLevel> from =
              LevelAt(frame, {static_cast<int>(std::int64_t{x} - dx),
                              static_cast<int>(std::int64_t{y} - dy)});
          // The cast above can turn a distant source into some other int, so the distance is also
          // judged in 64 bits, and a source this far off counts as blank.
          const bool wrapped = std::abs(std::int64_t{x} - dx) > 160 ||
                               std::abs(std::int64_t{y} - dy) > 54;
          ASSERT_EQ(shifted.IndexAt(x, y), wrapped ? 0 : from.value_or(0)) << x << "," << y;
        }
      }
    }
  }
}

TEST(DotLevelsShift, ABackAndForthShiftLosesOnlyTheDotsPushedOut) {
  const Raster frame = FrameOf({"1230", "0321", "2103"});
  // Moving right by 1 turns "0321" into "0032", and moving back gives "0320": the 1 pushed out at
  // the edge does not return.
  EXPECT_EQ(RowsOf(ShiftFrame(ShiftFrame(frame, 1, 0), -1, 0)),
            (std::vector<std::string>{"1230", "0320", "2100"}));
  // A negative dy moves the dots up, so here the top row is the one that is lost.
  EXPECT_EQ(RowsOf(ShiftFrame(ShiftFrame(frame, 0, -1), 0, 1)),
            (std::vector<std::string>{"0000", "0321", "2103"}));
}

TEST(DotLevelsFlip, FlipsAndInvertsDotByDotAndKeepThePalette) {
  struct Case {
    const char* name;
    std::function<Raster(Raster)> change;
    std::vector<std::string> expected;
  };
  // Inverting turns a level into 3 minus itself, so "1230" becomes "2103".
  const Case cases[] = {
      {"horizontally", FlipHorizontal, {"0321", "1230", "3012"}},
      {"vertically", FlipVertical, {"2103", "0321", "1230"}},
      {"inverted", InvertLevels, {"2103", "3012", "1230"}},
  };
  const Raster frame = ApplyBackgroundColor(FrameOf({"1230", "0321", "2103"}), ColorLevels(), 0x30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Raster changed = c.change(frame);
    EXPECT_EQ(RowsOf(changed), c.expected);
    EXPECT_EQ(changed.Palette(), frame.Palette());
    EXPECT_EQ(c.change(changed), frame) << "twice";
    // With 159 columns and 53 rows, column 79 and row 26 are their own mirror images and must
    // survive a flip that swaps pairs.
    const Raster busy = BusyFrame(159, 53);
    EXPECT_EQ(c.change(c.change(busy)), busy) << "twice on odd sides";
  }
  const Raster oneRow = FrameOf({"0123"});
  EXPECT_EQ(FlipVertical(oneRow), oneRow);
}

TEST(DotLevelsRegion, RectanglesBetweenTwoCornersAndTheirPartInTheFrame) {
  // Both corners are included: columns 1 to 5 give 5 - 1 + 1 = 5, and rows 2 to 7 give 6.
  EXPECT_EQ(RectBetween({5, 2}, {1, 7}), (PixelRect{1, 2, 5, 6}));
  EXPECT_EQ(RectBetween({1, 7}, {5, 2}), (PixelRect{1, 2, 5, 6}));
  EXPECT_EQ(RectBetween({3, 3}, {3, 3}), (PixelRect{3, 3, 1, 1}));
  // The true width, 4294967296, does not fit an int, so the largest int stands in for it.
  EXPECT_EQ(RectBetween({INT_MIN, 0}, {INT_MAX, 0}).width, INT_MAX);

  const Raster frame(160, 54, 2);
  struct Case {
    PixelRect rect;
    PixelRect clipped;
  };
  // A rectangle reaching in from outside loses the part before 0: left -3 with width 5 covers
  // columns -3 to 1, which leaves 2. One starting at INT_MIN with size INT_MAX ends before column
  // -1, so nothing remains and the result is all zeros.
  for (const Case c : {Case{{10, 10, 5, 5}, {10, 10, 5, 5}}, Case{{-3, -2, 5, 5}, {0, 0, 2, 3}},
                       Case{{158, 50, 9, 9}, {158, 50, 2, 4}}, Case{{160, 0, 5, 5}, {}},
                       Case{{0, -5, 5, 5}, {}}, Case{{4, 4, 0, 3}, {}},
                       Case{{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {}},
                       Case{{-1, -1, INT_MAX, INT_MAX}, {0, 0, 160, 54}}}) {
    SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top);
    EXPECT_EQ(ClipToFrame(frame, c.rect), c.clipped);
  }
}

TEST(DotLevelsRegion, CopiesTheDotsInsideTheFrameWithItsPalette) {
  const Raster frame = BusyFrame();
  // Only columns 150 to 159 and rows 50 to 53 exist, so the 20 x 20 request shrinks to 10 x 4.
  const Raster region = CopyRegion(frame, {150, 50, 20, 20});
  ASSERT_EQ(region.Width(), 10);
  ASSERT_EQ(region.Height(), 4);
  EXPECT_EQ(region.Palette(), frame.Palette());
  EXPECT_EQ(RowsOf(region), RowsOf(Window(frame, 150, 50, 10, 4)));
  EXPECT_TRUE(CopyRegion(frame, {160, 0, 4, 4}).Empty());
  EXPECT_TRUE(CopyRegion(frame, {0, 0, 0, 0}).Empty());
}

// A region pasted anywhere replaces the dots under its part in the frame
// and leaves every other dot.
TEST(DotLevelsRegion, PastesWhatFallsInsideTheFrame) {
  const Raster frame = BusyFrame();
  // Another seed gives the region other dots than the frame has, so that a paste shows.
  const Raster region = CopyRegion(BusyFrame(160, 54, 99), {0, 0, 12, 9});
  // At (-11, 45) one of the region's 12 columns is left and its last row falls on row 53; at (160,
  // 0) and (0, -9) it lies just outside.
  for (const DotPosition at : {DotPosition{30, 20}, DotPosition{0, 0}, DotPosition{-5, -4},
                               DotPosition{155, 50}, DotPosition{-11, 45}, DotPosition{150, -8},
                               DotPosition{160, 0}, DotPosition{0, -9}, DotPosition{INT_MIN, 0},
                               DotPosition{INT_MAX, INT_MAX}}) {
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
    const Raster pasted = PasteRegion(frame, region, at);
    EXPECT_EQ(pasted.Palette(), frame.Palette());
    for (int y = 0; y < 54; ++y) {
      for (int x = 0; x < 160; ++x) {
        // In 64 bits because x - INT_MIN would overflow an int.
        const std::int64_t rx = std::int64_t{x} - at.x;
        const std::int64_t ry = std::int64_t{y} - at.y;
        const bool covered = rx >= 0 && ry >= 0 && rx < 12 && ry < 9;
        ASSERT_EQ(pasted.IndexAt(x, y),
                  covered ? region.IndexAt(static_cast<int>(rx), static_cast<int>(ry))
                          : frame.IndexAt(x, y))
            << x << "," << y;
      }
    }
  }
}

TEST(DotLevelsRegion, ACopyPastedWhereItCameFromChangesNothing) {
  const Raster frame = BusyFrame();
  // The corners reach past the right and bottom edges only, so clipping keeps the top left at
  // (140, 30), where the copy is pasted back.
  const PixelRect rect = RectBetween({170, 60}, {140, 30});
  EXPECT_EQ(PasteRegion(frame, CopyRegion(frame, rect), {140, 30}), frame);
}

TEST(DotLevelsRegion, ClearsTheDotsOfTheRectangleInsideTheFrame) {
  // No dot starts at level 0, so a 0 in a result marks a cleared dot.
  const Raster frame = FrameOf({"1231", "3213", "2132"});
  // Columns -2 to 1 and rows 1 to 9 meet the frame in columns 0 and 1 of the lower two rows.
  EXPECT_EQ(RowsOf(ClearRegion(frame, {-2, 1, 4, 9})),
            (std::vector<std::string>{"1231", "0013", "0032"}));
  EXPECT_EQ(ClearRegion(frame, {4, 0, 2, 2}), frame);
  // INT_MIN + INT_MAX is -1, so this huge rectangle ends before the frame begins and must clear
  // nothing.
  EXPECT_EQ(CountLevel(ClearRegion(frame, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}), 0), 0);
}

}  // namespace
}  // namespace dw
