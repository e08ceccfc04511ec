#pragma once

#include <QMessageBox>
#include <filesystem>
#include <memory>
#include <string>

#include "shell/CatalogTexts.h"
#include "shell/ui/Prompter.h"

namespace dw {

// The program's message boxes, built but not yet shown. Texts are shown as
// plain text, each CR LF as the line break it stands for.

// Title "Error", exclamation icon, OK; the text StatusErrorText gives.
std::unique_ptr<QMessageBox> StatusErrorBox(QWidget* window, const ErrorTextTable& errorTexts,
                                            int status);

// The same box with the text InputErrorText gives.
std::unique_ptr<QMessageBox> InputErrorBox(QWidget* window, const InputErrorTexts& texts,
                                           const std::filesystem::path& file, int status);

// Title "エラー", error icon, OK and Cancel; the text UnexpectedErrorText
// gives.
std::unique_ptr<QMessageBox> UnexpectedErrorBox(QWidget* window, const ErrorTextTable& errorTexts);

// The application's name, the information icon, OK.
std::unique_ptr<QMessageBox> NoteBox(QWidget* window, const std::string& text);

// Title "Error", no icon, OK.
std::unique_ptr<QMessageBox> ShellErrorBox(QWidget* window, const std::string& text);

// Owned by the application, titled with its name, error icon, OK.
std::unique_ptr<QMessageBox> StartUpErrorBox(const std::string& text);

// The exit question: no icon, OK and Cancel.
std::unique_ptr<QMessageBox> EndConfirmBox(QWidget* window, const std::string& caption,
                                           const std::string& text);

// The exit question with unsaved frames: no icon, the buttons Save (the
// default), Discard and Cancel (the escape button) captioned from `texts`.
std::unique_ptr<QMessageBox> SaveBeforeEndBox(QWidget* window, const std::string& caption,
                                              const SaveBeforeEndTexts& texts);

// The question before the dot page's edits are removed: the confirmation
// dialog's title and OK and Cancel captions, a warning icon, and the check
// box not to ask again, unticked.
std::unique_ptr<QMessageBox> DotEditsBox(QWidget* window, const ConfirmTexts& captions,
                                         const DotEditsTexts& texts);

// Shows a box with OK and Cancel modally and tells which closed it.
Answer AskWithBox(QMessageBox& box);
// Shows a box with Save, Discard and Cancel modally and tells which closed
// it.
EndAnswer AskSaveWithBox(QMessageBox& box);

}  // namespace dw
