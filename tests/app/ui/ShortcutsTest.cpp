#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <string>

#include "edit/ui/FrameStrip.h"
#include "edit/ui/TextPage.h"
#include "input/ui/InputPage.h"
#include "preview/ui/PanelPage.h"
#include "shell/Getmes.h"
#include "shell/ShortcutTable.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/InputFiles.h"
#include "tests/support/ui/OutputFixtures.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

// The window's keys, pressed on the focused widget as a user presses them.
class Shortcuts : public WindowTest {
 protected:
  void SetUp() override {
    PlaceShippedCatalog();
    Open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    AddOutputFrames(*window, 3);
  }
  void TearDown() override {
    if (window) EXPECT_TRUE(Close(Answer::Ok));
  }

  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window.get(), key, modifiers);
  }
  void ShowPage(const char* page) {
    Child<QTabWidget>(*window, "pc")->setCurrentWidget(Child<QWidget>(*window, page));
  }
  int Shown() const { return Child<QSlider>(*window, "tbOutPre")->value(); }
  QToolButton* Button(const char* name) const { return Child<QToolButton>(*window, name); }
};

TEST_F(Shortcuts, CommandKeysAskWhatTheirButtonsAsk) {
  struct Case {
    const char* name;
    const char* page;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::function<std::size_t(const ScriptedPrompter&)> asked;
  };
  const Case cases[] = {
      {"Ctrl+O opens", "TabSheet1", Qt::Key_O, Qt::ControlModifier,
       [](const ScriptedPrompter& p) { return p.openFileQuestions.size(); }},
      {"Ctrl+S saves on the input page", "TabSheet1", Qt::Key_S, Qt::ControlModifier,
       [](const ScriptedPrompter& p) { return p.saveFileQuestions.size(); }},
      {"Ctrl+S saves on the text page", "TabSheet3", Qt::Key_S, Qt::ControlModifier,
       [](const ScriptedPrompter& p) { return p.saveFileQuestions.size(); }},
      {"Ctrl+I adds", "TabSheet1", Qt::Key_I, Qt::ControlModifier,
       [](const ScriptedPrompter& p) { return p.pictureQuestions.size(); }},
      {"F1 shows the help", "TabSheet4", Qt::Key_F1, Qt::NoModifier,
       // No help page beside this program: the help is asked for and missed.
       [](const ScriptedPrompter& p) { return p.helps.size() + p.shellErrors.size(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowPage(c.page);
    prompter.openFileAnswers.push_back(std::nullopt);
    prompter.saveFileAnswers.push_back(std::nullopt);
    prompter.pictureAnswers.push_back(std::nullopt);
    const std::size_t before = c.asked(prompter);
    Press(c.key, c.modifiers);
    EXPECT_EQ(c.asked(prompter), before + 1);
    prompter.openFileAnswers.clear();
    prompter.saveFileAnswers.clear();
    prompter.pictureAnswers.clear();
  }
}

TEST_F(Shortcuts, CtrlSOnThePanelPageStepsInsteadOfSaving) {
  ShowPage("TabSheet4");
  QSlider* panel = Child<QSlider>(*window, "tbPanel");
  panel->setValue(1);
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(panel->value(), 2);
  EXPECT_TRUE(prompter.saveFileQuestions.empty());
}

TEST_F(Shortcuts, TheFocusedStripDeletesAndStepsAndCtrlZBringsTheFrameBack) {
  Child<QSlider>(*window, "tbOutPre")->setFocus();
  Press(Qt::Key_Left);
  EXPECT_EQ(Shown(), 2);
  Press(Qt::Key_Left);
  Press(Qt::Key_Left);
  EXPECT_EQ(Shown(), 1);
  Press(Qt::Key_Right);
  EXPECT_EQ(Shown(), 2);

  const Raster third = window->Output.Device().BitmapListItem(2);
  Press(Qt::Key_Delete);
  ASSERT_EQ(window->Output.Count(), 2);
  EXPECT_EQ(Dots(window->Output.Device().BitmapListItem(1)), Dots(third));
  Press(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(window->Output.Count(), 3);
  EXPECT_EQ(Dots(window->Output.Device().BitmapListItem(2)), Dots(third));
}

TEST_F(Shortcuts, StripKeysHoldOnlyInTheStripAndEditBoxesKeepTheirKeys) {
  // Focus elsewhere: Delete and the arrows leave the frames alone.
  ShowPage("TabSheet3");
  auto* memo = Child<QPlainTextEdit>(*window, "Memo1");
  memo->setPlainText(QStringLiteral("ABC"));
  memo->setFocus();
  memo->moveCursor(QTextCursor::Start);
  Press(Qt::Key_Delete);
  Press(Qt::Key_Left);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("BC"));
  EXPECT_EQ(window->Output.Count(), 3);
  EXPECT_EQ(Shown(), 3);
  // Ctrl+Z is the edit box's own undo there.
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("ABC"));

  // The strip's own frame number field edits its text.
  auto* number = Child<QLineEdit>(*window, "OutPreFrm");
  number->setFocus();
  number->setCursorPosition(0);
  Press(Qt::Key_Delete);
  EXPECT_EQ(window->Output.Count(), 3);
  EXPECT_EQ(number->text(), QString());
}

// A window destroyed while it is active and a box of it has the focus, as
// when the program ends without closing it, moves the focus after its key
// actions are gone.
TEST_F(Shortcuts, AnActiveWindowWithAFocusedBoxIsDestroyedCleanly) {
  auto* number = Child<QLineEdit>(*window, "OutPreFrm");
  number->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), number);
  window.reset();
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::activeWindow(), nullptr);
}

TEST_F(Shortcuts, SpacePlaysAndPausesOnTheInputAndPanelPages) {
  AddInputs({WriteGreyAvi(programFolder_.Path(), "clip.avi", 6)});
  ShowPage("TabSheet1");
  // Clicked on to focus it, as a user does before the keys.
  QTest::mouseClick(Child<QWidget>(*window, "LeadIn"), Qt::LeftButton);
  Press(Qt::Key_Space);
  EXPECT_TRUE(Child<InputPage>(*window, "TabSheet1")->Playing());
  EXPECT_FALSE(Button("abbInFramePause")->isChecked());
  Press(Qt::Key_Space);
  EXPECT_TRUE(Button("abbInFramePause")->isChecked());
  Button("abbInFrameStop")->click();

  ShowPage("TabSheet4");
  Press(Qt::Key_Space);
  EXPECT_TRUE(Button("abbPPlay")->isChecked());
  Press(Qt::Key_Space);
  EXPECT_TRUE(Button("abbPPause")->isChecked());

  Button("abbPStop")->click();

  // Not on the effects page, and on the text page a focused check box takes
  // it as its own.
  ShowPage("TabSheet2");
  Press(Qt::Key_Space);
  ShowPage("TabSheet3");
  auto* bold = Child<QCheckBox>(*window, "cboxBold");
  bold->setChecked(false);
  bold->setFocus();
  Press(Qt::Key_Space);
  EXPECT_TRUE(bold->isChecked());
  EXPECT_FALSE(Button("abbPPlay")->isChecked());
  EXPECT_FALSE(Child<InputPage>(*window, "TabSheet1")->Playing());
}

// Every key has its catalog text in either catalog, and the control it
// stands for names the key after that text; the panel's steps and the dot
// page's shifts have no button of their own.
class ShortcutToolTips : public WindowTest, public testing::WithParamInterface<const char*> {};

TEST_P(ShortcutToolTips, NameTheirKeys) {
  std::filesystem::copy_file(std::filesystem::path(DOTWRIGHT_BUILD_DATA_DIR) / GetParam(),
                             CatalogFile());
  const MessageCatalog catalog = MessageCatalog::Load(CatalogFile());
  Open();
  for (const ShortcutRow& row : dw::Shortcuts()) {
    SCOPED_TRACE(row.name);
    const std::string hint = catalog.Hint(row.hint);
    EXPECT_FALSE(hint.empty());
    const auto* control = window->findChild<QWidget*>(
        QString::fromLatin1(row.hint.data(), static_cast<qsizetype>(row.hint.size())));
    if (row.hint == "PanelNext" || row.hint == "PanelBack" || row.hint.starts_with("DotShift")) {
      EXPECT_EQ(control, nullptr);
      continue;
    }
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->toolTip().toStdString(), hint + " (" + std::string(row.key) + ")");
  }
  EXPECT_TRUE(Close(Answer::Ok));
}

INSTANTIATE_TEST_SUITE_P(BothCatalogs, ShortcutToolTips,
                         testing::Values("dotwright.MSG", "dotwright-en.MSG"));

}  // namespace
}  // namespace dw
