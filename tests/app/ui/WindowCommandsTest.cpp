/*
 * Checks the window's commands outside frame editing: exit, errors thrown in button handlers,
 * status messages, help, the about box and the web buttons. A test writes the catalog or settings
 * it needs, opens the window, queues the answers, triggers a control and reads what prompter
 * recorded. What is written before opening is what the window starts with, and the about test
 * writes its catalog afterwards on purpose.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <new>
#include <stdexcept>

#include "app/DataFolder.h"
#include "app/ui/Application.h"
#include "input/InputStatus.h"
#include "preview/ui/PanelPage.h"
#include "shell/ui/Picmunit5.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

using WindowCommands = WindowTest;

// Serves two tests: one opens the two pages named here, the other compares the file with this text
// to show that nothing rewrote it.
constexpr char kSettings[] =
    "[MainForm]\nTop=20\nLeft=10\n[URL]\nPanelURL=https://panels.example/\n"
    "AnimeURL=https://anime.example/\n";

// Both answers are given to the same window, so the second half also shows that a cancelled exit
// can be tried again. The settings file appears only after Ok.
TEST_F(WindowCommands, ExitAsksAndCancelKeepsTheWindowWithoutWriting) {
  WriteCatalog("[Caption]\nEndConfirm=End\n[DialogMessage]\nEndConfirm=Quit now?\n");
  TForm1& form = Open();
  prompter.endAnswers.push_back(Answer::Cancel);
  Child<QToolButton>(form, "abbEnd")->click();
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
  ASSERT_EQ(prompter.endQuestions.size(), 1U);
  EXPECT_EQ(prompter.endQuestions[0].caption, "End");
  EXPECT_EQ(prompter.endQuestions[0].text, "Quit now?");

  prompter.endAnswers.push_back(Answer::Ok);
  Child<QToolButton>(form, "abbEnd")->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(prompter.endQuestions.size(), 2U);
  EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
}

// A handler of the window that fails: the add button's own handler makes
// way for one that throws.
void ThrowFromHandler(TForm1& form) {
  // Null for both receiver and method removes every connection of this button's clicked signal, so
  // the throwing handler is the only one left to run.
  QObject::disconnect(Child<QToolButton>(form, "abbInPic"), &QToolButton::clicked, nullptr,
                      nullptr);
  // The exception's own text must not reach the user; the test for Cancel expects the catalog's
  // words instead.
  QObject::connect(Child<QToolButton>(form, "abbInPic"), &QToolButton::clicked,
                   [] { throw std::runtime_error("not shown"); });
}

TEST_F(WindowCommands, AnErrorInAHandlerAnsweredCancelKeepsTheWindowUsable) {
  // The message is made of items 10, 11 and 12, joined with a carriage return and line feed.
  WriteCatalog(
      "[Errors]\nItems=14\n10=Something failed.\n11=End the program?\n12=Cancel goes on.\n");
  TForm1& form = Open();
  ThrowFromHandler(form);
  prompter.unexpectedErrorAnswers.push_back(Answer::Cancel);
  // A simulated mouse click is delivered through the application object, which can catch what the
  // handler throws. A call to click() would let the exception out into the test body.
  QTest::mouseClick(Child<QToolButton>(form, "abbInPic"), Qt::LeftButton);
  ASSERT_EQ(prompter.unexpectedErrors.size(), 1U);
  EXPECT_EQ(prompter.unexpectedErrors[0].window, &form);
  EXPECT_EQ(prompter.unexpectedErrors[0].text,
            "Something failed.\r\nEnd the program?\r\nCancel goes on.");
  EXPECT_FALSE(Application::Instance()->EndedByError());
  EXPECT_TRUE(form.isVisible());
  // After Cancel the window closes the normal way and writes its settings, as if no error had
  // happened.
  EXPECT_TRUE(Close(Answer::Ok));
  EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
}

// A std::bad_alloc is told apart from other exceptions: it becomes a status message and nobody is
// asked whether to end the program.
TEST_F(WindowCommands, AnAllocationFailureInAHandlerIsAStatusAndTheWindowGoesOn) {
  TForm1& form = Open();
  QObject::disconnect(Child<QToolButton>(form, "abbInPic"), &QToolButton::clicked, nullptr,
                      nullptr);
  QObject::connect(Child<QToolButton>(form, "abbInPic"), &QToolButton::clicked,
                   [] { throw std::bad_alloc(); });
  QTest::mouseClick(Child<QToolButton>(form, "abbInPic"), Qt::LeftButton);
  ASSERT_EQ(prompter.statusErrors.size(), 1U);
  EXPECT_EQ(prompter.statusErrors[0].window, &form);
  EXPECT_EQ(prompter.statusErrors[0].status, kInputOutOfMemory);
  EXPECT_TRUE(prompter.unexpectedErrors.empty());
  EXPECT_FALSE(Application::Instance()->EndedByError());
  EXPECT_TRUE(Close(Answer::Ok));
  EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
}

TEST_F(WindowCommands, AnErrorInAHandlerAnsweredOkEndsWithoutWritingTheSettings) {
  // The file exists beforehand, so any write on the way out would show as changed bytes.
  WriteBytes(SettingsFile(), kSettings);
  TForm1& form = Open();
  ThrowFromHandler(form);
  prompter.unexpectedErrorAnswers.push_back(Answer::Ok);
  QTest::mouseClick(Child<QToolButton>(form, "abbInPic"), Qt::LeftButton);
  EXPECT_EQ(prompter.unexpectedErrors.size(), 1U);
  EXPECT_TRUE(Application::Instance()->EndedByError());
  // The program ends without the exit question.
  EXPECT_TRUE(form.close());
  EXPECT_TRUE(prompter.endQuestions.empty());
  EXPECT_EQ(ReadBytes(SettingsFile()), kSettings);
  // The error flag goes back to false with the window. If it stayed set, a later test in the same
  // process would start as already ended by an error.
  window.reset();
  EXPECT_FALSE(Application::Instance()->EndedByError());
}

// Code 7 has its own text. Code -3 gets the text of item 0, and so does 14, which is not below
// Items=14, with the number added as "(Error:14)".
TEST_F(WindowCommands, StatusErrorsShowTheCatalogTexts) {
  WriteCatalog("[Errors]\nItems=14\n0=negative\n7=no frame\n");
  TForm1& form = Open();
  form.ShowStatusError(7);
  form.ShowStatusError(-3);
  form.ShowStatusError(14);
  ASSERT_EQ(prompter.statusErrors.size(), 3U);
  EXPECT_EQ(prompter.statusErrors[0].text, "no frame");
  EXPECT_EQ(prompter.statusErrors[1].text, "negative");
  EXPECT_EQ(prompter.statusErrors[2].text, "negative (Error:14)");
  EXPECT_EQ(prompter.statusErrors[0].window, &form);
  EXPECT_TRUE(Close(Answer::Ok));
}

TEST_F(WindowCommands, HelpMenuOpensBelowTheHelpButton) {
  TForm1& form = Open();
  Child<QToolButton>(form, "abbHelp")->click();
  EXPECT_TRUE(Child<HelpMenu>(form, "PopupMenu1")->isVisible());
  // The button's corner is mapped to the form, since its own x is relative to its direct parent
  // and the menu is placed in the form's terms.
  const QPoint button = Child<QToolButton>(form, "abbHelp")->mapTo(&form, QPoint(0, 0));
  EXPECT_EQ(Child<HelpMenu>(form, "PopupMenu1")->pos(),
            HelpMenuPosition(form.frameGeometry(), form.height(), button.x(),
                             Child<QToolButton>(form, "abbHelp")->height()));
  Child<HelpMenu>(form, "PopupMenu1")->hide();
  EXPECT_TRUE(Close(Answer::Ok));
}

// No help page is put in the data folder here, so the command reports the path where it looked, in
// place of %f, and opens nothing.
TEST_F(WindowCommands, HelpWithoutTheHelpFileSaysSoInWords) {
  WriteCatalog("[ShellErrors]\nHelpMissing=No help at %f\n");
  TForm1& form = Open();
  Child<HelpMenu>(form, "PopupMenu1")->Help1->trigger();
  ASSERT_EQ(prompter.shellErrors.size(), 1U);
  EXPECT_EQ(prompter.shellErrors[0].text,
            "No help at " + HelpFilePath(DataFolder(Program())).string());
  EXPECT_EQ(prompter.shellErrors[0].window, &form);
  EXPECT_TRUE(prompter.helps.empty());
  EXPECT_TRUE(Close(Answer::Ok));
}

TEST_F(WindowCommands, HelpOpensTheShippedPage) {
  const std::filesystem::path data = programFolder_ / "data";
  std::filesystem::create_directories(data / "help");
  WriteBytes(data / "help" / "index.html", "<html></html>");
  WriteCatalog("[ShellErrors]\nNoBrowser=No browser for %f\n");
  TForm1& form = Open();
  Child<HelpMenu>(form, "PopupMenu1")->Help1->trigger();
  ASSERT_EQ(prompter.helps.size(), 1U);
  EXPECT_EQ(prompter.helps[0].file, data / "help" / "index.html");
  EXPECT_EQ(prompter.helps[0].window, &form);
  // The %f is still in the text, because the request only carries the wording for the case that no
  // browser starts.
  EXPECT_EQ(prompter.helps[0].texts.NoBrowser, "No browser for %f");
  EXPECT_TRUE(prompter.shellErrors.empty());
  EXPECT_TRUE(Close(Answer::Ok));
}

TEST_F(WindowCommands, AboutIsTitledFromTheCatalogReadNow) {
  TForm1& form = Open();
  // Written after the window opened, so the title can only come from a catalog read when the
  // command runs.
  WriteCatalog("[Caption]\nAboutTitle=Version\n");
  Child<HelpMenu>(form, "PopupMenu1")->About1->trigger();
  ASSERT_EQ(prompter.abouts.size(), 1U);
  EXPECT_EQ(prompter.abouts[0].title, "Version");
  EXPECT_EQ(prompter.abouts[0].window, &form);
  EXPECT_TRUE(Close(Answer::Ok));
}

TEST_F(WindowCommands, WebButtonsOpenThePagesOfTheSettingsAndSayWhenNoBrowserStarts) {
  WriteBytes(SettingsFile(), kSettings);
  WriteCatalog("[ShellErrors]\nNoBrowser=No browser for %f\n");
  TForm1& form = Open();
  // One answer for each of the four clicks, in order: both pages open the first time and both fail
  // the second time.
  prompter.webPageAnswers = {true, true, false, false};
  Child<QToolButton>(form, "abbHPAccess")->click();
  // Enabled by hand, because click() does nothing on a disabled button.
  Child<QToolButton>(form, "abbGetPImage")->setEnabled(true);
  Child<QToolButton>(form, "abbGetPImage")->click();
  // Checked halfway, while both answers so far were successes, so the two errors counted below
  // belong to the failed clicks.
  EXPECT_TRUE(prompter.shellErrors.empty());
  Child<QToolButton>(form, "abbHPAccess")->click();
  Child<QToolButton>(form, "abbGetPImage")->click();
  // A page is recorded when it is asked for, whether or not a browser started, so the failed tries
  // are listed too.
  EXPECT_EQ(prompter.webPages,
            (std::vector<std::string>{"https://anime.example/", "https://panels.example/",
                                      "https://anime.example/", "https://panels.example/"}));
  ASSERT_EQ(prompter.shellErrors.size(), 2U);
  EXPECT_EQ(prompter.shellErrors[0].text, "No browser for https://anime.example/");
  EXPECT_EQ(prompter.shellErrors[1].text, "No browser for https://panels.example/");
  EXPECT_EQ(prompter.shellErrors[1].window, &form);
  EXPECT_TRUE(Close(Answer::Ok));
}

}  // namespace
}  // namespace dw
