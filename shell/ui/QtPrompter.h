/*
 * Declares the Prompter that shows real windows. It has no data members, so one object can serve
 * the whole program and calls do not affect each other. Apart from OpenWebPage, the methods run a
 * modal event loop and return when the user has closed the window, so other events of the program
 * can be handled during a call. As with all widgets, a QApplication must exist and the calls
 * belong on its thread.
 */
#pragma once

#include "shell/ui/Prompter.h"

namespace dw {

// The prompter of the running program: Qt's message boxes and file dialogs,
// the program's own dialogs with the help viewer, and the desktop's handler
// for web addresses.
class QtPrompter final : public Prompter {
 public:
  void ShowStatusError(QWidget* window, const ErrorTextTable& errorTexts, int status) override;
  void ShowInputError(QWidget* window, const InputErrorTexts& texts,
                      const std::filesystem::path& file, int status) override;
  Answer ShowUnexpectedError(QWidget* window, const ErrorTextTable& errorTexts) override;
  void ShowShellError(QWidget* window, const std::string& text) override;
  void ShowNote(QWidget* window, const std::string& text) override;
  // Takes no owner window, unlike the other boxes, and passes null as the parent.
  void ShowStartUpError(const std::string& text) override;
  Answer ConfirmEnd(QWidget* window, const std::string& caption, const std::string& text) override;
  EndAnswer AskSaveBeforeEnd(QWidget* window, const std::string& caption,
                             const SaveBeforeEndTexts& texts) override;
  std::optional<std::filesystem::path> ChooseFileToOpen(QWidget* window,
                                                        const FileDialogRequest& request) override;
  std::optional<std::filesystem::path> ChooseFileToSave(QWidget* window,
                                                        const FileDialogRequest& request) override;
  std::optional<std::vector<std::filesystem::path>> ChoosePictures(
      QWidget* window, const PictureDialogRequest& request) override;
  int AskInsertPosition(QWidget* window, const InsertDialogTexts& messageTexts, int count) override;
  Answer Confirm(QWidget* window, const ConfirmTexts& texts, const std::string& question) override;
  // The two parts of the result are independent; check `answer` before acting on the tick.
  DotEditsAnswer ConfirmDiscardDotEdits(QWidget* window, const ConfirmTexts& captions,
                                        const DotEditsTexts& texts) override;
  FrameRangeChoice AskFrameRange(QWidget* window, const FrameRangeTexts& texts, int first,
                                 int last) override;
  // `texts` is used by reference for as long as the viewer is open, each time a link leads out of
  // the help.
  void ShowHelp(QWidget* window, const std::filesystem::path& file,
                const ShellErrorTexts& texts) override;
  // Links from the help viewer arrive here too, by way of the free function of the same name.
  bool OpenWebPage(const std::string& address) override;
  // Only the title is passed; the version shown is the default record of TAbout's constructor.
  void ShowAbout(QWidget* window, const std::string& title) override;
};

}  // namespace dw
