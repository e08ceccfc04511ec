/*
 * Checks what MessageCatalog returns for numbered lists and single texts, and how ReadCatalogTexts
 * and ReadCatalogLists spread a catalog over their members. Catalogs are mostly built in memory;
 * the tests of loading write theirs into a TempDir through WriteCatalogFile first. Many values
 * spell out their own origin, such as "Caption/StartPos" or "Errors3", so a value read from the
 * wrong place fails the comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/CatalogTexts.h"
#include "shell/Getmes.h"
#include "tests/shell/CatalogFixture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

using Items = std::vector<std::string>;

struct NumberedList {
  const char* what;
  // Only the lines below the header; the loop adds the header and the neighbouring sections. It
  // must end in a newline, or "[Next]" would not start a line of its own.
  std::string section;
  Items items;
};

TEST(MessageCatalog, ReadsNumberedLists) {
  // The count alone fixes the length: a missing entry leaves an empty slot, and a count that is no
  // positive whole number gives no list even when entries exist. With Items=2 and the keys 00, 01
  // and 1, slot 0 finds no key spelled "0" and stays empty, while slot 1 gets "c".
  const NumberedList cases[] = {
      {"count and entries", "Items=3\n0=a\n1=b\n2=c\n", {"a", "b", "c"}},
      {"entries in any order", "2=c\n0=a\nItems=3\n1=b\n", {"a", "b", "c"}},
      {"missing entry is empty", "Items=3\n0=a\n2=c\n", {"a", "", "c"}},
      {"present but empty entry", "Items=2\n0=\n1=b\n", {"", "b"}},
      {"count below the entries", "Items=2\n0=a\n1=b\n2=c\n", {"a", "b"}},
      {"count above the entries", "Items=3\n0=a\n", {"a", "", ""}},
      {"no count", "0=a\n1=b\n", {}},
      {"count not a number", "Items=abc\n0=a\n", {}},
      {"count with trailing text", "Items=2x\n0=a\n", {}},
      {"count empty", "Items=\n0=a\n", {}},
      {"negative count", "Items=-2\n0=a\n", {}},
      {"zero count", "Items=0\n0=a\n", {}},
      {"count beyond 32 bits", "Items=99999999999\n0=a\n", {}},
      {"count with blanks and a leading zero", "Items = 02 \n0=a\n1=b\n", {"a", "b"}},
      {"keys are numbers without leading zeros", "Items=2\n00=a\n01=b\n1=c\n", {"", "c"}},
      {"key names ignore case", "ITEMS=1\n0=a\n", {"a"}},
      {"signed or padded keys are no entries", "Items=2\n-1=a\n+1=b\n1x=c\n 1 =d\n", {"", "d"}},
      {"the first of two equal keys counts", "Items=1\n0=a\n0=b\n", {"a"}},
      {"entries beyond the count are ignored", "Items=1\n5=e\n99999999999=f\n", {""}},
  };
  for (const NumberedList& c : cases) {
    SCOPED_TRACE(c.what);
    // The neighbours are bait: if section borders leaked, the case without a count could pick up
    // the 9 from "[Other]", and a missing entry 0 could pick up "x" or "y". The header is in lower
    // case while the lookup asks for "Effect", so section names must match regardless of case.
    const MessageCatalog catalog("[Other]\nItems=9\n0=x\n[effect]\n" + c.section + "[Next]\n0=y\n");
    EXPECT_EQ(catalog.Items("Effect"), c.items);
  }
}

TEST(MessageCatalog, AbsurdCountReadsAtMostTheLimit) {
  // This count fits in 32 bits, so unlike 99999999999 it is accepted and then cut to kMaxItems.
  std::string text = "[Scale]\nItems=2000000000\n";
  // Two entries lie beyond the limit, so reading too far would find real values and not just empty
  // slots.
  for (int i = 0; i < MessageCatalog::kMaxItems + 2; ++i) {
    text += std::to_string(i) + "=" + std::to_string(i * 10) + "\n";
  }
  const Items items = MessageCatalog(text).Items("Scale");
  ASSERT_EQ(items.size(), static_cast<std::size_t>(MessageCatalog::kMaxItems));
  EXPECT_EQ(items.front(), "0");
  // Numbering starts at 0, so the last entry read is kMaxItems - 1, and its value is ten times
  // that number.
  EXPECT_EQ(items.back(), std::to_string((MessageCatalog::kMaxItems - 1) * 10));

  // Without entries the list is as long and all empty.
  const Items empty = MessageCatalog("[Scale]\nItems=2147483647\n").Items("Scale");
  ASSERT_EQ(empty.size(), static_cast<std::size_t>(MessageCatalog::kMaxItems));
  EXPECT_EQ(empty, Items(MessageCatalog::kMaxItems));
}

TEST(MessageCatalog, MissingSectionsAndKeysGiveTheirDefaults) {
  const MessageCatalog catalog("[Caption]\nLabel1=Frame\nLabel2=\n");
  EXPECT_EQ(catalog.Caption("Label1"), "Frame");
  EXPECT_EQ(catalog.Caption("label1"), "Frame");
  EXPECT_EQ(catalog.Caption("Label2"), "");
  EXPECT_EQ(catalog.Caption("Label3"), "");
  EXPECT_EQ(catalog.Hint("Label1"), "");
  // The fallback replaces a missing key, not an empty value: Label3 is absent and gives
  // "fallback", while Label2 is present and gives "". Caption() above returns "" for both and
  // cannot tell them apart.
  EXPECT_EQ(catalog.Text("Caption", "Label3", "fallback"), "fallback");
  EXPECT_EQ(catalog.Text("Caption", "Label2", "fallback"), "");
  EXPECT_EQ(catalog.Items("Errors"), Items{});
}

TEST(MessageCatalog, MissingOrEmptyFileHasNoKeys) {
  const test::TempDir dir;
  test::WriteCatalogFile(dir / "empty.MSG", "");
  // A file holding just the byte-order mark must behave like an empty one.
  test::WriteCatalogFile(dir / "marked.MSG", "\xEF\xBB\xBF");
  for (const char* name : {"missing.MSG", "empty.MSG", "marked.MSG", ""}) {
    SCOPED_TRACE(name);
    const MessageCatalog catalog = MessageCatalog::Load(dir / name);
    EXPECT_EQ(catalog.Keys("Caption"), std::vector<std::string>{});
    EXPECT_EQ(catalog.Text("Caption", "ConfirmCaption", "Confirm"), "Confirm");
    const CatalogTexts texts = ReadCatalogTexts(catalog);
    // The font name has a default of its own, whereas the other texts checked here stay empty
    // without their keys.
    EXPECT_EQ(texts.DefaultFontName, "FixedSys");
    EXPECT_EQ(texts.ErrorTexts, ErrorTextTable{});
    EXPECT_EQ(texts.EndConfirmText, "");
    const CatalogLists lists = ReadCatalogLists(catalog);
    EXPECT_TRUE(lists.Effect.empty());
    EXPECT_TRUE(lists.Scale.empty());
  }
}

TEST(MessageCatalog, LoadsShiftJisFile) {
  const test::TempDir dir;
  test::WriteCatalogFile(dir / "dotwright.MSG",
                         "[Effect]\r\nItems=2\r\n0=\x82\xC8\x82\xB5\r\n1=\x8C\xF8\x89\xCA\r\n");
  EXPECT_EQ(MessageCatalog::Load(dir / "dotwright.MSG").Items("Effect"), (Items{"なし", "効果"}));
}

TEST(ReadCatalogText, ReadsTheFileAtTheMomentOfUse) {
  const test::TempDir dir;
  const auto path = dir / "dotwright.MSG";
  // The file does not exist yet, so the fallback comes back.
  EXPECT_EQ(ReadCatalogText(path, "Caption", "ConfirmOK", "OK"), "OK");
  test::WriteCatalogFile(path, "[Hint]\r\nabbDelPic=\x8D\xED\x8F\x9C %f\r\n");
  EXPECT_EQ(ReadCatalogText(path, "Hint", "abbDelPic"), "削除 %f");
  EXPECT_EQ(ReadCatalogText(path, "hint", "ABBDELPIC"), "削除 %f");
  EXPECT_EQ(ReadCatalogText(path, "Hint", "abbInPic"), "");
  EXPECT_EQ(ReadCatalogText(path, "Caption", "ConfirmOK", "OK"), "OK");
  // The same path gets new content; a reader that kept the first result would still return the
  // longer text.
  test::WriteCatalogFile(path, "[Hint]\r\nabbDelPic=%f\r\n");
  EXPECT_EQ(ReadCatalogText(path, "Hint", "abbDelPic"), "%f");
}

// Where each member of CatalogTexts comes from.
struct Source {
  const char* section;
  const char* key;
  std::string CatalogTexts::*member;
};

// EndConfirm appears under both Caption and DialogMessage with a different member for each, so a
// lookup that ignored the section would be caught.
const Source kSingleTexts[] = {
    {"Application", "DefaultFont", &CatalogTexts::DefaultFontName},
    {"Caption", "LEADDlg1", &CatalogTexts::PictureDialogTitle},
    {"Caption", "FilePreview", &CatalogTexts::PreviewCheckCaption},
    {"Caption", "EndConfirm", &CatalogTexts::EndConfirmCaption},
    {"DialogMessage", "EndConfirm", &CatalogTexts::EndConfirmText},
    {"DialogMessage", "CutName", &CatalogTexts::CutNameQuestion},
    {"Caption", "StartPos", &CatalogTexts::StartMoveQuestion},
    {"Caption", "EndPos", &CatalogTexts::EndMoveQuestion},
    {"Hint", "abbDelPic", &CatalogTexts::DeletePictureHint},
};

TEST(CatalogTexts, EachMemberComesFromItsKey) {
  // Every value names its own section and key, so a member filled from the
  // wrong place shows it.
  std::string text;
  // The table is not grouped by section, so the outer loop gathers the keys of one section at a
  // time and writes each header once.
  for (const char* section : {"Application", "Caption", "DialogMessage", "Hint"}) {
    text += std::string("[") + section + "]\n";
    for (const Source& source : kSingleTexts) {
      // One side must be a std::string: comparing two const char pointers would compare addresses,
      // not names.
      if (std::string(source.section) == section) {
        text += std::string(source.key) + "=" + section + "/" + source.key + "\n";
      }
    }
  }
  const CatalogTexts texts = ReadCatalogTexts(MessageCatalog(text));
  for (const Source& source : kSingleTexts) {
    SCOPED_TRACE(source.key);
    EXPECT_EQ(texts.*source.member, std::string(source.section) + "/" + source.key);
  }
}

// `count` is what the Items line announces and `keys` is how many entries really follow, so the
// two can disagree. NumberedSection("File", 3, 1) gives "[File]", "Items=3" and "0=File0", each on
// its own line.
std::string NumberedSection(const std::string& name, int count, int keys) {
  std::string text = "[" + name + "]\nItems=" + std::to_string(count) + "\n";
  for (int i = 0; i < keys; ++i) text += std::to_string(i) + "=" + name + std::to_string(i) + "\n";
  return text;
}

// Builds the array a section from NumberedSection should produce; elements from `filled` on stay
// empty strings. `filled` must not exceed N, because the index is not checked.
template <std::size_t N>
std::array<std::string, N> Expected(const std::string& name, int filled) {
  std::array<std::string, N> texts;
  for (int i = 0; i < filled; ++i) texts[static_cast<std::size_t>(i)] = name + std::to_string(i);
  return texts;
}

TEST(CatalogTexts, NumberedTextsFillTheirFixedCapacity) {
  struct Case {
    const char* what;
    int count;
    int keys;
    // Stated for the error texts, the largest of the three arrays.
    int filled;
  };
  // Twenty entries exist in each case, so filling stops because of the count or the capacity and
  // never for lack of entries.
  const Case cases[] = {
      {"exactly full", 14, 20, 14},         {"longer list fills only the capacity", 20, 20, 14},
      {"absurd count", 2000000000, 20, 14}, {"shorter list leaves the rest empty", 3, 20, 3},
      {"negative count", -1, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CatalogTexts texts = ReadCatalogTexts(MessageCatalog(
        NumberedSection("Errors", c.count, c.keys) + NumberedSection("Messages", c.count, c.keys) +
        NumberedSection("File", c.count, c.keys)));
    EXPECT_EQ(texts.ErrorTexts, Expected<kErrorTextCount>("Errors", c.filled));
    // The message and file arrays are expected to hold four texts: 14 filled error texts mean 4
    // here, while 3 and 0 stay as they are.
    const int small = std::min(c.filled, 4);
    EXPECT_EQ(texts.MessageTexts, Expected<kMessageTextCount>("Messages", small));
    EXPECT_EQ(texts.FileTexts, Expected<kFileTextCount>("File", small));
  }
}

TEST(CatalogLists, EachListComesFromItsSection) {
  struct ListSource {
    const char* section;
    std::vector<std::string> CatalogLists::*member;
  };
  const ListSource sources[] = {
      {"Effect", &CatalogLists::Effect},         {"Dithering", &CatalogLists::Dithering},
      {"Animation", &CatalogLists::Animation},   {"FontColor", &CatalogLists::FontColor},
      {"FontEffect", &CatalogLists::FontEffect}, {"FontBGColor", &CatalogLists::FontBGColor},
      {"Scale", &CatalogLists::Scale},
  };
  // A different length for each list, so lists cannot be swapped unseen.
  std::string text;
  int length = 1;
  for (const ListSource& source : sources) {
    text += NumberedSection(source.section, length, length);
    ++length;
  }
  const CatalogLists lists = ReadCatalogLists(MessageCatalog(text));
  // Starts again at 1 to walk the same lengths as above: one entry for Effect, up to seven for
  // Scale.
  length = 1;
  for (const ListSource& source : sources) {
    SCOPED_TRACE(source.section);
    Items expected;
    for (int i = 0; i < length; ++i) expected.push_back(source.section + std::to_string(i));
    EXPECT_EQ(lists.*source.member, expected);
    ++length;
  }
}

}  // namespace
}  // namespace dw
