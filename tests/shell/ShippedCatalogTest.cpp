/*
 * Checks the two message catalogs in the build's data directory against what the program looks up
 * in them. The parameterised tests run once per catalog: the fixture loads the file, then the
 * tests compare its captions, hints, messages and lists with the program's own key tables and item
 * counts. The plain tests at the end cover what sets the two apart, namely their encoding, and
 * what they must share, their sections and keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "core/DitherMethods.h"
#include "edit/ApplyEffect.h"
#include "input/MakeMethods.h"
#include "shell/CatalogKeys.h"
#include "shell/CatalogTexts.h"
#include "shell/Getmes.h"

namespace dw {
namespace {

const std::filesystem::path kDataDir = DOTWRIGHT_BUILD_DATA_DIR;

// A file that cannot be opened gives an empty string, so callers need a check of their own where
// empty bytes would pass.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every section with its keys, names folded to lower case as the catalog
// compares them.
using KeySet = std::map<std::string, std::set<std::string>>;

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char can hold.
std::string Lower(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// Section names come from the decoded text, and the catalog then supplies the keys of each. For
// "[Hint]" the bracket is found at 5, so substr(1, 4) gives "Hint". A section that appears twice,
// or in another case, merges into one set, and a section without keys leaves no entry.
KeySet KeysOf(const std::string& bytes) {
  const MessageCatalog catalog(bytes);
  KeySet keys;
  std::istringstream lines(DecodeCatalogText(bytes));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line.front() != '[') continue;
    const std::string section = line.substr(1, line.find(']') - 1);
    for (const std::string& key : catalog.Keys(section)) keys[Lower(section)].insert(Lower(key));
  }
  return keys;
}

class ShippedCatalog : public ::testing::TestWithParam<const char*> {
 protected:
  // A fatal failure here keeps the test body from running, so a missing file is reported once
  // instead of as a failure for each key.
  void SetUp() override {
    bytes_ = FileBytes(kDataDir / GetParam());
    ASSERT_FALSE(bytes_.empty()) << "no catalog at " << (kDataDir / GetParam());
    catalog_ = MessageCatalog(bytes_);
  }

  // Tells a key that is absent from one whose text is empty: the fallback starts with a control
  // character, so just a text starting with that character counts as missing.
  bool Has(std::string_view section, std::string_view key) const {
    return !catalog_.Text(section, key, "\x01missing").starts_with("\x01");
  }

  std::string bytes_;
  MessageCatalog catalog_;
};

TEST_P(ShippedCatalog, CaptionsEveryControlOfTheMainWindow) {
  for (std::string_view key : kMainWindowCaptionKeys) {
    SCOPED_TRACE(key);
    EXPECT_NE(catalog_.Caption(key), "");
  }
  for (std::string_view key : kMainWindowHintKeys) {
    SCOPED_TRACE(key);
    EXPECT_NE(catalog_.Hint(key), "");
  }
  for (const ButtonCaptionKey& button : kButtonCaptionKeys) {
    SCOPED_TRACE(button.key);
    EXPECT_NE(catalog_.Text("Buttons", button.key), "");
  }
  // The hint needs the placeholder, or it could not name the picture.
  EXPECT_NE(catalog_.Hint("abbDelPic").find("%f"), std::string::npos);
}

TEST_P(ShippedCatalog, HoldsEveryTextReadAtStartOrAtTheMomentOfUse) {
  const char* const captions[] = {
      "LEADDlg1",   "FilePreview",    "EndConfirm", "HelpBtn1",      "HelpBtn2",   "StartPos",
      "EndPos",     "ConfirmCaption", "ConfirmOK",  "ConfirmCANCEL", "AboutTitle", "FormFTitle",
      "FormFBtn1",  "FormFBtn2",      "FormFBtn3",  "StFrame",       "EdFrame",    "EndSave",
      "EndDiscard", "EndCancel",      "Unsaved",    "cbScaleFit"};
  for (const char* key : captions) {
    SCOPED_TRACE(key);
    EXPECT_NE(catalog_.Caption(key), "");
  }
  for (const char* key : {"abbInsFontALL", "abbInsFontS", "abbInsFontC"}) {
    SCOPED_TRACE(key);
    EXPECT_NE(catalog_.Hint(key), "");
  }
  // Presence is enough here, so an empty text passes, unlike the checks around it.
  EXPECT_TRUE(Has("DialogMessage", "EndConfirm"));
  EXPECT_NE(catalog_.Text("DialogMessage", "CutName").find("%f"), std::string::npos);
  EXPECT_NE(catalog_.Text("DialogMessage", "SaveBeforeEnd"), "");
  EXPECT_EQ(catalog_.Text("Application", "DefaultFont"), "DotGothic16");

  const CatalogTexts texts = ReadCatalogTexts(catalog_);
  for (std::size_t i = 0; i < texts.ErrorTexts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(texts.ErrorTexts[i], "");
  }
  const InputErrorTexts& input = texts.InputErrors;
  for (const std::string* text :
       {&input.Unreadable, &input.NotPicture, &input.Damaged, &input.TooLarge, &input.NoDecoder,
        &input.TimedOut, &input.NoPicture, &input.TooManyFrames, &input.OutOfMemory,
        &texts.ShellErrors.HelpMissing, &texts.ShellErrors.NoBrowser}) {
    EXPECT_NE(*text, "");
  }
  // The texts naming a file or page name it.
  for (const std::string* text :
       {&input.NotAdded, &texts.ShellErrors.HelpMissing, &texts.ShellErrors.NoBrowser}) {
    EXPECT_NE(text->find("%f"), std::string::npos) << *text;
  }
  for (const std::string& text : texts.MessageTexts) EXPECT_NE(text, "");
  for (const std::string& text : texts.FileTexts) EXPECT_NE(text, "");
  // The loop above finds empty rows; the exact count also catches surplus items in the section.
  EXPECT_EQ(catalog_.Items("Errors").size(), kErrorTextCount);
}

// The lists whose items the program gives a meaning by position hold one
// item for each row of the program's table.
TEST_P(ShippedCatalog, OffersEveryChoiceOfTheSevenLists) {
  const CatalogLists lists = ReadCatalogLists(catalog_);
  EXPECT_EQ(lists.Effect.size(), EffectItems().size());
  EXPECT_EQ(lists.Dithering.size(), DitherMethods().size());
  EXPECT_EQ(lists.Dithering.front(), "Burkes");
  EXPECT_EQ(lists.Animation.size(), MakeChoices().size());
  EXPECT_EQ(lists.FontColor.size(), 4U);
  EXPECT_EQ(lists.FontBGColor.size(), 4U);
  EXPECT_EQ(lists.FontEffect.size(), 5U);
  // Fatal, because the next line reads the third item.
  ASSERT_GE(lists.Scale.size(), 3U);
  EXPECT_EQ(lists.Scale[2], "100");
  for (const std::string& scale : lists.Scale) {
    SCOPED_TRACE(scale);
    // Needed beside the digit check, since std::all_of is true for an empty string.
    EXPECT_FALSE(scale.empty());
    EXPECT_TRUE(
        std::all_of(scale.begin(), scale.end(), [](char c) { return c >= '0' && c <= '9'; }));
  }
  // std::none_of is true for an empty list too, so this relies on the size checks above. Scale is
  // left out because its items were checked one by one.
  const auto empty = [](const std::string& item) { return item.empty(); };
  for (const auto* list : {&lists.Effect, &lists.Dithering, &lists.Animation, &lists.FontColor,
                           &lists.FontBGColor, &lists.FontEffect}) {
    EXPECT_TRUE(std::none_of(list->begin(), list->end(), empty));
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedCatalog,
                         ::testing::Values("dotwright.MSG", "dotwright-en.MSG"),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the file
                           // name with its dot and hyphen cannot serve as one.
                           return std::string(info.param) == "dotwright.MSG" ? "Japanese"
                                                                             : "English";
                         });

TEST(ShippedCatalogs, JapaneseIsShiftJisWithTheBuiltInTexts) {
  const std::string bytes = FileBytes(kDataDir / "dotwright.MSG");
  // "効果" as Shift-JIS, not as UTF-8.
  EXPECT_NE(bytes.find("\x8C\xF8\x89\xCA"), std::string::npos);
  EXPECT_EQ(bytes.find("効果"), std::string::npos);
  EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));

  // The expected literals are UTF-8, so these comparisons also show that the catalog converts the
  // Shift-JIS bytes when it reads them.
  const MessageCatalog catalog(bytes);
  EXPECT_EQ(catalog.Caption("TabSheet2"), "効果");
  EXPECT_EQ(catalog.Caption("Label2"), "フレームNo.");
  EXPECT_EQ(catalog.Caption("Panel29"), "ソース");
  EXPECT_EQ(catalog.Text("Buttons", "OneFrame"), "１フレーム");
  EXPECT_EQ(catalog.Items("Messages").front(), "挿入位置の確認");
}

TEST(ShippedCatalogs, EnglishIsPlainAscii) {
  const std::string bytes = FileBytes(kDataDir / "dotwright-en.MSG");
  // Without this a missing file would pass, as std::all_of is true for no bytes.
  ASSERT_FALSE(bytes.empty());
  // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
  // the cast.
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
}

TEST(ShippedCatalogs, EnglishAndJapaneseHaveTheSameKeys) {
  const KeySet japanese = KeysOf(FileBytes(kDataDir / "dotwright.MSG"));
  const KeySet english = KeysOf(FileBytes(kDataDir / "dotwright-en.MSG"));
  // Two unreadable files would give two equal empty sets, so one side must be shown to hold keys
  // first.
  EXPECT_FALSE(japanese.empty());
  EXPECT_EQ(japanese, english);
}

}  // namespace
}  // namespace dw
