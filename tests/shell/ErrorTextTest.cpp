/*
 * Checks how a status number and a set of catalog texts become an error message. The fixtures give
 * each text its own recognisable wording, so an expected string shows which entry was picked. The
 * cases cover statuses inside and outside the known range, a catalog with no texts, and an input
 * message with and without its heading.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "shell/ErrorText.h"

namespace dw {
namespace {

// Row i reads "text i", so a wrong row shows up in the failure output.
ErrorTextTable NumberedTexts() {
  ErrorTextTable texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = "text " + std::to_string(i);
  return texts;
}

// A status without a text of its own says that the operation failed and
// names the number beside it, never the number alone.
TEST(StatusErrorText, ChoosesTheCatalogTextOrTheFailureWithTheNumber) {
  struct Case {
    int status;
    std::string text;
  };
  const Case cases[] = {
      {-3, "text 0"},
      {-1, "text 0"},
      {INT_MIN, "text 0"},
      {0, "text 0"},
      {1, "text 1"},
      {7, "text 7"},
      {13, "text 13"},
      {14, "text 0 (Error:14)"},
      {255, "text 0 (Error:255)"},
      {INT_MAX, "text 0 (Error:2147483647)"},
  };
  const ErrorTextTable texts = NumberedTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(StatusErrorText(texts, c.status), c.text);
  }
}

// With row 0 empty, the number stands without brackets: "Error:20" rather than " (Error:20)".
TEST(StatusErrorText, MissingCatalogGivesEmptyTextsButStillNumbersTheRest) {
  const ErrorTextTable empty;
  EXPECT_EQ(StatusErrorText(empty, 4), "");
  EXPECT_EQ(StatusErrorText(empty, -2), "");
  EXPECT_EQ(StatusErrorText(empty, 20), "Error:20");
}

// The values fill the members by position, ending with the NotAdded heading.
InputErrorTexts LabelledInputTexts() {
  return {"unreadable", "not a picture", "damaged",  "too large", "no decoder",
          "timed out",  "no picture",    "too many", "no memory", "Not added: %f"};
}

TEST(InputErrorText, NamesTheFileThenTheCauseOfItsStatus) {
  struct Case {
    int status;
    std::string cause;
  };
  // Status 99 has no cause of its own and gets the same one as 7.
  const Case cases[] = {
      {1, "unreadable"}, {2, "not a picture"}, {3, "damaged"},    {4, "too large"},
      {5, "no decoder"}, {6, "timed out"},     {7, "no picture"}, {20, "too many"},
      {21, "no memory"}, {99, "no picture"},
  };
  const InputErrorTexts texts = LabelledInputTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(InputErrorText(texts, "/in/a b.gif", c.status),
              "Not added: /in/a b.gif\r\n" + c.cause);
    // Without a path the heading and its line break are dropped.
    EXPECT_EQ(InputErrorText(texts, {}, c.status), c.cause);
  }
}

TEST(InputErrorText, WithoutTheHeadingInTheCatalogGivesTheCauseAlone) {
  InputErrorTexts texts = LabelledInputTexts();
  texts.NotAdded.clear();
  EXPECT_EQ(InputErrorText(texts, "/in/a.gif", 2), "not a picture");
}

TEST(UnexpectedErrorText, JoinsTextsTenToTwelveOnThreeLines) {
  EXPECT_EQ(UnexpectedErrorText(NumberedTexts()), "text 10\r\ntext 11\r\ntext 12");
  EXPECT_EQ(UnexpectedErrorText(ErrorTextTable{}), "\r\n\r\n");
}

}  // namespace
}  // namespace dw
