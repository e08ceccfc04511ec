#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string_view>

#include "core/DitherMethods.h"
#include "core/ReduceToDeviceLevels.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

TEST(DitherForItem, ListItemsChooseTheirMethods) {
  struct Case {
    int item;
    Dither dither;
  };
  const Case cases[] = {
      {0, Dither::Burkes}, {1, Dither::Jjn},   {2, Dither::None}, {3, Dither::Ordered},
      {4, Dither::Steady}, {5, Dither::FloydSteinberg}, {6, Dither::Sierra},
      {-1, Dither::None},  {7, Dither::None},
  };
  for (const Case& c : cases) EXPECT_EQ(DitherForItem(c.item), c.dither) << "item " << c.item;
}

// Each row is its list item under a name of its own; the first is what the
// command line takes when --dither is not given.
TEST(DitherMethods, EachRowIsItsItemAndItsName) {
  const std::span<const DitherMethod> methods = DitherMethods();
  ASSERT_FALSE(methods.empty());
  EXPECT_EQ(methods.front().dither, Dither::Burkes);
  std::set<Dither> dithers;
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < methods.size(); ++i) {
    const DitherMethod& method = methods[i];
    SCOPED_TRACE(method.name);
    EXPECT_EQ(DitherForItem(static_cast<int>(i)), method.dither);
    EXPECT_TRUE(dithers.insert(method.dither).second);
    EXPECT_TRUE(names.insert(method.name).second);
  }
}

// A method that says it needs the frame before gives another result with
// one than without; the others do not look at it.
TEST(DitherMethods, OnlyTheMethodsThatNeedTheFrameBeforeReadIt) {
  const Raster picture = test::NoisyGradient(160, 54, 40);
  // Dots of another method, close to the picture's tones nearly everywhere.
  const Raster before = ReduceToDeviceLevels(picture, Dither::Ordered);
  for (const DitherMethod& method : DitherMethods()) {
    SCOPED_TRACE(method.name);
    const bool reads = ReduceToDeviceLevels(picture, method.dither, before) !=
                       ReduceToDeviceLevels(picture, method.dither);
    EXPECT_EQ(reads, method.needsFrameBefore);
  }
}

}  // namespace
}  // namespace dw
