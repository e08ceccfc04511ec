/*
 * Checks which message catalog CatalogPath chooses when several places could hold one. Each case
 * lays out catalogs in a temporary folder and compares the returned path with the expected one.
 * The files contain just a section header, since the tests look at the chosen path and not at the
 * contents, and the program file itself is not created.
 */
#include <gtest/gtest.h>

#include "app/CatalogPath.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace dw {
namespace {

using test::WriteText;

// The three flags tell which catalogs exist before the call.
struct CatalogPathCase {
  const char* name;
  bool beside;
  bool inV12;
  bool shipped;
  const char* expected;

  // GoogleTest calls this to print a parameter; without it a failure would show the raw bytes of
  // the struct.
  friend void PrintTo(const CatalogPathCase& c, std::ostream* out) {
    *out << c.name;
  }  // relative to the program's folder
};

class CatalogPathTest : public testing::TestWithParam<CatalogPathCase> {};

TEST_P(CatalogPathTest, PrefersTheCompanionFileThenTheShippedOne) {
  const CatalogPathCase& c = GetParam();
  test::TempDir dir;
  const auto program = dir / "dotwright";
  // Both folders exist in every case, so the outcome depends on the files alone.
  std::filesystem::create_directories(dir / "V12");
  std::filesystem::create_directories(dir / "data");
  if (c.beside) WriteText(dir / "dotwright.MSG", "[A]\n");
  if (c.inV12) WriteText(dir / "V12" / "dotwright.MSG", "[A]\n");
  if (c.shipped) WriteText(dir / "data" / "dotwright.MSG", "[A]\n");
  EXPECT_EQ(CatalogPath(program), dir / c.expected);
}

// Each row takes away the file that won in the row before. With none left the answer is still a
// path, the one in V12.
INSTANTIATE_TEST_SUITE_P(
    Places, CatalogPathTest,
    testing::Values(CatalogPathCase{"Beside", true, true, true, "dotwright.MSG"},
                    CatalogPathCase{"InV12", false, true, true, "V12/dotwright.MSG"},
                    CatalogPathCase{"Shipped", false, false, true, "data/dotwright.MSG"},
                    CatalogPathCase{"Nowhere", false, false, false, "V12/dotwright.MSG"}),
    [](const auto& info) { return std::string(info.param.name); });

// The language picks the shipped catalog; one beside the program wins in every
// language, and a language whose catalog is missing falls back to the default.
TEST(CatalogPath, TakesTheLanguagesShippedCatalogUnlessOneIsBesideTheProgram) {
  struct Case {
    const char* language;
    bool beside;
    bool english;
    const char* expected;
  };
  // "xx" has no catalog in any row, and the last row takes away the English one, so both end at
  // data/dotwright.MSG. The file beside the program wins even though the English catalog exists.
  for (const Case c :
       {Case{"en", false, true, "data/dotwright-en.MSG"},
        Case{"ja", false, true, "data/dotwright.MSG"}, Case{"", false, true, "data/dotwright.MSG"},
        Case{"xx", false, true, "data/dotwright.MSG"}, Case{"en", true, true, "dotwright.MSG"},
        Case{"en", false, false, "data/dotwright.MSG"}}) {
    SCOPED_TRACE(testing::Message() << c.language << (c.beside ? " beside" : ""));
    test::TempDir dir;
    std::filesystem::create_directories(dir / "data");
    if (c.beside) WriteText(dir / "dotwright.MSG", "[A]\n");
    WriteText(dir / "data" / "dotwright.MSG", "[A]\n");
    if (c.english) WriteText(dir / "data" / "dotwright-en.MSG", "[A]\n");
    EXPECT_EQ(CatalogPath(dir / "dotwright", c.language), dir / c.expected);
  }
}

}  // namespace
}  // namespace dw
