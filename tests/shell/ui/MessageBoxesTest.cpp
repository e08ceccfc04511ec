/*
 * Checks the message boxes in two layers. The first group builds each box without showing it and
 * reads its text, title, icon and buttons. The QtPrompter tests then show the boxes through
 * blocking calls, leave them in different ways and compare the answers returned. They share the
 * Reply table and Answering(), which a ModalDriver runs on the open box.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>

#include "shell/ui/MessageBoxes.h"
#include "shell/ui/QtPrompter.h"
#include "tests/support/ui/ModalDriver.h"

namespace dw {
namespace {

// Every entry names its own index, so a box's text tells which entry of the table it was taken
// from.
ErrorTextTable NumberedTexts() {
  ErrorTextTable texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = "text " + std::to_string(i);
  return texts;
}

QMessageBox::StandardButtons Buttons(const QMessageBox& box) { return box.standardButtons(); }

TEST(StatusErrorBox, ShowsTheCatalogTextOfTheStatusOrTheFailureWithItsNumber) {
  struct Case {
    int status;
    const char* text;
  };
  // A status from the table shows its own entry, as 1 and 13 do. The negative -3 shows entry 0
  // alone, while 14, the first number past 13, shows entry 0 with the number added, so that an
  // unknown status can still be told apart.
  const Case cases[] = {{-3, "text 0"}, {1, "text 1"}, {13, "text 13"}, {14, "text 0 (Error:14)"}};
  const ErrorTextTable texts = NumberedTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(StatusErrorBox(nullptr, texts, c.status)->text().toStdString(), c.text);
  }
}

TEST(StatusErrorBox, IsAnExclamationTitledErrorWithOnlyOk) {
  QWidget window;
  ErrorTextTable texts;
  // Just the entry for status 5 is filled, and it holds markup on purpose: in rich text the tags
  // would vanish and "disk" would be bold.
  texts[5] = "<b>disk</b> full";
  const auto box = StatusErrorBox(&window, texts, 5);
  EXPECT_EQ(box->parentWidget(), &window);
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Error"));
  EXPECT_EQ(box->icon(), QMessageBox::Warning);
  EXPECT_EQ(Buttons(*box), QMessageBox::Ok);
  // A catalog text is shown as it stands, never read as markup.
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->text(), QStringLiteral("<b>disk</b> full"));
}

TEST(UnexpectedErrorBox, ShowsTextsTenToTwelveOnThreeLines) {
  ErrorTextTable texts = NumberedTexts();
  EXPECT_EQ(UnexpectedErrorBox(nullptr, texts)->text(),
            QStringLiteral("text 10\ntext 11\ntext 12"));
  // Without a catalog only the two line breaks are left.
  EXPECT_EQ(UnexpectedErrorBox(nullptr, ErrorTextTable{})->text(), QStringLiteral("\n\n"));
}

TEST(UnexpectedErrorBox, IsAnErrorWithOkAndCancel) {
  const auto box = UnexpectedErrorBox(nullptr, NumberedTexts());
  EXPECT_EQ(box->windowTitle(), QStringLiteral("エラー"));
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  EXPECT_EQ(Buttons(*box), QMessageBox::Ok | QMessageBox::Cancel);
  // Escape and the close box have to count as Cancel here, never as OK.
  EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
}

TEST(InputErrorBox, NamesTheFileAboveTheCause) {
  InputErrorTexts texts;
  texts.NotPicture = "Not a picture.";
  texts.NotAdded = "Not added: %f";
  // Cause 2 selects NotPicture. The path replaces %f in NotAdded, and that line comes first, with
  // the cause on the line below it.
  const auto box = InputErrorBox(nullptr, texts, "/in/list.txt", 2);
  EXPECT_EQ(box->text(), QStringLiteral("Not added: /in/list.txt\nNot a picture."));
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Error"));
  EXPECT_EQ(box->icon(), QMessageBox::Warning);
}

TEST(ShellErrorBox, ShowsItsTextWithoutIcon) {
  const auto box = ShellErrorBox(nullptr, "No web browser could be started.");
  EXPECT_EQ(box->text(), QStringLiteral("No web browser could be started."));
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Error"));
  // No icon sets this box apart from the status and input errors, which share its "Error" title
  // but carry a warning sign.
  EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
  EXPECT_EQ(Buttons(*box), QMessageBox::Ok);
}

TEST(NoteBox, ShowsThePlainTextUnderTheProgramsNameWithTheInformationIcon) {
  // The angle brackets would be taken for a tag in rich text, and part of the message would be
  // lost.
  const auto box = NoteBox(nullptr, "used from the <next> start");
  EXPECT_EQ(box->text(), QStringLiteral("used from the <next> start"));
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Dotwright"));
  EXPECT_EQ(box->icon(), QMessageBox::Information);
  EXPECT_EQ(Buttons(*box), QMessageBox::Ok);
}

TEST(StartUpErrorBox, ShowsTheMessageUnderTheProgramsNameWithTheErrorIcon) {
  const auto box = StartUpErrorBox("no room for <the window>");
  EXPECT_EQ(box->text(), QStringLiteral("no room for <the window>"));
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Dotwright"));
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  EXPECT_EQ(Buttons(*box), QMessageBox::Ok);
  // The box takes no parent argument, so it can be used while there is no window yet.
  EXPECT_EQ(box->parentWidget(), nullptr);
}

TEST(EndConfirmBox, AsksWithTheCatalogTextsAndNoIcon) {
  const auto box = EndConfirmBox(nullptr, "終了の確認", "Dotwright を終了しますか？");
  EXPECT_EQ(box->windowTitle(), QStringLiteral("終了の確認"));
  EXPECT_EQ(box->text(), QStringLiteral("Dotwright を終了しますか？"));
  EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
  EXPECT_EQ(Buttons(*box), QMessageBox::Ok | QMessageBox::Cancel);
}

TEST(SaveBeforeEndBox, OffersSavingByDefaultWithTheCatalogTexts) {
  const auto box = SaveBeforeEndBox(nullptr, "終了の確認",
                                    {"保存しますか？", "保存", "保存しない", "キャンセル"});
  EXPECT_EQ(box->windowTitle(), QStringLiteral("終了の確認"));
  EXPECT_EQ(box->text(), QStringLiteral("保存しますか？"));
  EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
  EXPECT_EQ(Buttons(*box), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  // Qt gives the standard buttons captions of its own, so each one has to be replaced by the
  // catalog's text.
  EXPECT_EQ(box->button(QMessageBox::Save)->text(), QStringLiteral("保存"));
  EXPECT_EQ(box->button(QMessageBox::Discard)->text(), QStringLiteral("保存しない"));
  EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
  // Return must lead to saving and Escape to staying in the program, so that neither key can throw
  // work away.
  EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Save));
  EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
}

// How the user leaves a box with OK and Cancel, and the answer that gives.
struct Reply {
  const char* how;
  std::function<void(QMessageBox&)> act;
  Answer answer;
};

// Closing the box without a button must give the same answer as Cancel. Each act ends the box; one
// that didn't would leave the prompter's call waiting.
std::vector<Reply> Replies() {
  return {
      {"OK", [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }, Answer::Ok},
      {"Cancel", [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); },
       Answer::Cancel},
      {"close box", [](QMessageBox& box) { box.close(); }, Answer::Cancel},
  };
}

void Answering(QWidget& modal, const Reply& reply, QString& shownText) {
  if (auto* box = As<QMessageBox>(modal)) {
    // The text is read before the act, since the act ends the box. A modal window of another kind
    // is left alone, and shownText then stays empty, which the callers' text checks would notice.
    shownText = box->text();
    reply.act(*box);
  }
}

TEST(QtPrompter, UnexpectedErrorAnswersOkOnlyForTheOkButton) {
  QtPrompter prompter;
  for (const Reply& reply : Replies()) {
    SCOPED_TRACE(reply.how);
    QString shown;
    // The driver is made anew for each reply and before the call, which does not return until the
    // box has been left.
    ModalDriver driver([&](QWidget& modal) { Answering(modal, reply, shown); });
    EXPECT_EQ(prompter.ShowUnexpectedError(nullptr, NumberedTexts()), reply.answer);
    EXPECT_EQ(shown, QStringLiteral("text 10\ntext 11\ntext 12"));
  }
}

TEST(QtPrompter, EndQuestionAnswersOkOnlyForTheOkButton) {
  QtPrompter prompter;
  for (const Reply& reply : Replies()) {
    SCOPED_TRACE(reply.how);
    QString shown;
    ModalDriver driver([&](QWidget& modal) { Answering(modal, reply, shown); });
    EXPECT_EQ(prompter.ConfirmEnd(nullptr, "Exit", "Do you want to exit?"), reply.answer);
    EXPECT_EQ(shown, QStringLiteral("Do you want to exit?"));
  }
}

// The key cases rest on the box's default and escape buttons: Return presses Save and Escape
// presses Cancel. Of the four ways out, Discard is given solely by a click on its own button.
TEST(QtPrompter, SaveQuestionSavesOnReturnAndCancelsOnEscape) {
  struct Case {
    const char* how;
    std::function<void(QMessageBox&)> act;
    EndAnswer answer;
  };
  const Case cases[] = {
      {"Return", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, EndAnswer::Save},
      {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); },
       EndAnswer::Cancel},
      {"don't save", [](QMessageBox& box) { box.button(QMessageBox::Discard)->click(); },
       EndAnswer::Discard},
      {"close box", [](QMessageBox& box) { box.close(); }, EndAnswer::Cancel},
  };
  QtPrompter prompter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    QString shown;
    ModalDriver driver([&](QWidget& modal) {
      if (auto* box = As<QMessageBox>(modal)) {
        shown = box->text();
        c.act(*box);
      }
    });
    EXPECT_EQ(prompter.AskSaveBeforeEnd(nullptr, "Exit", {"Save first?", "Save", "No", "Cancel"}),
              c.answer);
    EXPECT_EQ(shown, QStringLiteral("Save first?"));
  }
}

TEST(QtPrompter, StatusErrorWaitsForOk) {
  QtPrompter prompter;
  QString shown;
  ModalDriver driver([&](QWidget& modal) {
    // The call returns no answer, so this reply's Answer is just there to fill the struct; what
    // counts is that the call ends after OK and that status 7 showed entry 7.
    Answering(modal,
              {"OK", [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }, Answer::Ok},
              shown);
  });
  prompter.ShowStatusError(nullptr, NumberedTexts(), 7);
  EXPECT_EQ(shown, QStringLiteral("text 7"));
}

TEST(DotEditsBox, AsksWithTheConfirmationCaptionsAndAnUntickedCheckBox) {
  const auto box =
      DotEditsBox(nullptr, {"確認", "はい", "いいえ"}, {"編集は消えます。", "次回から確認しない"});
  EXPECT_EQ(box->windowTitle(), QStringLiteral("確認"));
  EXPECT_EQ(box->text(), QStringLiteral("編集は消えます。"));
  EXPECT_EQ(box->icon(), QMessageBox::Warning);
  EXPECT_EQ(Buttons(*box), QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(box->button(QMessageBox::Ok)->text(), QStringLiteral("はい"));
  EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QStringLiteral("いいえ"));
  // The box must exist before its text and state are read through the pointer.
  ASSERT_NE(box->checkBox(), nullptr);
  EXPECT_EQ(box->checkBox()->text(), QStringLiteral("次回から確認しない"));
  EXPECT_FALSE(box->checkBox()->isChecked());
}

// The answer and the check box, however the box is left: a ticked box counts
// with Cancel too, and the window decides what it means.
TEST(QtPrompter, DotEditsQuestionTellsTheAnswerAndTheCheckBox) {
  QtPrompter prompter;
  for (const Reply& reply : Replies()) {
    // Three replies with and without the tick make six runs, so an answer that influenced the
    // check box, or the other way round, would show up.
    for (const bool tick : {false, true}) {
      SCOPED_TRACE(testing::Message() << reply.how << (tick ? " ticked" : ""));
      QString shown;
      ModalDriver driver([&](QWidget& modal) {
        // The tick has to be set first, because Answering() leaves the box.
        if (auto* box = As<QMessageBox>(modal)) box->checkBox()->setChecked(tick);
        Answering(modal, reply, shown);
      });
      const Prompter::DotEditsAnswer answer =
          prompter.ConfirmDiscardDotEdits(nullptr, {}, {"Apply?", "Don't ask again"});
      EXPECT_EQ(answer.answer, reply.answer);
      // The tick is reported even when the answer is Cancel; the prompter passes on both values
      // and does not combine them.
      EXPECT_EQ(answer.dontAskAgain, tick);
      EXPECT_EQ(shown, QStringLiteral("Apply?"));
    }
  }
}

}  // namespace
}  // namespace dw
