/*
 * Stands in for the user: each call is recorded with its arguments, and each question then takes
 * its answer from the front of its own queue through Next. The error texts are built by the shared
 * text functions at the moment of the call, so tests can compare what would be shown. Both a
 * question without an answer and an answer without a question end up as test failures, the latter
 * when the destructor looks through the queues.
 */
#include "tests/support/ui/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <utility>

#include "shell/ErrorText.h"

namespace dw {
namespace {

// Qt returns null when no override cursor is set, which is kept apart here from an override that
// happens to be the arrow.
std::optional<Qt::CursorShape> OverrideCursorShape() {
  const QCursor* cursor = QApplication::overrideCursor();
  if (cursor == nullptr) return std::nullopt;
  return cursor->shape();
}

// Takes the front answer, or reports a failure and returns the fallback. ADD_FAILURE does not stop
// the test, so the code under test goes on with `unanswered`. With Ok and Cancel queued, the first
// call returns Ok and leaves Cancel for the next.
template <class T>
T Next(std::deque<T>& answers, const char* question, T unanswered) {
  if (answers.empty()) {
    ADD_FAILURE() << "ScriptedPrompter: " << question << " asked with no answer queued";
    return unanswered;
  }
  // Swapped out rather than moved out: GCC warns falsely about moving an
  // optional vector out of the queue.
  std::swap(unanswered, answers.front());
  // The front now holds the fallback that was swapped in, so popping it loses no answer.
  answers.pop_front();
  return unanswered;
}

// Reports leftovers with EXPECT_TRUE because ASSERT_TRUE returns from the function, and the queues
// after this one must still be checked.
template <class T>
void ExpectUsed(const std::deque<T>& answers, const char* question) {
  EXPECT_TRUE(answers.empty()) << "ScriptedPrompter: " << answers.size() << " answer(s) to "
                               << question << " never asked for";
}

}  // namespace

// Each answer queue has its line here; a new queue needs one too, or its unused answers would go
// unnoticed. The prompter has to be destroyed while its test still runs, as a fixture member is,
// for the failures to count against that test.
ScriptedPrompter::~ScriptedPrompter() {
  ExpectUsed(unexpectedErrorAnswers, "ShowUnexpectedError");
  ExpectUsed(endAnswers, "ConfirmEnd");
  ExpectUsed(dotEditsAnswers, "ConfirmDiscardDotEdits");
  ExpectUsed(saveBeforeEndAnswers, "AskSaveBeforeEnd");
  ExpectUsed(openFileAnswers, "ChooseFileToOpen");
  ExpectUsed(saveFileAnswers, "ChooseFileToSave");
  ExpectUsed(pictureAnswers, "ChoosePictures");
  ExpectUsed(insertPositionAnswers, "AskInsertPosition");
  ExpectUsed(confirmAnswers, "Confirm");
  ExpectUsed(webPageAnswers, "OpenWebPage");
  ExpectUsed(frameRangeAnswers, "AskFrameRange");
}

// The cursor is read during the call, since the program may change it as soon as this returns. The
// file stays empty, which tells this record from one made by ShowInputError.
void ScriptedPrompter::ShowStatusError(QWidget* window, const ErrorTextTable& errorTexts,
                                       int status) {
  statusErrors.push_back(
      {window, status, StatusErrorText(errorTexts, status), {}, OverrideCursorShape()});
}

void ScriptedPrompter::ShowInputError(QWidget* window, const InputErrorTexts& texts,
                                      const std::filesystem::path& file, int status) {
  statusErrors.push_back(
      {window, status, InputErrorText(texts, file, status), file, OverrideCursorShape()});
}

Answer ScriptedPrompter::ShowUnexpectedError(QWidget* window, const ErrorTextTable& errorTexts) {
  // Recorded before the answer is taken, so the question is on record even when the queue is
  // empty.
  unexpectedErrors.push_back({window, UnexpectedErrorText(errorTexts)});
  return Next(unexpectedErrorAnswers, "ShowUnexpectedError", Answer::Cancel);
}

void ScriptedPrompter::ShowShellError(QWidget* window, const std::string& text) {
  shellErrors.push_back({window, text});
}

// The window is not kept; only the text can be checked.
void ScriptedPrompter::ShowNote(QWidget*, const std::string& text) { notes.push_back(text); }

void ScriptedPrompter::ShowStartUpError(const std::string& text) { startUpErrors.push_back(text); }

Answer ScriptedPrompter::ConfirmEnd(QWidget* window, const std::string& caption,
                                    const std::string& text) {
  endQuestions.push_back({window, caption, text});
  return Next(endAnswers, "ConfirmEnd", Answer::Cancel);
}

EndAnswer ScriptedPrompter::AskSaveBeforeEnd(QWidget* window, const std::string& caption,
                                             const SaveBeforeEndTexts& texts) {
  saveBeforeEndQuestions.push_back({window, caption, texts});
  return Next(saveBeforeEndAnswers, "AskSaveBeforeEnd", EndAnswer::Cancel);
}

std::optional<std::filesystem::path> ScriptedPrompter::ChooseFileToOpen(
    QWidget* window, const FileDialogRequest& request) {
  openFileQuestions.push_back({window, request});
  // A queued empty optional also returns no file but counts as an answer, so a test can script a
  // dismissed dialog without failing.
  return Next(openFileAnswers, "ChooseFileToOpen", std::optional<std::filesystem::path>());
}

std::optional<std::filesystem::path> ScriptedPrompter::ChooseFileToSave(
    QWidget* window, const FileDialogRequest& request) {
  saveFileQuestions.push_back({window, request});
  return Next(saveFileAnswers, "ChooseFileToSave", std::optional<std::filesystem::path>());
}

// An empty optional and an optional holding an empty list are different answers here; the fallback
// is the former.
std::optional<std::vector<std::filesystem::path>> ScriptedPrompter::ChoosePictures(
    QWidget* window, const PictureDialogRequest& request) {
  pictureQuestions.push_back({window, request});
  return Next(pictureAnswers, "ChoosePictures",
              std::optional<std::vector<std::filesystem::path>>());
}

int ScriptedPrompter::AskInsertPosition(QWidget* window, const InsertDialogTexts& messageTexts,
                                        int count) {
  insertQuestions.push_back({window, messageTexts, count});
  return Next(insertPositionAnswers, "AskInsertPosition", 0);
}

Answer ScriptedPrompter::Confirm(QWidget* window, const ConfirmTexts& texts,
                                 const std::string& question) {
  confirmQuestions.push_back({window, texts, question});
  return Next(confirmAnswers, "Confirm", Answer::Cancel);
}

// The fallback is a value-initialised DotEditsAnswer, unlike the plain questions, which fall back
// to Cancel.
Prompter::DotEditsAnswer ScriptedPrompter::ConfirmDiscardDotEdits(QWidget* window,
                                                                  const ConfirmTexts& captions,
                                                                  const DotEditsTexts& texts) {
  dotEditsQuestions.push_back({window, captions, texts});
  return Next(dotEditsAnswers, "ConfirmDiscardDotEdits", DotEditsAnswer{});
}

FrameRangeChoice ScriptedPrompter::AskFrameRange(QWidget* window, const FrameRangeTexts& texts,
                                                 int first, int last) {
  frameRangeQuestions.push_back({window, texts, first, last});
  return Next(frameRangeAnswers, "AskFrameRange", FrameRangeChoice{});
}

void ScriptedPrompter::ShowHelp(QWidget* window, const std::filesystem::path& file,
                                const ShellErrorTexts& texts) {
  helps.push_back({window, file, texts});
}

// The queued value is the result reported to the program; no browser is started.
bool ScriptedPrompter::OpenWebPage(const std::string& address) {
  webPages.push_back(address);
  return Next(webPageAnswers, "OpenWebPage", false);
}

void ScriptedPrompter::ShowAbout(QWidget* window, const std::string& title) {
  abouts.push_back({window, title});
}

}  // namespace dw
