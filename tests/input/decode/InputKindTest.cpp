#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "input/decode/InputKind.h"

namespace dw {
namespace {

// The lower-cased extension alone picks the decoder, compared exactly; every
// name JPEG files go by is the JPEG reader's.
TEST(InputKindTest, TheLowerCasedExtensionPicksTheDecoder) {
  struct Case {
    const char* name;
    InputKind kind;
  };
  const Case cases[] = {
      {"a.bmp", InputKind::kBmp},         {"/p/B.BMP", InputKind::kBmp},
      {"c.jpg", InputKind::kJpg},         {"d.JpG", InputKind::kJpg},
      {"e.png", InputKind::kPng},         {"f.avi", InputKind::kAvi},
      {"g.AVI", InputKind::kAvi},         {"h.jpeg", InputKind::kJpg},
      {"h.JPE", InputKind::kJpg},         {"h.Jfif", InputKind::kJpg},
      {"h.jpeg.gif", InputKind::kFfmpeg}, {"h.jp", InputKind::kFfmpeg},
      {"i.bmp.gif", InputKind::kFfmpeg},  {"jpg", InputKind::kFfmpeg},
      {".png", InputKind::kFfmpeg},       {"k.png ", InputKind::kFfmpeg},
      {"/p.avi/l", InputKind::kFfmpeg},
  };
  for (const Case& c : cases) EXPECT_EQ(InputKindOf(c.name), c.kind) << c.name;
}

// Each extension belongs to one kind, in any case; only the last kind takes
// the files no other does.
TEST(InputKindTest, EveryKindTakesItsOwnExtensionsAndOnlyTheLastTheRest) {
  const std::vector<InputKindInfo>& kinds = InputKinds();
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds.back().kind, InputKind::kFfmpeg);
  EXPECT_TRUE(kinds.back().extensions.empty());
  std::set<std::string_view> extensions;
  std::set<std::string_view> probeNames;
  for (const InputKindInfo& info : kinds) {
    SCOPED_TRACE(info.probeName);
    EXPECT_TRUE(probeNames.insert(info.probeName).second);
    EXPECT_EQ(&info == &kinds.back(), info.group == InputDialogGroup::kAnyFile);
    for (const std::string_view extension : info.extensions) {
      SCOPED_TRACE(extension);
      EXPECT_TRUE(extensions.insert(extension).second);
      std::string upper(extension);
      std::transform(upper.begin(), upper.end(), upper.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      EXPECT_EQ(&InputKindInfoOf("/p/a" + std::string(extension)), &info);
      EXPECT_EQ(&InputKindInfoOf("B" + upper), &info);
    }
  }
}

// The types the desktop entry opens, past the device files' own: those of
// the input kinds, in the table's order.
TEST(InputKindTest, TheDesktopEntryOpensTheTypesOfEveryInputKind) {
  std::ifstream entry(std::filesystem::path(DOTWRIGHT_SOURCE_DIR) / "data" / "desktop" /
                      "dotwright.desktop");
  ASSERT_TRUE(entry);
  std::vector<std::string> opened;
  for (std::string line; std::getline(entry, line);) {
    if (!line.starts_with("MimeType=")) continue;
    std::size_t begin = line.find('=') + 1;
    for (std::size_t end; (end = line.find(';', begin)) != std::string::npos; begin = end + 1) {
      const std::string type = line.substr(begin, end - begin);
      if (!type.starts_with("application/x-dotwright-")) opened.push_back(type);
    }
  }
  std::vector<std::string> expected;
  for (const InputKindInfo& info : InputKinds()) {
    expected.insert(expected.end(), info.mimeTypes.begin(), info.mimeTypes.end());
  }
  EXPECT_EQ(opened, expected);
}

}  // namespace
}  // namespace dw
