/*
 * Checks how a zoom percentage is chosen and matched to an item of a zoom list, through tables of
 * named cases. The list functions take the steps as text, while FitZoom and ZoomOfAddedFile work
 * from the sizes of the picture and the view. ZoomListItem and WheelZoomItem join the two,
 * treating the fit zoom as one more item beside the steps. The tests share nothing but the view's
 * size.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "input/ZoomList.h"

namespace dw {
namespace {

// The first and last items set the direction. An ascending list stops at the first item not below
// the zoom, a descending one at the first not above it, and both fall back to the last item. So
// 150 gives 200 (item 3) going up, but 100 (item 2) going down.
TEST(SelectZoomItem, StopsAtTheFirstItemPastTheZoomInTheListsDirection) {
  const std::vector<std::string> ascending{"25", "50", "100", "200", "400"};
  const std::vector<std::string> descending{"400", "200", "100", "50", "25"};
  struct Case {
    const char* name;
    const std::vector<std::string>* items;
    int zoom;
    int expected;
  };
  const Case cases[] = {
      {"ascending, an item's own value", &ascending, 100, 2},
      {"ascending, between items: the next larger", &ascending, 150, 3},
      {"ascending, below the first", &ascending, 10, 0},
      {"ascending, the last item's value", &ascending, 400, 4},
      {"ascending, beyond every item: the last", &ascending, 500, 4},
      {"descending, an item's own value", &descending, 100, 2},
      {"descending, between items: the next smaller", &descending, 150, 2},
      {"descending, above the first", &descending, 500, 0},
      {"descending, below every item: the last", &descending, 10, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(SelectZoomItem(*c.items, c.zoom), c.expected) << c.name;
}

TEST(SelectZoomItem, AnItemThatIsNotANumberCountsAsOneHundred) {
  struct Case {
    const char* name;
    std::vector<std::string> items;
    int zoom;
    int expected;
  };
  // The value of 100 counts both in the search and in finding the direction. "50%" is not read as
  // 50: at zoom 80 that would pass over it to 200, item 2, whereas 100 stops the search at item 1.
  const Case cases[] = {
      {"a word inside an ascending list", {"25", "fit", "200"}, 80, 1},
      {"a word inside an ascending list, zoom past it", {"25", "fit", "200"}, 150, 2},
      {"a word last makes 400 > 100 descending", {"400", "200", "fit"}, 150, 2},
      {"a word last makes 50 < 100 ascending", {"50", "fit"}, 60, 1},
      {"a word first makes 100 < 400 ascending", {"fit", "200", "400"}, 50, 0},
      {"a number followed by a percent sign", {"25", "50%", "200"}, 80, 1},
      {"an empty item", {"25", "", "200"}, 80, 1},
      {"a number beyond int", {"25", "99999999999", "200"}, 80, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(SelectZoomItem(c.items, c.zoom), c.expected) << c.name;
}

TEST(SelectZoomItem, EqualEndsCountAsDescending) {
  // Ascending would stop at the first item >= 70, item 0.
  EXPECT_EQ(SelectZoomItem({"100", "50", "100"}, 70), 1);
  // A single item is both ends of its list, so the list is descending: 100 finds nothing small
  // enough and falls back to the last item, 300 stops at once, and both give 0.
  EXPECT_EQ(SelectZoomItem({"200"}, 100), 0);
  EXPECT_EQ(SelectZoomItem({"200"}, 300), 0);
}

// With no last item to fall back on, the result is -1, which must not be used as an index.
TEST(SelectZoomItem, AnEmptyListHasNoItem) { EXPECT_EQ(SelectZoomItem({}, 100), -1); }

}  // namespace
}  // namespace dw

namespace dw {
namespace {

// The input view's inner size.
constexpr int kViewWidth = 414;
constexpr int kViewHeight = 292;

// A shown side is side x zoom / 100, rounded down, and both sides must stay within the view. For
// 300 x 1000, 29 % gives 290 dots down and 30 % gives 300, more than the 292 there are. The
// largest step caps the result, and a picture without pixels gets 100 or that step, whichever is
// smaller.
TEST(FitZoom, TheLargestZoomAtWhichThePictureShowsWhole) {
  struct Case {
    const char* name;
    int width;
    int height;
    int largest;
    int expected;
  };
  const Case cases[] = {
      // 600 x 69 % = 414 across; 400 x 69 % = 276 down.
      {"wider than the view", 600, 400, 400, 69},
      {"taller than the view", 300, 1000, 400, 29},
      {"far wider than the view", 4000, 100, 400, 10},
      // 160 x 259 % = 414.4, shown as 414 dots.
      {"a shown size that truncates to the view's", 160, 54, 400, 259},
      {"exactly the view", 414, 292, 400, 100},
      {"smaller: enlarged", 200, 100, 400, 207},
      {"enlarged no further than the largest step", 20, 10, 400, 400},
      {"the largest step below 100", 20, 10, 50, 50},
      {"a huge picture still shows", 16384, 16384, 400, 1},
      {"a picture of no pixels", 0, 10, 400, 100},
      {"no pixels and a largest step below 100", 0, 0, 50, 50},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitZoom(c.width, c.height, kViewWidth, kViewHeight, c.largest), c.expected) << c.name;
  }
  // The zoom found shows whole and the next one does not.
  for (const Case& c : cases) {
    // Left out are the cases that the view's edge does not decide: pictures without pixels,
    // results held at the largest step, and the lowest zoom of 1.
    if (c.width <= 0 || c.height <= 0 || c.expected == c.largest || c.expected == 1) continue;
    EXPECT_LE(c.width * c.expected / 100, kViewWidth) << c.name;
    EXPECT_LE(c.height * c.expected / 100, kViewHeight) << c.name;
    const int next = c.expected + 1;
    // One side too large is enough: 300 x 1000 at 30 % is only 90 across, but 300 down.
    EXPECT_TRUE(c.width * next / 100 > kViewWidth || c.height * next / 100 > kViewHeight) << c.name;
  }
}

TEST(FitZoom, AViewWithoutPixelsGivesOneHundred) { EXPECT_EQ(FitZoom(600, 400, 0, 0, 400), 100); }

// The picture is measured at 100, not at the list's zoom: 400 x 292 just fits, so it takes 200
// although it then outgrows the view. If the list shows fit, a small picture gets 100 rather than
// the rule's own 55. Without a view nothing can be measured, and the rule's zoom is kept with fit
// off.
TEST(ZoomOfAddedFile, APictureThatDoesNotShowWholeAtOneHundredIsFitted) {
  struct Case {
    const char* name;
    AddedZoom rule;
    int width;
    int height;
    int zoom;
    bool fit;
  };
  const AddedZoom at200{200, false, kViewWidth, kViewHeight, 400};
  const AddedZoom atFit{55, true, kViewWidth, kViewHeight, 400};
  const Case cases[] = {
      {"fits at 100: the list's zoom", at200, 400, 292, 200, false},
      {"wider than the view", at200, 415, 100, 99, true},
      {"taller than the view", at200, 100, 293, 99, true},
      {"a photograph", at200, 4032, 3024, 9, true},
      {"the list shows fit: a small picture at 100", atFit, 160, 54, 100, false},
      {"the list shows fit: a large picture fitted", atFit, 828, 100, 50, true},
      {"no view: the list's zoom", {150, true, 0, 0, 400}, 4032, 3024, 150, false},
  };
  for (const Case& c : cases) {
    const SourceZoom zoom = ZoomOfAddedFile(c.rule, c.width, c.height);
    EXPECT_EQ(zoom.zoom, c.zoom) << c.name;
    EXPECT_EQ(zoom.fit, c.fit) << c.name;
  }
}

TEST(ZoomListItem, TheFitItemWhereTheZoomIsTheFitZoomElseTheStep) {
  const std::vector<std::string> steps{"25", "50", "100", "200", "400"};
  struct Case {
    const char* name;
    int zoom;
    int fitZoom;
    int expected;
  };
  // A step's item number is one more than its index in steps: 200 has index 3 and is item 4. An
  // outdated fit zoom of 69 matches no step, so the search goes on to 100, item 3.
  const Case cases[] = {
      {"the fit zoom", 69, 69, kFitItem},
      {"a step's zoom", 200, 69, 4},
      {"a step's zoom that is the fit zoom too", 100, 100, kFitItem},
      {"an old fit zoom: the next larger step", 69, 80, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoomListItem(steps, c.zoom, c.fitZoom), c.expected) << c.name;
  }
  // Without steps the fit item is the answer even for a zoom that is not the fit zoom.
  EXPECT_EQ(ZoomListItem({}, 200, 69), kFitItem);
}

// The next zoom is the nearest one strictly beyond the current zoom, among the steps and the fit
// zoom. Going out from 100 with a fit zoom of 69 meets 69 before 50, so the fit item is taken.
// Where a step equals the fit zoom the step wins, unlike in ZoomListItem. No value means there is
// nothing further that way.
TEST(WheelZoomItem, StepsToTheNextZoomOfTheListTheFitZoomAmongThem) {
  const std::vector<std::string> steps{"25", "50", "100", "200", "400"};
  struct Case {
    const char* name;
    int zoom;
    int fitZoom;
    bool in;
    std::optional<int> expected;
  };
  const Case cases[] = {
      {"in from a step", 100, 69, true, 4},
      {"out from a step, past the fit zoom", 200, 69, false, 3},
      {"out to the fit zoom", 100, 69, false, kFitItem},
      {"in from the fit zoom", 69, 69, true, 3},
      {"out from the fit zoom", 69, 69, false, 2},
      {"in from between steps", 150, 10, true, 4},
      {"a step equal to the fit zoom is taken", 50, 100, true, 3},
      {"in from the largest", 400, 69, true, std::nullopt},
      {"out from the smallest", 25, 69, false, std::nullopt},
      {"out from a fit zoom below every step", 9, 9, false, std::nullopt},
      {"in from a fit zoom below every step", 9, 9, true, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WheelZoomItem(steps, c.zoom, c.fitZoom, c.in), c.expected) << c.name;
  }
}

// The order of the steps does not matter, and "fit" counts as 100 here too. The 100 for an empty
// list is no lower limit: 25 and 50 give 50.
TEST(LargestZoom, TheLargestStepOrOneHundred) {
  EXPECT_EQ(LargestZoom({"25", "400", "100"}), 400);
  EXPECT_EQ(LargestZoom({"25", "fit"}), 100);
  EXPECT_EQ(LargestZoom({"25", "50"}), 50);
  EXPECT_EQ(LargestZoom({}), 100);
}

}  // namespace
}  // namespace dw
