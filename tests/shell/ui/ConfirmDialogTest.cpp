/*
 * Checks a question window with OK and CANCEL buttons from three sides: the captions read from a
 * catalog file, the fixed layout, and the answer left behind when the window closes. The catalog
 * test passes small files to ReadConfirmTexts, while the TConfirm tests build the window directly
 * and read its public widgets and Choice(). The last test goes through QtPrompter, whose call
 * blocks until the window is answered, so a ModalDriver has to be in place before it.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <fstream>

#include "shell/ui/Picmunit6.h"
#include "shell/ui/QtPrompter.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/ModalDriver.h"

namespace dw {
namespace {

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ReadConfirmTexts, TakesTheCatalogCaptionsAndDefaultsForMissingOnes) {
  struct Case {
    const char* name;
    const char* catalog;  // null: no file
    ConfirmTexts expected;
  };
  // The bytes EF BB BF are a UTF-8 byte order mark, and the [Caption] section right behind them
  // must still be found. A missing key falls back to its own default: a catalog with just
  // AboutTitle gives the same three texts as no file at all.
  const Case cases[] = {
      {"no catalog", nullptr, {"Confirm", "OK", "CANCEL"}},
      {"all keys",
       "\xEF\xBB\xBF[Caption]\nConfirmCaption=確認\nConfirmOK=はい\nConfirmCANCEL=キャンセル\n",
       {"確認", "はい", "キャンセル"}},
      {"other keys only", "[Caption]\nAboutTitle=About\n", {"Confirm", "OK", "CANCEL"}},
      // Keys compare without regard to case; an empty value is a value.
      {"one key, another empty",
       "[caption]\nconfirmok=Yes\nConfirmCANCEL=\n",
       {"Confirm", "Yes", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder, so a catalog written for one case can't supply captions to
    // another.
    test::TempDir folder;
    if (c.catalog != nullptr) WriteFile(folder / "dotwright.MSG", c.catalog);
    const ConfirmTexts texts = ReadConfirmTexts(folder / "dotwright.MSG");
    EXPECT_EQ(texts.Caption, c.expected.Caption);
    EXPECT_EQ(texts.Ok, c.expected.Ok);
    EXPECT_EQ(texts.Cancel, c.expected.Cancel);
  }
}

TEST(TConfirm, IsLaidOutAtItsDesignedPlace) {
  TConfirm dialog(nullptr, {"確認", "はい", "いいえ"});
  dialog.SetQuestion("開始枠を現在のフレームに移動しますか？");
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("確認"));
  EXPECT_EQ(dialog.size(), QSize(336, 102));
  // Equal limits mean that the user can't resize the window.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_EQ(dialog.pos(), QPoint(195, 478));
  EXPECT_EQ(dialog.findChild<QLabel*>("Label1"), dialog.Label1);
  EXPECT_EQ(dialog.Label1->geometry(), QRect(12, 13, 311, 28));
  EXPECT_EQ(dialog.Label1->alignment(), Qt::AlignCenter);
  EXPECT_TRUE(dialog.Label1->wordWrap());
  EXPECT_EQ(dialog.Label1->text(), QStringLiteral("開始枠を現在のフレームに移動しますか？"));
  EXPECT_EQ(dialog.findChild<QPushButton*>("OK"), dialog.OK);
  EXPECT_EQ(dialog.OK->geometry(), QRect(67, 59, 89, 25));
  EXPECT_EQ(dialog.OK->text(), QStringLiteral("はい"));
  EXPECT_EQ(dialog.findChild<QPushButton*>("CANCEL"), dialog.CANCEL);
  EXPECT_EQ(dialog.CANCEL->geometry(), QRect(179, 59, 89, 25));
  EXPECT_EQ(dialog.CANCEL->text(), QStringLiteral("いいえ"));
}

TEST(TConfirm, AnswersOkOnlyForTheOkButton) {
  struct Case {
    const char* how;
    std::function<void(TConfirm&)> act;
    Answer answer;
  };
  const Case cases[] = {
      {"OK", [](TConfirm& d) { QTest::mouseClick(d.OK, Qt::LeftButton); }, Answer::Ok},
      {"CANCEL", [](TConfirm& d) { QTest::mouseClick(d.CANCEL, Qt::LeftButton); }, Answer::Cancel},
      {"close box", [](TConfirm& d) { d.close(); }, Answer::Cancel},
      {"Escape", [](TConfirm& d) { QTest::keyClick(&d, Qt::Key_Escape); }, Answer::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    TConfirm dialog(nullptr, ConfirmTexts{});
    // open() returns at once, unlike exec(), so the act on the next line runs against a visible
    // dialog without a nested event loop.
    dialog.open();
    c.act(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Choice(), c.answer);
  }
}

TEST(QtPrompter, ConfirmShowsTheQuestionModally) {
  QtPrompter prompter;
  for (const Answer answer : {Answer::Ok, Answer::Cancel}) {
    QString question;
    QString ok;
    // Confirm does not return before the dialog is answered, so the driver must exist first. The
    // texts are copied out here because the dialog can't be reached from the test once the call is
    // over.
    ModalDriver driver([&](QWidget& modal) {
      if (auto* dialog = As<TConfirm>(modal)) {
        question = dialog->Label1->text();
        ok = dialog->OK->text();
        (answer == Answer::Ok ? dialog->OK : dialog->CANCEL)->click();
      }
    });
    EXPECT_EQ(prompter.Confirm(nullptr, {"Confirm", "Yes", "No"}, "Move the area?"), answer);
    EXPECT_EQ(question, QStringLiteral("Move the area?"));
    EXPECT_EQ(ok, QStringLiteral("Yes"));
  }
}

}  // namespace
}  // namespace dw
