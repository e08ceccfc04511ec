/*
 * Checks the rules that a digits-only field applies as its text is edited. KeyPasses filters
 * single characters, KeyReleaseText corrects the text after a key, AcceptedNumber says whether the
 * text counts as a number in range, and LeaveText supplies the text to show when the field is
 * left. An empty optional means that the text stays as it is or, for AcceptedNumber, that there is
 * no number to take.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/NumberField.h"

namespace dw {
namespace {

TEST(NumberField, IsAllDigits) {
  // The empty text passes because no character in it fails, so this check alone does not prove
  // that there is a number.
  EXPECT_TRUE(IsAllDigits(""));
  EXPECT_TRUE(IsAllDigits("0"));
  EXPECT_TRUE(IsAllDigits("0123456789"));
  EXPECT_FALSE(IsAllDigits("12a"));
  EXPECT_FALSE(IsAllDigits(" 12"));
  EXPECT_FALSE(IsAllDigits("-1"));
  EXPECT_FALSE(IsAllDigits("+1"));
  EXPECT_FALSE(IsAllDigits("1.5"));
  EXPECT_FALSE(IsAllDigits("\xEF\xBC\x91"));  // a full-width digit one
}

TEST(NumberField, KeyFilterLetsDigitsAndBackspaceThrough) {
  // Covers all of ASCII, so control characters other than 8, such as tab and enter, are refused as
  // well.
  for (char32_t c = 0; c < 0x80; ++c) {
    EXPECT_EQ(KeyPasses(c), (c >= '0' && c <= '9') || c == 8) << static_cast<int>(c);
  }
  EXPECT_FALSE(KeyPasses(U'\uFF11'));
  EXPECT_FALSE(KeyPasses(127));
}

struct FieldCase {
  const char* text;
  // Key release against a maximum of 90 (MkFrm).
  std::optional<std::string> released;
  // Change and leave against 1..90 with the up-down at 30.
  std::optional<int> accepted;
  std::optional<std::string> left;
};

// Releasing a key moves the text to a limit, while leaving the field goes back to the up-down's
// value: 95 becomes 90 on release but 30 on leaving. Digits too many for 32 or even 64 bits still
// clamp to 90 and do not wrap. Leading zeros do not stop a number from being accepted, so 007
// counts as 7 and stays on leaving.
TEST(NumberField, RulesForTheFrameCountField) {
  const FieldCase cases[] = {
      {"", std::nullopt, std::nullopt, "30"},
      {"abc", "1", std::nullopt, "30"},
      {"7x", "1", std::nullopt, "30"},
      {"0", "1", std::nullopt, "30"},
      {"000", "1", std::nullopt, "30"},
      {"1", std::nullopt, 1, std::nullopt},
      {"45", std::nullopt, 45, std::nullopt},
      {"90", std::nullopt, 90, std::nullopt},
      {"91", "90", std::nullopt, "30"},
      {"95", "90", std::nullopt, "30"},
      {"99999999", "90", std::nullopt, "30"},
      {"99999999999999", "90", std::nullopt, "30"},
      {"1234567890123456789012345", "90", std::nullopt, "30"},
      {"007", "7", 7, std::nullopt},
      {"0090", "90", 90, std::nullopt},
      {"-5", std::nullopt, std::nullopt, "30"},
      {"+5", "5", std::nullopt, "30"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(KeyReleaseText(c.text, 90), c.released);
    EXPECT_EQ(AcceptedNumber(c.text, 1, 90), c.accepted);
    EXPECT_EQ(LeaveText(c.text, 1, 90, 30), c.left);
  }
}

// The second column is left empty and is not checked here. Leaving with 37 gives the up-down's 12,
// not the nearest limit 36.
TEST(NumberField, ChangeAndLeaveHonourTheLowerLimit) {
  // FontSize: 10 to 36, the up-down at 12.
  const FieldCase cases[] = {
      {"9", std::nullopt, std::nullopt, "12"},  {"10", std::nullopt, 10, std::nullopt},
      {"36", std::nullopt, 36, std::nullopt},   {"37", std::nullopt, std::nullopt, "12"},
      {"40", std::nullopt, std::nullopt, "12"}, {"010", std::nullopt, 10, std::nullopt},
      {"", std::nullopt, std::nullopt, "12"},   {"1a", std::nullopt, std::nullopt, "12"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AcceptedNumber(c.text, 10, 36), c.accepted);
    EXPECT_EQ(LeaveText(c.text, 10, 36, 12), c.left);
  }
}

// The lift to 1 has the last word over the maximum, as the case with a maximum of 0 shows.
TEST(NumberField, KeyReleaseClampsOnlyToTheMaximum) {
  // The frame slider of a source with 5 frames: 1..5. Below the minimum only
  // 0 is lifted; the change rule ignores the rest.
  EXPECT_EQ(KeyReleaseText("3", 5), std::nullopt);
  EXPECT_EQ(KeyReleaseText("6", 5), "5");
  EXPECT_EQ(KeyReleaseText("0", 5), "1");
  // A maximum of 0 still shows 1.
  EXPECT_EQ(KeyReleaseText("4", 0), "1");
}

}  // namespace
}  // namespace dw
