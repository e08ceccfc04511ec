/*
 * Pins how catalog bytes become UTF-8 text, first through DecodeCatalogText alone and then through
 * MessageCatalog, which must find sections and keys in the decoded text and not in the raw bytes.
 * Input without a byte-order mark is expected to be read as Shift-JIS, input with one as UTF-8.
 * Bad bytes turn into replacement characters and must not stop the decoding.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/Getmes.h"

namespace dw {
namespace {

using namespace std::string_literals;

// U+FFFD encoded in UTF-8.
const std::string kReplacement = "\xEF\xBF\xBD";

struct Decoding {
  const char* what;
  std::string bytes;
  std::string text;
};

TEST(CatalogDecode, TurnsCatalogBytesIntoUtf8) {
  // Literals are split after some hex escapes because \x takes every hex digit that follows:
  // "\x80b" would be one escape, not byte 80 and a letter b.
  const Decoding cases[] = {
      {"ASCII stays", "[Caption]\r\nLabel13=Red\r\n", "[Caption]\r\nLabel13=Red\r\n"},
      {"Shift-JIS", "\x8C\xF8\x89\xCA", "効果"},
      {"second byte 0x5C is no backslash", "\x83\x5C\x81\x5B\x83\x58", "ソース"},
      {"half-width katakana", "\xB6\xC3", "ｶﾃ"},
      {"UTF-8 after the byte-order mark, mark dropped", "\xEF\xBB\xBF効果", "効果"},
      {"a mark alone is an empty text", "\xEF\xBB\xBF", ""},
      {"byte that starts no character",
       "a\x80"
       "b",
       "a" + kReplacement + "b"},
      {"0xFF",
       "a\xFF"
       "b",
       "a" + kReplacement + "b"},
      {"lead byte cut off by the end", "a\x88", "a" + kReplacement},
      {"lead byte with an impossible second byte",
       "\x88\x0A"
       "b",
       kReplacement + "\nb"},
      {"bad UTF-8 after the mark",
       "\xEF\xBB\xBF"
       "a\xC0\x80"
       "b\xFF",
       "a" + kReplacement + kReplacement + "b" + kReplacement},
      {"UTF-8 cut off by the end",
       "\xEF\xBB\xBF"
       "a\xE6\x97",
       "a" + kReplacement + kReplacement},
      {"NUL bytes pass", "a\0b"s, "a\0b"s},
  };
  for (const Decoding& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeCatalogText(c.bytes), c.text);
  }
}

TEST(CatalogDecode, LongInputWithManyBadBytesIsDecodedWhole) {
  // More output than one conversion block, and a replacement every other byte.
  std::string bytes;
  // Each round adds three bytes and must yield six, so 15000 bytes grow to 30000.
  for (int i = 0; i < 5000; ++i) bytes += "\x8C\xF8\xFF";
  const std::string text = DecodeCatalogText(bytes);
  std::string expected;
  for (int i = 0; i < 5000; ++i) expected += "効" + kReplacement;
  EXPECT_EQ(text, expected);
}

TEST(CatalogDecode, SectionsAndKeysAreFoundAfterDecoding) {
  // "ゾ" is 83 5D in Shift-JIS: read as bytes, its second byte would end the
  // section name.
  const MessageCatalog sjis("[\x83\x5D\x81\x5B\x83\x93]\r\nLabel=\x95\x5C\r\n");
  // The value's second byte is 5C, a backslash in ASCII, and must stay part of its character.
  EXPECT_EQ(sjis.Text("ゾーン", "Label"), "表");

  // The mark must not become part of the first section's name.
  const MessageCatalog utf8("\xEF\xBB\xBF[Caption]\nLEADDlg1=画像を開く\n");
  EXPECT_EQ(utf8.Caption("LEADDlg1"), "画像を開く");
}

TEST(CatalogDecode, BadBytesSpoilOnlyTheirOwnValue) {
  // The s suffix keeps the literal from ending at its first NUL.
  const MessageCatalog catalog(
      "[Caption]\r\nLabel1=a\x80\r\nLabel2=\x8C\xF8\x89\xCA\r\n\0\0\r\nLabel3=\xFF\xFF\r\n"
      "Label4=ok\r\n"s);
  EXPECT_EQ(catalog.Caption("Label1"), "a" + kReplacement);
  EXPECT_EQ(catalog.Caption("Label2"), "効果");
  EXPECT_EQ(catalog.Caption("Label3"), kReplacement + kReplacement);
  EXPECT_EQ(catalog.Caption("Label4"), "ok");
}

}  // namespace
}  // namespace dw
