/*
 * Checks the insert position dialog twice: built directly, for its texts and starting state, and
 * through QtPrompter, for the number the caller gets. That number is 1 for before, 2 for after and
 * 0 when the dialog is dismissed.
 */
#include <gtest/gtest.h>

#include "core/ui/TdlgIns.h"
#include "shell/ui/QtPrompter.h"
#include "tests/support/ui/ModalDriver.h"

namespace dw {
namespace {

TEST(TdlgIns, ShowsTheCatalogTextsAndAnswersWithThePosition) {
  const InsertDialogTexts texts{"挿入位置", "位置", "前", "後"};
  TdlgIns dialog(nullptr, 5, texts);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("挿入位置"));
  EXPECT_EQ(dialog.Label2->text(), QStringLiteral("5Frames"));
  EXPECT_EQ(dialog.RadioGroup1->title(), QStringLiteral("位置"));
  EXPECT_EQ(dialog.rbPos1->text(), QStringLiteral("前"));
  EXPECT_EQ(dialog.rbPos2->text(), QStringLiteral("後"));
  EXPECT_TRUE(dialog.rbPos2->isChecked());
  EXPECT_TRUE(dialog.Button2->isHidden());
  // The choice stays 0 until the dialog is answered, although the second button is already
  // checked.
  EXPECT_EQ(dialog.Choice(), 0);

  QtPrompter prompter;
  struct Case {
    bool before;
    bool ok;
    int expected;
  };
  for (const Case c : {Case{false, true, 2}, Case{true, true, 1}, Case{true, false, 0}}) {
    // The driver must exist before AskInsertPosition, which returns only once the dialog has been
    // answered.
    ModalDriver driver([&](QWidget& modal) {
      auto* shown = As<TdlgIns>(modal);
      if (shown == nullptr) return;
      EXPECT_EQ(shown->Label2->text(), QStringLiteral("3Frames"));
      // With nothing chosen the preset second position stands, giving 2.
      if (c.before) shown->rbPos1->setChecked(true);
      if (c.ok) {
        shown->Button1->click();
      } else {
        shown->reject();
      }
    });
    EXPECT_EQ(prompter.AskInsertPosition(nullptr, texts, 3), c.expected);
  }
}

}  // namespace
}  // namespace dw
