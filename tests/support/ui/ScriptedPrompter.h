#pragma once

#include <Qt>
#include <array>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/ui/Prompter.h"

namespace dw {

// A prompter for tests: every question is answered from its own queue, and
// every call is recorded. A question without a queued answer fails the test
// and is answered Cancel (or nothing); answers left over when the prompter is
// destroyed fail the test too.
class ScriptedPrompter final : public Prompter {
 public:
  struct StatusError {
    QWidget* window;
    int status;
    std::string text;            // what the box shows
    std::filesystem::path file;  // the input file it names, if any
    // The cursor the program had put over itself when the box showed.
    std::optional<Qt::CursorShape> cursor;
  };
  struct UnexpectedError {
    QWidget* window;
    std::string text;
  };
  struct ShellError {
    QWidget* window;
    std::string text;
  };
  struct Help {
    QWidget* window;
    std::filesystem::path file;
    ShellErrorTexts texts;
  };
  struct EndQuestion {
    QWidget* window;
    std::string caption;
    std::string text;
  };
  struct SaveBeforeEndQuestion {
    QWidget* window;
    std::string caption;
    SaveBeforeEndTexts texts;
  };
  struct FileQuestion {
    QWidget* window;
    FileDialogRequest request;
  };
  struct PictureQuestion {
    QWidget* window;
    PictureDialogRequest request;
  };
  struct InsertQuestion {
    QWidget* window;
    std::array<std::string, kMessageTextCount> messageTexts;
    int count;
  };
  struct ConfirmQuestion {
    QWidget* window;
    ConfirmTexts texts;
    std::string question;
  };
  struct DotEditsQuestion {
    QWidget* window;
    ConfirmTexts captions;
    DotEditsTexts texts;
  };
  struct FrameRangeQuestion {
    QWidget* window;
    FrameRangeTexts texts;
    int first;
    int last;
  };
  struct About {
    QWidget* window;
    std::string title;
  };

  ~ScriptedPrompter() override;

  // Answers, taken from the front.
  std::deque<Answer> unexpectedErrorAnswers;
  std::deque<Answer> endAnswers;
  std::deque<EndAnswer> saveBeforeEndAnswers;
  std::deque<std::optional<std::filesystem::path>> openFileAnswers;
  std::deque<std::optional<std::filesystem::path>> saveFileAnswers;
  std::deque<std::optional<std::vector<std::filesystem::path>>> pictureAnswers;
  std::deque<int> insertPositionAnswers;
  std::deque<Answer> confirmAnswers;
  // Whether a browser could be started for each web page.
  std::deque<bool> webPageAnswers;
  std::deque<FrameRangeChoice> frameRangeAnswers;
  std::deque<DotEditsAnswer> dotEditsAnswers;

  // What was asked or shown, in order.
  std::vector<StatusError> statusErrors;
  std::vector<UnexpectedError> unexpectedErrors;
  std::vector<ShellError> shellErrors;
  std::vector<std::string> notes;
  std::vector<std::string> startUpErrors;
  std::vector<EndQuestion> endQuestions;
  std::vector<SaveBeforeEndQuestion> saveBeforeEndQuestions;
  std::vector<FileQuestion> openFileQuestions;
  std::vector<FileQuestion> saveFileQuestions;
  std::vector<PictureQuestion> pictureQuestions;
  std::vector<InsertQuestion> insertQuestions;
  std::vector<ConfirmQuestion> confirmQuestions;
  std::vector<FrameRangeQuestion> frameRangeQuestions;
  std::vector<DotEditsQuestion> dotEditsQuestions;
  std::vector<Help> helps;
  std::vector<std::string> webPages;
  std::vector<About> abouts;

  void ShowStatusError(QWidget* window, const ErrorTextTable& errorTexts, int status) override;
  // Recorded among the status errors, with the text it shows.
  void ShowInputError(QWidget* window, const InputErrorTexts& texts,
                      const std::filesystem::path& file, int status) override;
  Answer ShowUnexpectedError(QWidget* window, const ErrorTextTable& errorTexts) override;
  void ShowShellError(QWidget* window, const std::string& text) override;
  void ShowNote(QWidget* window, const std::string& text) override;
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
  FrameRangeChoice AskFrameRange(QWidget* window, const FrameRangeTexts& texts, int first,
                                 int last) override;
  DotEditsAnswer ConfirmDiscardDotEdits(QWidget* window, const ConfirmTexts& captions,
                                        const DotEditsTexts& texts) override;
  void ShowHelp(QWidget* window, const std::filesystem::path& file,
                const ShellErrorTexts& texts) override;
  bool OpenWebPage(const std::string& address) override;
  void ShowAbout(QWidget* window, const std::string& title) override;
};

}  // namespace dw
