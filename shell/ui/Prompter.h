#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "edit/FrameRange.h"
#include "shell/CatalogTexts.h"

class QWidget;

namespace dw {

// How the user closed a question with OK and Cancel. Dismissing it any other
// way (Escape, the close box) is Cancel.
enum class Answer { Ok, Cancel };

// How the user closed the exit question with unsaved frames. Dismissing it
// any other way (Escape, the close box) is Cancel.
enum class EndAnswer { Save, Discard, Cancel };

// A standard file dialog. `Filter` is a list of entries, each a label and its
// patterns joined by '|', entries joined by '|', the patterns of one entry by
// ';' ("Animations(*.qma)|*.qma|All(*.*)|*.*"). `DefaultExtension` (no dot)
// is added to a name typed without one.
struct FileDialogRequest {
  std::string Filter;
  std::string DefaultExtension;
  std::filesystem::path Folder;
};

// The picture dialog: it starts in `Folder`, is titled `Title`, captions its
// preview check box `CheckCaption` and offers `Filter` (as in
// FileDialogRequest).
struct PictureDialogRequest {
  std::filesystem::path Folder;
  std::string Title;
  std::string CheckCaption;
  std::string Filter;
};

// The captions of the confirmation dialog, read from the catalog when the
// main window is created.
struct ConfirmTexts {
  std::string Caption = "Confirm";
  std::string Ok = "OK";
  std::string Cancel = "CANCEL";
};

// Every modal interaction of the program. Texts are UTF-8. `window` is the
// window that owns the box or dialog, or null for one owned by the
// application. The program installs the Qt implementation; tests install a
// scripted one.
class Prompter {
 public:
  virtual ~Prompter() = default;

  // The status-error box: the catalog's error text of `status` (see
  // StatusErrorText), titled "Error", with the exclamation icon and OK.
  virtual void ShowStatusError(QWidget* window, const ErrorTextTable& errorTexts, int status) = 0;
  // The same box for an input file that was not added, its text naming the
  // file, when there is one, and the cause (InputErrorText of an
  // InputStatus).
  virtual void ShowInputError(QWidget* window, const InputErrorTexts& texts,
                              const std::filesystem::path& file, int status) = 0;

  // The unexpected-error box: error texts 10 to 12 on three lines, with the
  // error icon, OK and Cancel. OK means the program ends.
  virtual Answer ShowUnexpectedError(QWidget* window, const ErrorTextTable& errorTexts) = 0;

  // The box of a help or web page that could not be shown: `text`, titled
  // "Error", no icon, OK.
  virtual void ShowShellError(QWidget* window, const std::string& text) = 0;

  // A note on what the user just did: `text` under the application's name,
  // the information icon, OK.
  virtual void ShowNote(QWidget* window, const std::string& text) = 0;

  // The box of an error that kept the window from opening: `text` under the
  // application's name, with the error icon and OK.
  virtual void ShowStartUpError(const std::string& text) = 0;

  // The exit question: `text` under the title `caption`, no icon, OK and
  // Cancel.
  virtual Answer ConfirmEnd(QWidget* window, const std::string& caption,
                            const std::string& text) = 0;
  // The exit question when there are unsaved frames: `texts.Text` under the
  // title `caption`, no icon, buttons to save (the default, which Return
  // takes), not to save and to cancel.
  virtual EndAnswer AskSaveBeforeEnd(QWidget* window, const std::string& caption,
                                     const SaveBeforeEndTexts& texts) = 0;

  // The standard dialogs for opening and saving a file; nothing when the user
  // cancels. Saving asks before an existing file is replaced.
  virtual std::optional<std::filesystem::path> ChooseFileToOpen(
      QWidget* window, const FileDialogRequest& request) = 0;
  virtual std::optional<std::filesystem::path> ChooseFileToSave(
      QWidget* window, const FileDialogRequest& request) = 0;

  // The picture dialog SPictureDialog, with a preview of the selected file;
  // one or more existing files, or nothing when the user cancels.
  virtual std::optional<std::vector<std::filesystem::path>> ChoosePictures(
      QWidget* window, const PictureDialogRequest& request) = 0;

  // The insertion-position dialog TdlgIns for `count` new items, with the
  // catalog's Messages texts: 1 before the current item, 2 after it, 0 when
  // it was closed without OK.
  virtual int AskInsertPosition(QWidget* window, const InsertDialogTexts& messageTexts,
                                int count) = 0;

  // The confirmation dialog TConfirm asking `question`.
  virtual Answer Confirm(QWidget* window, const ConfirmTexts& texts,
                         const std::string& question) = 0;

  // The question before an effect applied to all frames removes the dot
  // page's edits: `texts.Question` under the confirmation dialog's title,
  // its OK and Cancel, and the check box `texts.DontAskAgain`, ticked when
  // the user wants no such question again.
  struct DotEditsAnswer {
    Answer answer = Answer::Cancel;
    bool dontAskAgain = false;
  };
  virtual DotEditsAnswer ConfirmDiscardDotEdits(QWidget* window, const ConfirmTexts& captions,
                                                const DotEditsTexts& texts) = 0;

  // The frame-range dialog TFormF of text insertion, proposing frames
  // `first` to `last` (the number of frames).
  virtual FrameRangeChoice AskFrameRange(QWidget* window, const FrameRangeTexts& texts, int first,
                                         int last) = 0;

  // The help viewer showing `file`, a page of the shipped help; links
  // between its pages are followed inside it, and others go to the user's
  // browser, a box with `texts.NoBrowser` saying when none can be started.
  virtual void ShowHelp(QWidget* window, const std::filesystem::path& file,
                        const ShellErrorTexts& texts) = 0;
  // Hands a web address to the user's browser; false when none could be
  // started.
  virtual bool OpenWebPage(const std::string& address) = 0;

  // The about window TAbout, titled `title`.
  virtual void ShowAbout(QWidget* window, const std::string& title) = 0;
};

}  // namespace dw
