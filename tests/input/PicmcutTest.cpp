#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CropArea.h"
#include "core/CutArea.h"
#include "input/Picmcut.h"
#include "tests/support/Pictures.h"
#include "tests/support/ScenePicture.h"

namespace dw {
namespace {

// Input frames held in memory; remembers which frames were asked for.
class FakeInputFrames : public InputFrames {
 public:
  explicit FakeInputFrames(std::vector<Raster> frames) : frames_(std::move(frames)) {}

  const Raster& Frame(int number) override {
    asked.push_back(number);
    return number >= 1 && number <= static_cast<int>(frames_.size())
               ? frames_[static_cast<std::size_t>(number - 1)]
               : none_;
  }

  std::vector<int> asked;

 private:
  std::vector<Raster> frames_;
  Raster none_;
};

// Every pixel tells where it lies: red and green the column, blue 100 more
// than the row, so that no pixel is black.
Raster ColumnPicture(int width, int height) {
  return test::RgbPicture(width, height, [](int x, int y) {
    return Rgb{static_cast<std::uint8_t>(x & 0xFF), static_cast<std::uint8_t>(x >> 8),
               static_cast<std::uint8_t>(100 + y)};
  });
}

int ColumnOf(Rgb c) { return c == Rgb{} ? -1 : c.r + 256 * c.g; }
int RowOf(Rgb c) { return c == Rgb{} ? -1 : c.b - 100; }

CropArea Area(int left, int top, int right, int bottom, int frame, int pictureWidth,
              int pictureHeight, int zoom = 100) {
  CropArea area;
  area.Left = left;
  area.Top = top;
  area.Right = right;
  area.Bottom = bottom;
  area.frameNumber = frame;
  area.zoom = zoom;
  area.pictureWidth = pictureWidth;
  area.pictureHeight = pictureHeight;
  return area;
}

MakeRequest Request(CropArea start, CropArea end, int frames, MakeChoice choice, int width,
                    int height) {
  MakeRequest request;
  request.start = start;
  request.end = end;
  request.frames = frames;
  request.choice = choice;
  request.width = width;
  request.height = height;
  return request;
}

const char* MethodName(MakeMethod method) {
  switch (method) {
    case MakeMethod::kMovement:
      return "movement";
    case MakeMethod::kDissolve:
      return "dissolve";
    case MakeMethod::kWipeDown:
      return "wipe down";
    case MakeMethod::kWipeRight:
      return "wipe right";
    case MakeMethod::kNone:
      break;
  }
  return "none";
}

// Every method's course on a 12 x 12 panel, the frames named by what they
// show: S and E the start and end cuts, gi intermediate frame i as the
// method makes it, a trailing ' for a copy of the frame named.
class CourseOrder : public testing::Test {
 protected:
  // Three 72 x 12 input frames; the start area covers columns 0..11 of
  // frame 1, the end area columns 60..71 of frame 3, so S, E and every
  // intermediate frame differ.
  CourseOrder()
      : frames_{ColumnPicture(72, 12), ColumnPicture(72, 12), ColumnPicture(72, 12)},
        start_(Area(0, 0, 12, 12, 1, 72, 12)),
        end_(Area(60, 0, 72, 12, 3, 72, 12)) {}

  std::string Order(int n, MakeChoice choice) {
    FakeInputFrames input(frames_);
    MakeRequest request = Request(start_, end_, n, choice, kSide, kSide);
    const std::vector<MadeFrame> made = MakeFrames(request, input);
    const Raster s = CutArea(start_, 100, frames_[0], kSide, kSide);
    const Raster e = CutArea(end_, 100, frames_[2], kSide, kSide);
    const int k = static_cast<int>(std::count_if(made.begin(), made.end(), [&](const auto& f) {
      return f.copyOf < 0 && !(f.picture == s) && !(f.picture == e);
    }));
    const std::vector<Raster> between = Intermediate(choice.method, s, e, k);
    std::vector<std::string> names;
    std::string order;
    for (std::size_t i = 0; i < made.size(); ++i) {
      const MadeFrame& frame = made[i];
      std::string name = "?";
      if (frame.copyOf > 0 && static_cast<std::size_t>(frame.copyOf) <= i) {
        name = names[i - static_cast<std::size_t>(frame.copyOf)] + "'";
      } else if (frame.picture == s) {
        name = "S";
      } else if (frame.picture == e) {
        name = "E";
      } else {
        for (std::size_t g = 0; g < between.size(); ++g) {
          if (frame.picture == between[g]) name = "g" + std::to_string(g + 1);
        }
      }
      names.push_back(name);
      order += (order.empty() ? "" : " ") + name;
    }
    return order;
  }

 private:
  static constexpr int kSide = 12;

  std::vector<Raster> Intermediate(MakeMethod method, const Raster& s, const Raster& e, int k) {
    switch (method) {
      case MakeMethod::kMovement: {
        std::vector<Raster> frames;
        for (int i = 1; i <= k; ++i) {
          frames.push_back(CutBetweenAreas(start_, end_, i, k + 1, frames_[1], kSide, kSide));
        }
        return frames;
      }
      case MakeMethod::kDissolve:
        return MakeDissolveFrames(s, e, k, kDissolveSeed);
      case MakeMethod::kWipeDown:
        return MakeWipeDownFrames(s, e, k);
      case MakeMethod::kWipeRight:
        return MakeWipeRightFrames(s, e, k);
      case MakeMethod::kNone:
        break;
    }
    return {};
  }

  std::vector<Raster> frames_;
  CropArea start_;
  CropArea end_;
};

TEST_F(CourseOrder, IsTheSameForEveryMethodAndWithoutIntermediateFramesPastItemSeven) {
  struct Case {
    int n;
    bool back;
    const char* order;
    // Items 8 and 9: the same course without intermediate frames.
    const char* withoutIntermediate;
  };
  const Case cases[] = {
      {1, false, "S", "S"},
      {2, false, "S E", "S E"},
      {3, false, "S g1 E", "S E"},
      {4, false, "S g1 g2 E", "S E"},
      {5, false, "S g1 g2 g3 E", "S E"},
      {6, false, "S g1 g2 g3 g4 E", "S E"},
      {7, false, "S g1 g2 g3 g4 g5 E", "S E"},
      {1, true, "S", "S"},
      {2, true, "S E", "S E"},
      {3, true, "S E S'", "S E S'"},
      {4, true, "S E E' S'", "S E E' S'"},
      {5, true, "S g1 E g1' S'", "S E S'"},
      {6, true, "S g1 E E' g1' S'", "S E E' S'"},
      {7, true, "S g1 g2 E g2' g1' S'", "S E S'"},
      {8, true, "S g1 g2 E E' g2' g1' S'", "S E E' S'"},
  };
  const MakeMethod methods[] = {MakeMethod::kMovement, MakeMethod::kDissolve, MakeMethod::kWipeDown,
                                MakeMethod::kWipeRight};
  for (const Case& c : cases) {
    const std::string name = "N = " + std::to_string(c.n) + (c.back ? " there and back" : "");
    for (const MakeMethod method : methods) {
      EXPECT_EQ(Order(c.n, {method, c.back}), c.order) << name << ", " << MethodName(method);
    }
    EXPECT_EQ(Order(c.n, MakeChoiceForItem(c.back ? 9 : 8)), c.withoutIntermediate)
        << name << ", item " << (c.back ? 9 : 8);
  }
}

TEST(CourseOf, TheMirroredHalfCopiesFramesAlreadyMade) {
  // N = 6 there and back: S, g1, E, then E, g1 and S again, each named by
  // how many places back its original lies.
  const Course course = CourseOf(6, true, true);
  EXPECT_EQ(course.intermediate, 1);
  const std::vector<CourseFrame> expected = {
      {CourseFrame::kStart},   {CourseFrame::kIntermediate, 1}, {CourseFrame::kEnd},
      {CourseFrame::kCopy, 1}, {CourseFrame::kCopy, 3},         {CourseFrame::kCopy, 5},
  };
  EXPECT_EQ(course.frames, expected);
  EXPECT_TRUE(CourseOf(0, false, true).frames.empty());
}

TEST(MovementFrameNumbers, StepThroughTheInputFramesRoundingHalfUp) {
  struct Case {
    const char* name;
    int start;
    int end;
    int k;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"N = 5 from frame 1 to 9: step 2", 1, 9, 3, {3, 5, 7}},
      {"backwards", 9, 1, 3, {7, 5, 3}},
      {"a half rounds up", 1, 2, 1, {2}},
      {"a half rounds up going backwards too", 2, 1, 1, {2}},
      {"quarter steps", 1, 2, 3, {1, 2, 2}},
      {"one frame for both areas", 4, 4, 3, {4, 4, 4}},
      {"no intermediate frames", 1, 9, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MovementFrameNumbers(c.start, c.end, c.k), c.expected) << c.name;
  }
}

// The movement reads its input frames in order, the end area's frame last,
// so that no window of a video is decoded twice.
TEST(MakeFrames, MovementReadsItsFramesInOrderTheEndLast) {
  FakeInputFrames input(std::vector<Raster>(9, ColumnPicture(40, 2)));
  MakeRequest request = Request(Area(0, 0, 8, 2, 1, 40, 2), Area(32, 0, 40, 2, 9, 40, 2), 5,
                                {MakeMethod::kMovement, false}, 8, 2);
  EXPECT_EQ(MakeFrames(request, input).size(), 5u);
  EXPECT_EQ(input.asked, (std::vector<int>{1, 3, 5, 7, 9}));
}

// How far the picture moves on the panel from one frame of the way out to
// the next: by the crop path where the area moves, estimated at the
// source's size where it stands still over frames of a video; not at all
// for the methods that work from the two end pictures.
TEST(MakeFrames, EachFrameCarriesThePicturesMotionFromTheOneBefore) {
  // Each new frame's motion as "dx dy scaleX scaleY" to a millionth, or
  // "none".
  using Motions = std::vector<std::string>;
  const auto named = [](const std::optional<Motion>& m) {
    if (!m) return std::string("none");
    char text[96];
    std::snprintf(text, sizeof text, "%.6f %.6f %.6f %.6f", m->dx + 0.0, m->dy + 0.0, m->scaleX,
                  m->scaleY);
    return std::string(text);
  };
  const auto motions = [&named](std::vector<Raster> frames, CropArea start, CropArea end, int n,
                                MakeChoice choice, int width, int height) {
    FakeInputFrames input(std::move(frames));
    MakeRequest request = Request(start, end, n, choice, width, height);
    Motions out;
    for (const MadeFrame& frame : MakeFrames(request, input)) {
      if (frame.copyOf < 0) out.push_back(named(frame.motion));
    }
    return out;
  };
  const std::string still = named(Motion());
  const std::vector<Raster> columns(9, ColumnPicture(40, 2));
  // Eight source columns a frame on an 8-column panel of an area 8 wide.
  EXPECT_EQ(motions(columns, Area(0, 0, 8, 2, 1, 40, 2), Area(32, 0, 40, 2, 9, 40, 2), 9,
                    {MakeMethod::kMovement, true}, 8, 2),
            (Motions{still, named(Motion{-8, 0, 1, 1}), named(Motion{-8, 0, 1, 1}),
                     named(Motion{-8, 0, 1, 1}), named(Motion{-8, 0, 1, 1})}));
  // A whole 40 x 2 picture that shrinks to its left half in two steps: a
  // quarter of it less each step, the picture 4/3 and then 3/2 as large.
  EXPECT_EQ(motions(columns, Area(0, 0, 40, 2, 1, 40, 2), Area(0, 0, 20, 2, 9, 40, 2), 3,
                    {MakeMethod::kMovement, false}, 8, 2),
            (Motions{still, named(Motion{0, 0, 4.0 / 3, 1}), named(Motion{0, 0, 1.5, 1})}));
  for (const MakeMethod method :
       {MakeMethod::kDissolve, MakeMethod::kWipeDown, MakeMethod::kWipeRight}) {
    EXPECT_EQ(motions(columns, Area(0, 0, 8, 2, 1, 40, 2), Area(32, 0, 40, 2, 9, 40, 2), 5,
                      {method, false}, 8, 2),
              Motions(5, still))
        << MethodName(method);
  }

  // A video that pans 3 pixels a frame under an area that stands still,
  // half a panel's dot a pixel; the same picture where the frame repeats;
  // none across a cut.
  std::vector<Raster> pan;
  for (int i = 0; i < 3; ++i) pan.push_back(test::ScenePicture(320, 108, 3 * i, 0));
  pan.push_back(pan.back());
  pan.push_back(test::BusyPicture(320, 108, 0, 255, 5));
  const CropArea whole = Area(0, 0, 320, 108, 1, 320, 108);
  CropArea last = whole;
  last.frameNumber = 5;
  EXPECT_EQ(motions(pan, whole, last, 5, {MakeMethod::kMovement, false}, 160, 54),
            (Motions{still, named(Motion{-1.5, 0, 1, 1}), named(Motion{-1.5, 0, 1, 1}), still,
                     "none"}));
}

// Movement on 40-column input pictures whose pixels name their column,
// onto a panel of 8 x 2 dots: each intermediate frame shows the columns
// (-1 black) the interpolated corner fractions put under the dots.
TEST(MakeFrames, MovementLandsEachIntermediateFrameWhereTheFractionsSay) {
  struct Case {
    const char* name;
    CropArea start;
    CropArea end;
    int n;
    std::vector<std::vector<int>> columns;
    // Rows of the source under the dots of the last column not black.
    std::vector<int> rows;
  };
  const Case cases[] = {
      {"whole steps: 8 columns further each frame",
       Area(0, 0, 8, 2, 1, 40, 2),
       Area(32, 0, 40, 2, 1, 40, 2),
       5,
       {{8, 9, 10, 11, 12, 13, 14, 15},
        {16, 17, 18, 19, 20, 21, 22, 23},
        {24, 25, 26, 27, 28, 29, 30, 31}},
       {0, 1}},
      // Corners at 10 2/3 and 21 1/3: truncating them would start the
      // first frame at column 10.
      {"thirds: the corners stay fractional",
       Area(0, 0, 8, 2, 1, 40, 2),
       Area(32, 0, 40, 2, 1, 40, 2),
       4,
       {{11, 12, 13, 14, 15, 16, 17, 18}, {21, 22, 23, 24, 25, 26, 27, 28}},
       {0, 1}},
      {"an area at 200 % is halved first",
       Area(0, 0, 16, 4, 1, 40, 2, 200),
       Area(32, 0, 40, 2, 1, 40, 2),
       5,
       {{8, 9, 10, 11, 12, 13, 14, 15},
        {16, 17, 18, 19, 20, 21, 22, 23},
        {24, 25, 26, 27, 28, 29, 30, 31}},
       {0, 1}},
      // The end area reaches to 48 of 40: its right fraction is 1, not 1.2,
      // so halfway the region is 16..24 rather than 16..28.
      {"a fraction past 1 is capped",
       Area(0, 0, 8, 2, 1, 40, 2),
       Area(32, 0, 48, 2, 1, 40, 2),
       3,
       {{16, 17, 18, 19, 20, 21, 22, 23}},
       {0, 1}},
      {"a fraction below 0 stays: the region reaches before the picture",
       Area(-4, 0, 4, 2, 1, 40, 2),
       Area(-4, 0, 4, 2, 1, 40, 2),
       3,
       {{-1, -1, -1, -1, 0, 1, 2, 3}},
       {0, 1}},
      // Input frame 2 is 80 x 4: the fractions 0.4..0.6 of its width are
      // columns 32..48, every other one under the dots.
      {"a frame of another size is cut at the same fractions",
       Area(0, 0, 8, 2, 1, 40, 2),
       Area(32, 0, 40, 2, 3, 40, 2),
       3,
       {{33, 35, 37, 39, 41, 43, 45, 47}},
       {1, 3}},
  };
  for (const Case& c : cases) {
    FakeInputFrames input({ColumnPicture(40, 2), ColumnPicture(80, 4), ColumnPicture(40, 2)});
    MakeRequest request = Request(c.start, c.end, c.n, {MakeMethod::kMovement, false}, 8, 2);
    const std::vector<MadeFrame> made = MakeFrames(request, input);
    ASSERT_EQ(made.size(), c.columns.size() + 2) << c.name;
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
      const Raster& frame = made[i + 1].picture;
      ASSERT_EQ(frame.Width(), 8) << c.name;
      ASSERT_EQ(frame.Height(), 2) << c.name;
      std::vector<int> columns;
      for (int x = 0; x < 8; ++x) columns.push_back(ColumnOf(frame.At(x, 0)));
      EXPECT_EQ(columns, c.columns[i]) << c.name << ", frame g" << i + 1;
      const int x = c.columns[i][7] < 0 ? 0 : 7;
      EXPECT_EQ((std::vector<int>{RowOf(frame.At(x, 0)), RowOf(frame.At(x, 1))}), c.rows) << c.name;
    }
  }
}

// With the same area at both ends and whole-pixel corners, every
// intermediate frame is the cut the start and end frames get.
TEST(CutBetweenAreas, IsCutAreaForWholePixelCorners) {
  struct Case {
    const char* name;
    CropArea area;
    int width;
    int height;
  };
  const Case cases[] = {
      {"shrinking by two", Area(10, 4, 330, 112, 1, 401, 163), 160, 54},
      {"enlarging", Area(40, 20, 90, 37, 1, 401, 163), 160, 54},
      {"at 200 % on even corners", Area(20, 10, 340, 118, 1, 401, 163, 200), 160, 54},
      {"at 50 %", Area(3, 4, 83, 31, 1, 401, 163, 50), 160, 54},
      // 15 / 22 * 22 is a rounding error short of 15, and shrinking by two
      // puts the dots' centres on pixel edges.
      {"a corner fraction times the width short of the pixel", Area(15, 0, 19, 2, 1, 22, 2), 2, 1},
  };
  for (const Case& c : cases) {
    const Raster source = test::BusyPicture(c.area.pictureWidth, c.area.pictureHeight, 1, 255, 9);
    const Raster expected = CutArea(c.area, c.area.zoom, source, c.width, c.height);
    for (int i = 1; i < 4; ++i) {
      EXPECT_EQ(CutBetweenAreas(c.area, c.area, i, 4, source, c.width, c.height), expected)
          << c.name << ", step " << i;
    }
  }
}

// The start and end frames are cut as steps 0 and n of the way between the
// areas, so a pan at a zoom above 100 % runs into and out of them without a
// jump, and an area that stays still gives the same frame throughout.
TEST(MakeFrames, TheEndFramesAreCutAsExactlyAsTheFramesBetween) {
  struct Case {
    const char* name;
    CropArea start;
    CropArea end;
  };
  // Input pictures of 200 x 60; the areas cover 40 x 13.5 pixels at 400 %.
  const Case cases[] = {
      {"still at 400 %, corners on quarter pixels", Area(2, 3, 642, 57, 1, 200, 60, 400),
       Area(2, 3, 642, 57, 4, 200, 60, 400)},
      {"a pan at 400 %", Area(2, 3, 642, 57, 1, 200, 60, 400),
       Area(150, 5, 790, 59, 4, 200, 60, 400)},
      {"a pan and zoom at 300 %", Area(1, 1, 481, 163, 1, 200, 60, 300),
       Area(100, 7, 500, 142, 4, 200, 60, 300)},
      {"still at 150 %", Area(1, 1, 241, 82, 1, 200, 60, 150),
       Area(1, 1, 241, 82, 4, 200, 60, 150)},
      {"whole pixels at 100 %", Area(10, 4, 170, 58, 1, 200, 60), Area(30, 2, 190, 56, 4, 200, 60)},
  };
  for (const Case& c : cases) {
    const Raster picture = ColumnPicture(200, 60);
    FakeInputFrames input(std::vector<Raster>(4, picture));
    MakeRequest request = Request(c.start, c.end, 4, {MakeMethod::kMovement, false}, 160, 54);
    const std::vector<MadeFrame> made = MakeFrames(request, input);
    ASSERT_EQ(made.size(), 4u) << c.name;
    EXPECT_EQ(made[0].picture, CutBetweenAreas(c.start, c.end, 0, 3, picture, 160, 54)) << c.name;
    EXPECT_EQ(made[3].picture, CutBetweenAreas(c.start, c.end, 3, 3, picture, 160, 54)) << c.name;
    if (c.start.Left == c.end.Left) {
      for (const MadeFrame& frame : made) EXPECT_EQ(frame.picture, made[0].picture) << c.name;
    }
  }
}

TEST(CutBetweenAreas, AnAreaWithoutAPictureSizeOrZoomCutsNothing) {
  const Raster source = ColumnPicture(40, 2);
  const CropArea placed = Area(0, 0, 8, 2, 1, 40, 2);
  EXPECT_TRUE(CutBetweenAreas(Area(0, 0, 8, 2, 1, 0, 2), placed, 1, 2, source, 8, 2).Empty());
  EXPECT_TRUE(CutBetweenAreas(placed, Area(0, 0, 8, 2, 1, 40, 0), 1, 2, source, 8, 2).Empty());
  EXPECT_TRUE(CutBetweenAreas(placed, Area(0, 0, 8, 2, 1, 40, 2, 0), 1, 2, source, 8, 2).Empty());
}

// Input frame 1 is 30 x 6, the others 40 x 2. Only the movement's
// intermediate frames need the picture sizes, and only an area lacking one
// takes frame 1's.
TEST(MakeFrames, AnAreaWithoutAPictureSizeTakesInputFrameOnesForTheMovement) {
  struct Case {
    const char* name;
    MakeMethod method;
    int n;
    int startWidth;
    int startHeight;
    std::vector<int> expected;  // start width, height, end width, height
    std::vector<int> asked;
  };
  const Case cases[] = {
      {"both areas without a size",
       MakeMethod::kMovement,
       3,
       0,
       0,
       {30, 6, 30, 6},
       {1, 1, 1, 2, 3}},
      {"a width of 0 replaces both values",
       MakeMethod::kMovement,
       3,
       0,
       2,
       {30, 6, 30, 6},
       {1, 1, 1, 2, 3}},
      {"an area with a size keeps it",
       MakeMethod::kMovement,
       3,
       40,
       2,
       {40, 2, 30, 6},
       {1, 1, 2, 3}},
      {"no intermediate frames: no sizes", MakeMethod::kMovement, 2, 0, 0, {0, 0, 0, 0}, {1, 3}},
      {"the dissolve needs no sizes", MakeMethod::kDissolve, 3, 0, 0, {0, 0, 0, 0}, {1, 3}},
  };
  for (const Case& c : cases) {
    FakeInputFrames input({ColumnPicture(30, 6), ColumnPicture(40, 2), ColumnPicture(40, 2)});
    MakeRequest request = Request(Area(0, 0, 8, 2, 1, c.startWidth, c.startHeight),
                                  Area(32, 0, 40, 2, 3, 0, 0), c.n, {c.method, false}, 8, 2);
    MakeFrames(request, input);
    EXPECT_EQ((std::vector<int>{request.start.pictureWidth, request.start.pictureHeight,
                                request.end.pictureWidth, request.end.pictureHeight}),
              c.expected)
        << c.name;
    EXPECT_EQ(input.asked, c.asked) << c.name;
  }
}

TEST(MakeFrames, AFrameThatGivesNothingIsBlack) {
  // Input frame 2 does not decode; the end area lies outside its picture.
  FakeInputFrames input({ColumnPicture(40, 2), Raster{}, ColumnPicture(40, 2)});
  MakeRequest request = Request(Area(0, 0, 8, 2, 1, 40, 2), Area(50, 0, 58, 2, 3, 40, 2), 3,
                                {MakeMethod::kMovement, false}, 8, 2);
  const std::vector<MadeFrame> made = MakeFrames(request, input);
  ASSERT_EQ(made.size(), 3u);
  const Raster black(8, 2, 24);
  EXPECT_EQ(made[0].picture, CutArea(request.start, 100, ColumnPicture(40, 2), 8, 2));
  EXPECT_EQ(made[1].picture, black);
  EXPECT_EQ(made[2].picture, black);
}

TEST(MakeFrames, RefusesARequestOutsideItsLimits) {
  struct Case {
    const char* name;
    int n;
    int width;
    int height;
  };
  const Case cases[] = {
      {"no frames", 0, 160, 54},
      {"more frames than the output holds", kMaxMadeFrames + 1, 160, 54},
      {"no dots", 30, 0, 54},
      {"too many dots", 30, Raster::kMaxSide + 1, 54},
  };
  for (const Case& c : cases) {
    FakeInputFrames input({ColumnPicture(40, 2)});
    MakeRequest request = Request(Area(0, 0, 8, 2, 1, 40, 2), Area(0, 0, 8, 2, 1, 40, 2), c.n,
                                  {MakeMethod::kMovement, false}, c.width, c.height);
    EXPECT_TRUE(MakeFrames(request, input).empty()) << c.name;
  }
}

TEST(AddOverlay, AddsEachChannelSaturating) {
  struct Case {
    const char* name;
    Rgb frame;
    Rgb overlay;
    Rgb expected;
  };
  const Case cases[] = {
      {"a black overlay leaves the frame", {12, 200, 255}, {0, 0, 0}, {12, 200, 255}},
      {"a black frame takes the overlay", {0, 0, 0}, {9, 8, 7}, {9, 8, 7}},
      {"sums past 255 stop there", {200, 100, 50}, {100, 100, 250}, {255, 200, 255}},
  };
  for (const Case& c : cases) {
    const Raster sum =
        AddOverlay(test::PlainPicture(3, 2, c.frame), test::PlainPicture(3, 2, c.overlay));
    EXPECT_EQ(sum, test::PlainPicture(3, 2, c.expected)) << c.name;
  }
  Raster indexed(3, 2, 2);
  indexed.Fill({});
  indexed.SetIndex(1, 1, 2);
  const Raster sum = AddOverlay(indexed, test::PlainPicture(3, 2, {10, 0, 0}));
  EXPECT_EQ(sum.Bits(), 24);
  EXPECT_EQ(sum.At(1, 1), (Rgb{180, 170, 170}));
}

// Pixels that show the end colour in a dissolve frame.
int Moved(const Raster& frame, Rgb end) {
  int moved = 0;
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) moved += frame.At(x, y) == end ? 1 : 0;
  }
  return moved;
}

TEST(MakeDissolveFrames, MovesPerPixelsAFrameUntilAllHaveMoved) {
  struct Case {
    const char* name;
    int width;
    int height;
    int k;
    Rgb start;
    Rgb end;
    // (K + W x H) / (K + 1): W x H / (K + 1) rounded up.
    int per;
  };
  const Case cases[] = {
      {"one frame moves half", 10, 6, 1, {200, 10, 10}, {10, 10, 200}, 30},
      {"7.5 a frame rounds up", 10, 6, 7, {200, 10, 10}, {10, 10, 200}, 8},
      {"the panel in four steps", 160, 54, 3, {200, 10, 10}, {10, 10, 200}, 2160},
      {"more frames than pixels", 4, 3, 20, {200, 10, 10}, {10, 10, 200}, 1},
      {"a black start picture", 10, 6, 3, {0, 0, 0}, {255, 255, 255}, 15},
  };
  for (const Case& c : cases) {
    const Raster start = test::PlainPicture(c.width, c.height, c.start);
    const Raster end = test::PlainPicture(c.width, c.height, c.end);
    const std::vector<Raster> frames = MakeDissolveFrames(start, end, c.k, kDissolveSeed);
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(c.k)) << c.name;
    const int pixels = c.width * c.height;
    for (int j = 0; j < c.k; ++j) {
      const Raster& frame = frames[static_cast<std::size_t>(j)];
      EXPECT_EQ(Moved(frame, c.end), std::min((j + 1) * c.per, pixels)) << c.name << ", " << j;
      EXPECT_EQ(Moved(frame, c.start), pixels - Moved(frame, c.end)) << c.name << ", " << j;
      if (j == 0) continue;
      // A pixel once moved stays moved.
      const Raster& before = frames[static_cast<std::size_t>(j - 1)];
      for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
          if (before.At(x, y) == c.end) {
            ASSERT_EQ(frame.At(x, y), c.end) << c.name;
          }
        }
      }
    }
  }
}

// Black pictures never stop a pick from finding a pixel: the frames come.
TEST(MakeDissolveFrames, EndsOnBlackPictures) {
  const Raster black = test::PlainPicture(16, 8, {0, 0, 0});
  const std::vector<Raster> frames = MakeDissolveFrames(black, black, 5, kDissolveSeed);
  ASSERT_EQ(frames.size(), 5u);
  for (const Raster& frame : frames) EXPECT_EQ(frame, black);
}

// The picks spread over the whole frame, not along the rows: each half of
// the panel gets about half of the first frame's pixels.
TEST(MakeDissolveFrames, PicksSpreadOverTheFrameAndFollowTheSeed) {
  const Raster start = test::PlainPicture(160, 54, {200, 10, 10});
  const Rgb endColour{10, 10, 200};
  const Raster end = test::PlainPicture(160, 54, endColour);
  const std::vector<Raster> frames = MakeDissolveFrames(start, end, 3, kDissolveSeed);
  ASSERT_EQ(frames.size(), 3u);
  int top = 0;
  int left = 0;
  for (int y = 0; y < 54; ++y) {
    for (int x = 0; x < 160; ++x) {
      const bool moved = frames[0].At(x, y) == endColour;
      top += moved && y < 27 ? 1 : 0;
      left += moved && x < 80 ? 1 : 0;
    }
  }
  // 2160 moved; a uniform choice puts 1080 in each half, with a standard
  // deviation of about 20.
  EXPECT_NEAR(top, 1080, 150);
  EXPECT_NEAR(left, 1080, 150);
  EXPECT_EQ(MakeDissolveFrames(start, end, 3, kDissolveSeed), frames);
  EXPECT_NE(MakeDissolveFrames(start, end, 3, kDissolveSeed + 1), frames);
}

// Rows (wipe down) or columns (wipe right) of a wipe frame that show the end
// picture: a row does when its top lies above the band edge.
TEST(MakeWipeFrames, BandsOfTheFrameOverKPlusOne) {
  struct Case {
    const char* name;
    bool down;
    int width;
    int height;
    int k;
    int frame;  // 1-based
    int endRows;
  };
  const Case cases[] = {
      {"K = 3 on 54 rows, edge 13.5", true, 160, 54, 3, 1, 14},
      {"K = 3 on 54 rows, edge 27", true, 160, 54, 3, 2, 27},
      {"K = 3 on 54 rows, edge 40.5", true, 160, 54, 3, 3, 41},
      // 25 x 54 / 45 is 30, but 25 x (54 / 45) is 30.0000019 in single
      // precision: the rounding error must not take row 30.
      {"K = 44 on 54 rows, edge 30", true, 160, 54, 44, 25, 30},
      {"K = 3 on 160 columns, edge 40", false, 160, 54, 3, 1, 40},
      {"K = 3 on 160 columns, edge 120", false, 160, 54, 3, 3, 120},
      {"K = 69 on 160 columns, edge 48", false, 160, 54, 69, 21, 48},
      {"more frames than rows", true, 4, 3, 5, 1, 1},
  };
  const Rgb from{200, 10, 10};
  const Rgb to{10, 10, 200};
  for (const Case& c : cases) {
    const Raster start = test::PlainPicture(c.width, c.height, from);
    const Raster end = test::PlainPicture(c.width, c.height, to);
    const std::vector<Raster> frames =
        c.down ? MakeWipeDownFrames(start, end, c.k) : MakeWipeRightFrames(start, end, c.k);
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(c.k)) << c.name;
    const Raster& frame = frames[static_cast<std::size_t>(c.frame - 1)];
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const int along = c.down ? y : x;
        ASSERT_EQ(frame.At(x, y), along < c.endRows ? to : from)
            << c.name << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace dw
