/*
 * Checks how a dialog's integer result becomes an insert position, with unexpected values such as
 * -1 giving kBefore.
 */
#include <gtest/gtest.h>

#include "core/InsertPosition.h"

namespace dw {
namespace {

TEST(PositionFromDialog, AnswerTwoMeansAfterAndAnyOtherBefore) {
  EXPECT_EQ(PositionFromDialog(2), InsertPosition::kAfter);
  for (const int result : {0, 1, 3, -1}) {
    EXPECT_EQ(PositionFromDialog(result), InsertPosition::kBefore) << result;
  }
}

}  // namespace
}  // namespace dw
