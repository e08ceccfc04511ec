/*
 * Checks how a list item number splits into a make method and a there-and-back flag, and that the
 * list and the command line's method names cover the same methods.
 */
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string_view>
#include <utility>

#include "input/MakeMethods.h"

namespace dw {
namespace {

TEST(MakeChoiceForItem, BitZeroIsTheReturnTripAndHalfTheItemTheMethod) {
  struct Case {
    int item;
    MakeChoice expected;
  };
  // Item 5 gives method 5 / 2 = 2, the wipe down, with bit 0 set for the return trip. Item 9 is
  // past the last method yet keeps its flag. Item -1 must be caught before the arithmetic, since
  // -1 / 2 is 0 and would select the movement.
  const Case cases[] = {
      {0, {MakeMethod::kMovement, false}},  {1, {MakeMethod::kMovement, true}},
      {2, {MakeMethod::kDissolve, false}},  {3, {MakeMethod::kDissolve, true}},
      {4, {MakeMethod::kWipeDown, false}},  {5, {MakeMethod::kWipeDown, true}},
      {6, {MakeMethod::kWipeRight, false}}, {7, {MakeMethod::kWipeRight, true}},
      {8, {MakeMethod::kNone, false}},      {9, {MakeMethod::kNone, true}},
      {100, {MakeMethod::kNone, false}},    {-1, {MakeMethod::kNone, false}},
  };
  for (const Case& c : cases) {
    const MakeChoice choice = MakeChoiceForItem(c.item);
    EXPECT_EQ(choice.method, c.expected.method) << "item " << c.item;
    EXPECT_EQ(choice.thereAndBack, c.expected.thereAndBack) << "item " << c.item;
  }
}

// Every method the command line names is offered by the list both ways,
// and the list offers no method the command line cannot name.
TEST(MakeMethods, TheListAndTheCommandLineOfferTheSameMethods) {
  const std::span<const MakeMethodName> names = MakeMethodNames();
  // Stops the test on an empty list, because front() on an empty span is undefined.
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front().method, MakeMethod::kMovement);
  std::set<MakeMethod> named;
  std::set<std::string_view> spellings;
  for (const MakeMethodName& entry : names) {
    SCOPED_TRACE(entry.name);
    EXPECT_NE(entry.method, MakeMethod::kNone);
    // insert reports false for a value already present, so a method or spelling listed twice fails
    // here.
    EXPECT_TRUE(named.insert(entry.method).second);
    EXPECT_TRUE(spellings.insert(entry.name).second);
  }

  std::set<std::pair<MakeMethod, bool>> offered;
  for (const MakeChoice& choice : MakeChoices()) {
    EXPECT_TRUE(named.contains(choice.method)) << static_cast<int>(choice.method);
    EXPECT_TRUE(offered.insert({choice.method, choice.thereAndBack}).second)
        << static_cast<int>(choice.method);
  }
  // The pairs are distinct and use named methods alone, so twice the number of names is the most
  // there can be; reaching it proves that no direction is missing.
  EXPECT_EQ(offered.size(), 2 * named.size());
}

}  // namespace
}  // namespace dw
