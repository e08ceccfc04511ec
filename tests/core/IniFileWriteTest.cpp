/*
 * Checks that writing through IniFile edits the text in place instead of generating it anew. An
 * existing value is swapped where it stands, a new key goes into the first section of its name,
 * and a new section goes to the end. The table compares whole texts, so a change to spacing,
 * comments, line ends or spelling is caught. Further tests cover names and values that are
 * refused, long runs of writes to one object, and the stored form of integers and booleans.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/IniFile.h"

namespace dw {
namespace {

using namespace std::string_literals;

// Both texts are complete files, and value is what must be read back after the write.
struct WriteCase {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  std::string value;
  std::string after;

  friend void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }
};

class WriteString : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteString, ChangesOnlyWhatItWrites) {
  const WriteCase& c = GetParam();
  IniFile file(c.before);
  ASSERT_TRUE(file.WriteString(c.section, c.key, c.value));
  EXPECT_EQ(file.Text(), c.after);
  // Reading from the same object shows that its lookup follows the edit, which comparing the text
  // alone would not.
  EXPECT_EQ(file.ReadString(c.section, c.key, "<missing>"), c.value);
}

// Where two sections share a name, the write goes to the first one, because reading looks only
// there: k is added to the first [A] although the second has a k. A new key goes above the blank
// lines that end its section, so the gap before the next header stays. A new section is set off by
// one blank line, unless the file is empty or already ends with one. Added lines use the file's
// own line ends, and a missing last line end is supplied first.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteString,
    testing::Values(
        WriteCase{"InPlaceKeepingSpacingCommentsAndLineEnds",
                  "; mine\r\n[A]\r\nx=1\r\n  K  =  old  \r\n[B]\r\nk=b\r\n", "A", "k", "new",
                  "; mine\r\n[A]\r\nx=1\r\n  K  =  new  \r\n[B]\r\nk=b\r\n"},
        WriteCase{"InPlaceKeepsTheFilesSpelling", "[mainform]\ntop=1\n", "MainForm", "Top", "5",
                  "[mainform]\ntop=5\n"},
        WriteCase{"IntoAnEmptyValue", "[A]\nk=\nj=2\n", "A", "k", "v", "[A]\nk=v\nj=2\n"},
        WriteCase{"IntoTheFirstOfTwoKeys", "[A]\nk=1\nk=2\n", "A", "k", "9", "[A]\nk=9\nk=2\n"},
        WriteCase{"IntoTheFirstOfTwoSections", "[A]\nx=1\n[A]\nk=old\n", "A", "k", "new",
                  "[A]\nx=1\nk=new\n[A]\nk=old\n"},
        WriteCase{"NewKeyBeforeTheBlankLinesOfItsSection", "[A]\nx=1\n\n\n[B]\ny=2\n", "A", "k",
                  "v", "[A]\nx=1\nk=v\n\n\n[B]\ny=2\n"},
        WriteCase{"NewKeyAfterAHeaderWithoutLineEnd", "[A]", "A", "k", "v", "[A]\nk=v\n"},
        WriteCase{"NewKeyAfterALastLineWithoutLineEnd", "[A]\nx=1", "A", "k", "v",
                  "[A]\nx=1\nk=v\n"},
        WriteCase{"NewKeyWithTheFilesCrLf", "[A]\r\nx=1\r\n[B]\r\n", "A", "k", "v",
                  "[A]\r\nx=1\r\nk=v\r\n[B]\r\n"},
        WriteCase{"NewSectionAfterABlankLine", "[A]\nx=1\n", "B", "k", "v",
                  "[A]\nx=1\n\n[B]\nk=v\n"},
        WriteCase{"NewSectionAfterTheFilesOwnBlankLine", "[A]\nx=1\n\n", "B", "k", "v",
                  "[A]\nx=1\n\n[B]\nk=v\n"},
        WriteCase{"NewSectionWithTheFilesCrLf", "[A]\r\nx=1", "B", "k", "v",
                  "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        WriteCase{"NewSectionInAnEmptyFile", "", "B", "k", "v", "[B]\nk=v\n"},
        WriteCase{"NewSectionWhenTheNameIsOnlyInAnUnclosedHeader", "[B\nk=1\n", "B", "k", "v",
                  "[B\nk=1\n\n[B]\nk=v\n"},
        WriteCase{"ValueWithNulAndUtf8", "[A]\nk=1\n", "A", "k", "確\0認"s, "[A]\nk=確\0認\n"s}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// Each pair would come back as something else. A line end would cut the value in two, a=b would be
// read as key a, blanks around a name are trimmed away, and a key that starts with ; or # would
// turn its line into a comment. A refused write must leave the text unchanged.
TEST(WriteString, RefusesWhatCouldNotBeReadBack) {
  const std::string before = "[A]\nk=1\n";
  const std::pair<std::pair<std::string, std::string>, std::string> refused[] = {
      {{"A", "k"}, "two\nlines"}, {{"A", "k"}, "two\rlines"}, {{"A", ""}, "v"},
      {{"A", "a=b"}, "v"},        {{"A", " k"}, "v"},         {{"A", "k\t"}, "v"},
      {{"A", "[k"}, "v"},         {{"A", ";k"}, "v"},         {{"A", "#k"}, "v"},
      {{"A", "k\n"}, "v"},        {{"", "k"}, "v"},           {{"A]", "k"}, "v"},
      {{" A", "k"}, "v"},         {{"A\r", "k"}, "v"},
  };
  for (const auto& [names, value] : refused) {
    SCOPED_TRACE(testing::Message() << "[" << names.first << "] " << names.second << "=" << value);
    IniFile file(before);
    EXPECT_FALSE(file.WriteString(names.first, names.second, value));
    EXPECT_EQ(file.Text(), before);
  }
}

TEST(WriteString, LeavesEveryOtherKeyAsItReads) {
  // The texts cover an empty file, a key before any section, repeated sections in either case,
  // mixed line ends, a last line without an end, NUL bytes and an unclosed header. In the last
  // text j=2 belongs to A, because "[C" opens no section; writing j to C must create that section
  // and leave A's j at 2.
  const std::string texts[] = {
      "",
      "[A]\nk=1\nj=2\n[B]\nk=3\n",
      "top=0\n[a]\r\nK=1\r\n\r\n[b]\r\nj=2\r\n[A]\r\nk=9\r\n",
      "[B]\nk=3\n[A]\nj=2\n[B]\nk=4\nm=5",
      "[A]\0\nk=\0\n;j=1\n[C\nj=2\n"s,
  };
  const std::pair<const char*, const char*> probes[] = {
      {"A", "k"}, {"A", "j"}, {"A", "m"}, {"B", "k"}, {"B", "j"}, {"B", "m"}, {"C", "j"}};
  for (const std::string& text : texts) {
    // Each probe is written in turn into the same file, with values that grow
    // and shrink the text; each write may change its own key only, read from
    // the edited file and from its text parsed afresh.
    IniFile file(text);
    std::map<std::pair<std::string, std::string>, std::string> expected;
    for (const auto& [section, key] : probes) {
      // Starts from what the file reads before any write. Keys that are absent are held as
      // missing, so a write that makes another key appear is caught too.
      expected[{section, key}] = file.ReadString(section, key, "<missing>");
    }
    int writes = 0;
    for (int round = 0; round < 2; ++round) {
      for (const auto& [section, key] : probes) {
        // Odd writes store 20 characters and even ones a single character. There are seven probes,
        // an odd number, so each key gets the other length in the second round: A/k is written
        // first with 20 times a and later, as the eighth write, with one b.
        const std::string value(++writes % 2 == 0 ? 1 : 20, static_cast<char>('a' + round));
        SCOPED_TRACE(testing::Message()
                     << "text \"" << text << "\", writing " << section << "/" << key);
        ASSERT_TRUE(file.WriteString(section, key, value));
        expected[{section, key}] = value;
        // Parsing the text afresh finds edits after which the object still answers correctly but
        // its text no longer says the same.
        const IniFile reread(file.Text());
        for (const auto& [names, held] : expected) {
          EXPECT_EQ(file.ReadString(names.first, names.second, "<missing>"), held)
              << names.first << "/" << names.second;
          EXPECT_EQ(reread.ReadString(names.first, names.second, "<missing>"), held)
              << names.first << "/" << names.second;
        }
      }
    }
  }
}

TEST(WriteIntegerAndBool, StoreDecimalAndOneOrZero) {
  IniFile file;
  // The smallest 32-bit integer is written as a subtraction because 2147483648 does not fit an
  // int, so a minus sign in front of it would apply to a wider type.
  ASSERT_TRUE(file.WriteInteger("A", "n", -2147483647 - 1));
  ASSERT_TRUE(file.WriteInteger("A", "m", 160));
  ASSERT_TRUE(file.WriteBool("A", "yes", true));
  ASSERT_TRUE(file.WriteBool("A", "no", false));
  // Later keys join the section that the first write created, in the order in which they were
  // written.
  EXPECT_EQ(file.Text(), "[A]\nn=-2147483648\nm=160\nyes=1\nno=0\n");
}

}  // namespace
}  // namespace dw
