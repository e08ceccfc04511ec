#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "shell/ErrorText.h"

namespace dw {
namespace {

ErrorTextTable NumberedTexts() {
  ErrorTextTable texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = "text " + std::to_string(i);
  return texts;
}

TEST(StatusErrorText, ChoosesTheCatalogTextOrTheNumber) {
  struct Case {
    int status;
    std::string text;
  };
  const Case cases[] = {
      {-3, "text 0"},      {-1, "text 0"},
      {INT_MIN, "text 0"}, {0, "text 0"},
      {1, "text 1"},       {7, "text 7"},
      {13, "text 13"},     {14, "Error:14"},
      {255, "Error:255"},  {INT_MAX, "Error:2147483647"},
  };
  const ErrorTextTable texts = NumberedTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(StatusErrorText(texts, c.status), c.text);
  }
}

TEST(StatusErrorText, MissingCatalogGivesEmptyTextsButStillNumbersTheRest) {
  const ErrorTextTable empty;
  EXPECT_EQ(StatusErrorText(empty, 4), "");
  EXPECT_EQ(StatusErrorText(empty, -2), "");
  EXPECT_EQ(StatusErrorText(empty, 20), "Error:20");
}

TEST(UnexpectedErrorText, JoinsTextsTenToTwelveOnThreeLines) {
  EXPECT_EQ(UnexpectedErrorText(NumberedTexts()), "text 10\r\ntext 11\r\ntext 12");
  EXPECT_EQ(UnexpectedErrorText(ErrorTextTable{}), "\r\n\r\n");
}

}  // namespace
}  // namespace dw
