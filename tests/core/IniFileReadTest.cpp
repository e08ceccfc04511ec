/*
 * Checks how IniFile reads sections, keys and values from a text handed to its constructor.
 * Lookups by section and key take a fallback, which comes back when the key is absent or its value
 * does not convert. The tests therefore pick fallbacks that can be told apart from the expected
 * values, or run with both of them. The last tests feed in noise and very long lines, and look for
 * an ordinary key behind them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/IniFile.h"

namespace dw {
namespace {

using namespace std::string_literals;

// Differs from every value in the table, so a missing key cannot be mistaken for one that is
// present with an empty value.
constexpr const char* kMissing = "<missing>";

// The text, key and expected value are std::string because some cases hold NUL bytes, at which a
// plain C string would end.
struct ReadCase {
  const char* name;
  std::string text;
  const char* section;
  std::string key;
  std::string expected;

  // GoogleTest finds this by argument-dependent lookup and prints the name in place of the
  // object's bytes.
  friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
};

class ReadString : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadString, FindsTheValueOrGivesTheFallback) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(IniFile(c.text).ReadString(c.section, c.key, kMissing), c.expected);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. In the cases with two sections, [a] is the same section as [A], but only the first
// one is searched, so a key that stands only in the second is missing. A header without its
// closing bracket starts no section, so in "[A]\nk=1\n[B\nj=2\n" the key j belongs to A. Texts
// with NUL bytes need the s suffix to keep their full length.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadString,
    testing::Values(
        ReadCase{"Plain", "[A]\nk=v\n", "A", "k", "v"},
        ReadCase{"SectionAndKeyIgnoreCase", "[mainform]\nTOP=5\n", "MainForm", "Top", "5"},
        ReadCase{"BlanksAroundNamesAndValues", "  [ Panel ]  \n \t Width  =  160 \t\n", "Panel",
                 "Width", "160"},
        ReadCase{"CrLfLineEnds", "[A]\r\nk=v\r\nj=w\r\n", "A", "k", "v"},
        ReadCase{"LastLineWithoutLineEnd", "[A]\nk=v", "A", "k", "v"},
        ReadCase{"EmptyValueIsNoFallback", "[A]\nk=\n", "A", "k", ""},
        ReadCase{"EqualsSignInValue", "[A]\nk=a=b\n", "A", "k", "a=b"},
        ReadCase{"CommentsAreSkipped", "[A]\n;k=1\n#k=2\nk=3\n", "A", "k", "3"},
        ReadCase{"TextAfterTheHeader", "[A] ; the levels\nk=1\n", "A", "k", "1"},
        ReadCase{"KeyBeforeAnySection", "k=1\n[A]\n", "A", "k", kMissing},
        ReadCase{"KeyOfAnotherSection", "[A]\nk=1\n[B]\nj=2\n", "B", "k", kMissing},
        ReadCase{"UnclosedHeaderIsNoSection", "[A]\nk=1\n[B\nj=2\n", "B", "j", kMissing},
        ReadCase{"UnclosedHeaderStaysInItsSection", "[A]\nk=1\n[B\nj=2\n", "A", "j", "2"},
        ReadCase{"FirstOfTwoKeysWins", "[A]\nk=1\nK=2\n", "A", "k", "1"},
        ReadCase{"FirstOfTwoSectionsWins", "[A]\nx=1\n[B]\n[a]\nk=2\n", "A", "k", kMissing},
        ReadCase{"FirstOfTwoSectionsIsRead", "[A]\nx=1\n[B]\n[a]\nx=3\n", "A", "x", "1"},
        ReadCase{"EmptyKeyIsNoKey", "[A]\n=v\n", "A", "", kMissing},
        ReadCase{"NulBytesInValue", "[A]\0\nk=v\0w\n"s, "A", "k", "v\0w"s},
        ReadCase{"NulBytesInKey", "[A]\nk\0j=v\n"s, "A", "k\0j"s, "v"},
        ReadCase{"Utf8Text", "[Caption]\nConfirmCaption=確認\n", "Caption", "ConfirmCaption",
                 "確認"},
        ReadCase{"NoFile", "", "A", "k", kMissing}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// An empty expected value means that the text is refused and the caller gets the fallback.
struct IntegerCase {
  const char* value;
  std::optional<std::int32_t> expected;
};

// Numbers just outside 32 bits are refused, neither clamped nor wrapped: 2147483647 reads as
// itself, while 2147483648 gives the fallback.
TEST(ReadInteger, TakesWholeDecimalIntegersOnly) {
  const IntegerCase cases[] = {
      {"12", 12},
      {"-5", -5},
      {"+7", 7},
      {"007", 7},
      {"0", 0},
      {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"1 2", std::nullopt},
      {"1.5", std::nullopt},
      {"0x10", std::nullopt},
      {"$10", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"++1", std::nullopt},
  };
  constexpr std::int32_t kFallback = -77;
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "value \"" << c.value << "\"");
    // Blanks stand on both sides of the value, so every case also relies on trimming. A blank
    // inside the value, as in "1 2", still makes it no number.
    const IniFile file("[A]\nk = " + std::string(c.value) + " \n");
    EXPECT_EQ(file.ReadInteger("A", "k", kFallback), c.expected.value_or(kFallback));
  }
  // Here the key itself is missing, which ends in the same fallback as a value that does not
  // convert.
  EXPECT_EQ(IniFile("[A]\n").ReadInteger("A", "k", kFallback), kFallback);
}

TEST(ReadBool, IsAnIntegerNonZeroMeaningTrue) {
  const IniFile file("[A]\none=1\nzero=0\ntwo=2\nminus=-1\nword=yes\n");
  // With one fallback alone, a method that just returned it would pass half of the checks by
  // chance.
  for (const bool fallback : {false, true}) {
    SCOPED_TRACE(testing::Message() << "fallback " << fallback);
    EXPECT_TRUE(file.ReadBool("A", "one", fallback));
    EXPECT_FALSE(file.ReadBool("A", "zero", fallback));
    EXPECT_TRUE(file.ReadBool("A", "two", fallback));
    EXPECT_TRUE(file.ReadBool("A", "minus", fallback));
    EXPECT_EQ(file.ReadBool("A", "word", fallback), fallback);
    EXPECT_EQ(file.ReadBool("A", "missing", fallback), fallback);
  }
}

TEST(Keys, ListsTheFirstSectionsKeysOnceInFileOrder) {
  // B=3 repeats b in another case and is not listed again, the comment and the line without an
  // equals sign give no key, and q stands in a second [a], which is not looked at.
  const IniFile file("[A]\nb=1\n;c=2\nB=3\nno key\na=4\n[B]\nz=1\n[a]\nq=1\n");
  EXPECT_EQ(file.Keys("a"), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(file.Keys("B"), (std::vector<std::string>{"z"}));
  EXPECT_TRUE(file.Keys("C").empty());
}

TEST(IniText, KeepsEveryByteOfGarbage) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(5);
  std::string garbage(64 * 1024, '\0');
  for (char& c : garbage) c = static_cast<char>(random());
  // Some structure, so that sections and keys come up among the noise.
  for (std::size_t at = 0; at + 8 < garbage.size(); at += 997) garbage.replace(at, 8, "\n[A]\nk=");
  // The leading line end closes whatever line the noise left open; otherwise [Z] would not stand
  // at the start of a line.
  garbage += "\n[Z]\nend=1\n";
  const IniFile file(garbage);
  EXPECT_EQ(file.Text(), garbage);
  EXPECT_EQ(file.ReadInteger("Z", "end", 0), 1);
  EXPECT_EQ(file.ReadInteger("nowhere", "k", 3), 3);
}

TEST(IniText, ReadsAroundLinesOfAMegabyte) {
  const std::string huge(1024 * 1024, 'x');
  // The long run of characters serves as a section name, as a value and as a line without an
  // equals sign. The key j behind that last line must still be found in A.
  const IniFile file("[" + huge + "]\nk=1\n[A]\nlong=" + huge + "\n" + huge + "\nj=2\n");
  EXPECT_EQ(file.ReadString("A", "long", kMissing), huge);
  EXPECT_EQ(file.ReadInteger("A", "j", 0), 2);
  EXPECT_EQ(file.ReadInteger(huge, "k", 0), 1);
}

}  // namespace
}  // namespace dw
