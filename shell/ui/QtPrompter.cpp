/*
 * Carries out each Prompter request with Qt. Most methods build a box or dialog for the call, run
 * it modally and return its answer once it has closed, so the caller waits and nothing is kept
 * between calls. OpenWebPage differs: it passes the address to the desktop. ShowHelp joins the
 * two, sending the viewer's outside links through the free OpenWebPage while the viewer is still
 * open.
 */
#include "shell/ui/QtPrompter.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QUrl>

#include "core/ui/TdlgIns.h"
#include "edit/ui/Picmunit4.h"
#include "shell/ui/FileDialogs.h"
#include "shell/ui/HelpViewer.h"
#include "shell/ui/MessageBoxes.h"
#include "shell/ui/Picmunit5.h"
#include "shell/ui/Picmunit6.h"
#include "shell/ui/Sextdlgs.h"

namespace dw {

// The box is a temporary that lives to the end of the full expression, so it outlasts exec and is
// deleted right after. The other one-line methods rely on the same rule.
void QtPrompter::ShowStatusError(QWidget* window, const ErrorTextTable& errorTexts, int status) {
  StatusErrorBox(window, errorTexts, status)->exec();
}

void QtPrompter::ShowInputError(QWidget* window, const InputErrorTexts& texts,
                                const std::filesystem::path& file, int status) {
  InputErrorBox(window, texts, file, status)->exec();
}

Answer QtPrompter::ShowUnexpectedError(QWidget* window, const ErrorTextTable& errorTexts) {
  return AskWithBox(*UnexpectedErrorBox(window, errorTexts));
}

void QtPrompter::ShowShellError(QWidget* window, const std::string& text) {
  ShellErrorBox(window, text)->exec();
}

void QtPrompter::ShowNote(QWidget* window, const std::string& text) {
  NoteBox(window, text)->exec();
}

void QtPrompter::ShowStartUpError(const std::string& text) { StartUpErrorBox(text)->exec(); }

Answer QtPrompter::ConfirmEnd(QWidget* window, const std::string& caption,
                              const std::string& text) {
  return AskWithBox(*EndConfirmBox(window, caption, text));
}

EndAnswer QtPrompter::AskSaveBeforeEnd(QWidget* window, const std::string& caption,
                                       const SaveBeforeEndTexts& texts) {
  return AskSaveWithBox(*SaveBeforeEndBox(window, caption, texts));
}

std::optional<std::filesystem::path> QtPrompter::ChooseFileToOpen(
    QWidget* window, const FileDialogRequest& request) {
  // Opening and saving share FileDialog and RunFileDialog; only the accept mode differs.
  return RunFileDialog(*FileDialog(window, request, QFileDialog::AcceptOpen));
}

std::optional<std::filesystem::path> QtPrompter::ChooseFileToSave(
    QWidget* window, const FileDialogRequest& request) {
  return RunFileDialog(*FileDialog(window, request, QFileDialog::AcceptSave));
}

std::optional<std::vector<std::filesystem::path>> QtPrompter::ChoosePictures(
    QWidget* window, const PictureDialogRequest& request) {
  return RunPictureDialog(*PictureDialog(window, request));
}

int QtPrompter::AskInsertPosition(QWidget* window, const InsertDialogTexts& messageTexts,
                                  int count) {
  TdlgIns dialog(window, count, messageTexts);
  dialog.exec();
  // The answer is taken from the dialog object, not from what exec returns, so it is read before
  // `dialog` goes out of scope.
  return dialog.Choice();
}

Answer QtPrompter::Confirm(QWidget* window, const ConfirmTexts& texts,
                           const std::string& question) {
  TConfirm dialog(window, texts);
  // The constructor leaves the label empty, so the question has to be set before exec.
  dialog.SetQuestion(question);
  dialog.exec();
  return dialog.Choice();
}

Prompter::DotEditsAnswer QtPrompter::ConfirmDiscardDotEdits(QWidget* window,
                                                            const ConfirmTexts& captions,
                                                            const DotEditsTexts& texts) {
  // Held in a variable because the check box belongs to the message box and is read after it has
  // closed.
  const std::unique_ptr<QMessageBox> box = DotEditsBox(window, captions, texts);
  const Answer answer = AskWithBox(*box);
  // The tick is reported with either answer, so a caller can receive Cancel together with
  // dontAskAgain true.
  return {answer, box->checkBox()->isChecked()};
}

FrameRangeChoice QtPrompter::AskFrameRange(QWidget* window, const FrameRangeTexts& texts, int first,
                                           int last) {
  TFormF dialog(window, texts, first, last);
  dialog.exec();
  return dialog.Choice();
}

void QtPrompter::ShowHelp(QWidget* window, const std::filesystem::path& file,
                          const ShellErrorTexts& texts) {
  HelpViewer viewer(window, file);
  // The lambda holds references to `viewer` and `texts`. Both stay valid because exec blocks until
  // the viewer closes, and the connection ends with the viewer.
  QObject::connect(&viewer, &HelpViewer::webLinkActivated, &viewer,
                   [this, &viewer, &texts](const QUrl& address) {
                     // The dw:: prefix is needed: inside the class, the plain name finds the
                     // member OpenWebPage. The free function calls that member and, on false,
                     // shows an error box owned by the viewer rather than by the window behind it.
                     dw::OpenWebPage(*this, &viewer, texts, address.toString().toStdString());
                   });
  viewer.exec();
}

bool QtPrompter::OpenWebPage(const std::string& address) {
  // fromUserInput also accepts an address typed without a scheme and completes it, as a bare host
  // name to http. False from openUrl is what makes the free OpenWebPage show its box.
  return QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(address)));
}

void QtPrompter::ShowAbout(QWidget* window, const std::string& title) {
  TAbout(window, title).exec();
}

}  // namespace dw
