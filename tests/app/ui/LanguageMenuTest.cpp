#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include "tests/support/ui/Child.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

// A program whose data folder holds both shipped catalogs, as a build has.
class LanguageMenu : public WindowTest {
 protected:
  void SetUp() override {
    const std::filesystem::path built(DOTWRIGHT_BUILD_DATA_DIR);
    std::filesystem::create_directories(programFolder_ / "data");
    for (const char* file : {"dotwright.MSG", "dotwright-en.MSG"}) {
      std::filesystem::copy_file(built / file, programFolder_ / "data" / file);
    }
  }

  QAction* Item(const char* name) { return Child<QAction>(*window, name); }
  QString Caption(const char* label) { return Child<QLabel>(*window, label)->text(); }
  void Reopen() {
    ASSERT_TRUE(Close(Answer::Ok));
    Open();
  }
};

TEST_F(LanguageMenu, ChoiceIsKeptAndSpokenAtTheNextStart) {
  Open();
  EXPECT_EQ(Item("Language")->text(), QStringLiteral("言語 (Language)"));
  EXPECT_EQ(Item("LanguageEn")->text(), QStringLiteral("English"));
  EXPECT_TRUE(Item("LanguageJa")->isChecked());
  EXPECT_EQ(Caption("Label12"), QStringLiteral("文字回転角"));

  Item("LanguageEn")->trigger();
  EXPECT_TRUE(Item("LanguageEn")->isChecked());
  EXPECT_FALSE(Item("LanguageJa")->isChecked());
  ASSERT_EQ(prompter.notes.size(), 1U);
  EXPECT_EQ(prompter.notes[0], "表示言語は次回の起動時に切り替わります。");
  // Until then the window keeps its language.
  EXPECT_EQ(Caption("Label12"), QStringLiteral("文字回転角"));

  Reopen();
  EXPECT_NE(ReadBytes(SettingsFile()).find("[Language]\nCatalog=en\n"), std::string::npos)
      << ReadBytes(SettingsFile());
  EXPECT_EQ(Caption("Label12"), QStringLiteral("Text angle"));
  EXPECT_EQ(Item("Language")->text(), QStringLiteral("Language"));
  EXPECT_TRUE(Item("LanguageEn")->isChecked());

  // Back to Japanese, this time noted in English.
  Item("LanguageJa")->trigger();
  ASSERT_EQ(prompter.notes.size(), 2U);
  EXPECT_EQ(prompter.notes[1], "The new language is used from the next start of Dotwright.");
  Reopen();
  EXPECT_EQ(Caption("Label12"), QStringLiteral("文字回転角"));
  EXPECT_TRUE(Close(Answer::Ok));
}

// Nothing changes at the next start, so nothing is announced; the setting
// follows the last choice.
TEST_F(LanguageMenu, TheLanguageInUseChosenAgainNeedsNoNote) {
  Open();
  Item("LanguageJa")->trigger();
  EXPECT_TRUE(Item("LanguageJa")->isChecked());
  EXPECT_TRUE(prompter.notes.empty());
  Item("LanguageEn")->trigger();
  Item("LanguageJa")->trigger();
  EXPECT_TRUE(Item("LanguageJa")->isChecked());
  EXPECT_EQ(prompter.notes.size(), 1U);
  Reopen();
  EXPECT_NE(ReadBytes(SettingsFile()).find("[Language]\nCatalog=ja\n"), std::string::npos);
  EXPECT_EQ(Caption("Label12"), QStringLiteral("文字回転角"));
  EXPECT_TRUE(Close(Answer::Ok));
}

// A catalog beside the program outranks the setting: the note says so, and
// the next start still speaks that catalog.
TEST_F(LanguageMenu, CatalogBesideTheProgramWinsAndTheNoteNamesIt) {
  WriteCatalog("[Caption]\nLabel12=Mine\n[DialogMessage]\nLanguageBeside=Beside: %f\n");
  Open();
  Item("LanguageEn")->trigger();
  ASSERT_EQ(prompter.notes.size(), 1U);
  EXPECT_EQ(prompter.notes[0], "Beside: " + CatalogFile().string());
  Reopen();
  EXPECT_EQ(Caption("Label12"), QStringLiteral("Mine"));
  EXPECT_TRUE(Close(Answer::Ok));
}

}  // namespace
}  // namespace dw
