#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/ZoomList.h"

namespace dw {
namespace {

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
  EXPECT_EQ(SelectZoomItem({"200"}, 100), 0);
  EXPECT_EQ(SelectZoomItem({"200"}, 300), 0);
}

TEST(SelectZoomItem, AnEmptyListHasNoItem) { EXPECT_EQ(SelectZoomItem({}, 100), -1); }

}  // namespace
}  // namespace dw
