/*
 * Checks the dialog that asks for a range of frames, first by itself and then through
 * QtPrompter::AskFrameRange, which returns what the user chose. The dialog opens with a proposed
 * range, refuses one that does not fit and stays open until it gets a valid answer or is given up.
 * In the second test a ModalDriver works the open dialog while the call waits for it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "edit/ui/Picmunit4.h"
#include "shell/ui/QtPrompter.h"
#include "tests/support/ui/ModalDriver.h"

namespace dw {
namespace {

const FrameRangeTexts kTexts{"フレーム指定", "全フレーム",   "フレーム指定",
                             "キャンセル",   "開始フレーム", "終了フレーム",
                             "全てに",       "指定",         "やめる"};

TEST(TFormF, ShowsTheCatalogTextsAndProposesTheRange) {
  TFormF dialog(nullptr, kTexts, 7, 12);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("フレーム指定"));
  EXPECT_EQ(dialog.abbInsFontALL->text(), QStringLiteral("全フレーム"));
  EXPECT_EQ(dialog.abbInsFontALL->toolTip(), QStringLiteral("全てに"));
  EXPECT_EQ(dialog.abbInsFontS->toolTip(), QStringLiteral("指定"));
  EXPECT_EQ(dialog.abbInsFontC->text(), QStringLiteral("キャンセル"));
  EXPECT_EQ(dialog.lblStFrame->text(), QStringLiteral("開始フレーム"));
  EXPECT_EQ(dialog.lblEdFrame->text(), QStringLiteral("終了フレーム"));
  EXPECT_EQ(dialog.EditStartF->text(), QStringLiteral("7"));
  EXPECT_EQ(dialog.EditEndF->text(), QStringLiteral("12"));
  // Before any button is pressed the choice already reads as closed.
  EXPECT_EQ(dialog.Choice().result, kFrameRangeClosed);
}

// Each way of closing the dialog opened on frame 7 of 12, after refused
// entries, which keep it open with the focus on the start field.
TEST(TFormF, RefusesAStartOf0OrAnEndPast12AndAnswersWithTheButtonPressed) {
  // `press` ends the dialog in one of the possible ways and `choice` is the answer expected from
  // it.
  struct Case {
    const char* name;
    std::function<void(TFormF&)> press;
    FrameRangeChoice choice;
  };
  const Case cases[] = {
      {"all frames", [](TFormF& f) { f.abbInsFontALL->click(); }, {kFrameRangeAll, {}}},
      {"the proposed range",
       [](TFormF& f) { f.abbInsFontS->click(); },
       {kFrameRangeChosen, {7, 12}}},
      {"an entered range",
       [](TFormF& f) {
         f.EditStartF->setText(QStringLiteral("3"));
         f.EditEndF->setText(QStringLiteral("5"));
         f.abbInsFontS->click();
       },
       {kFrameRangeChosen, {3, 5}}},
      {"cancel", [](TFormF& f) { f.abbInsFontC->click(); }, {kFrameRangeCancelled, {}}},
      {"closed", [](TFormF& f) { f.reject(); }, {kFrameRangeClosed, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set up before AskFrameRange, which does not return while the dialog is open.
    ModalDriver driver([&](QWidget& modal) {
      auto* dialog = As<TFormF>(modal);
      if (dialog == nullptr) return;
      EXPECT_EQ(dialog->EditStartF->text(), QStringLiteral("7"));
      // A start below 1, an end past the last frame 12, and a start that is no number.
      for (const auto& [first, last] : {std::pair{"0", "12"}, {"7", "13"}, {"x", "12"}}) {
        SCOPED_TRACE(testing::Message() << first << ".." << last);
        dialog->EditStartF->setText(QString::fromLatin1(first));
        dialog->EditEndF->setText(QString::fromLatin1(last));
        // The focus is moved to the end field first, so finding it on the start field shows that
        // the refusal put it there.
        dialog->EditEndF->setFocus();
        dialog->abbInsFontS->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->focusWidget(), dialog->EditStartF);
      }
      // The refused entries are still in the fields; the case of the proposed range needs 7 and 12
      // back.
      dialog->EditStartF->setText(QStringLiteral("7"));
      dialog->EditEndF->setText(QStringLiteral("12"));
      c.press(*dialog);
    });
    QtPrompter prompter;
    const FrameRangeChoice choice = prompter.AskFrameRange(nullptr, kTexts, 7, 12);
    EXPECT_EQ(choice.result, c.choice.result);
    // A range belongs to the answer only when one was chosen, so it is not compared otherwise.
    if (c.choice.result == kFrameRangeChosen) {
      EXPECT_EQ(choice.range, c.choice.range);
    }
  }
}

}  // namespace
}  // namespace dw
