#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "shell/ui/Prompter.h"

namespace dw {

// The confirmation dialog: a question answered with OK or CANCEL. Closing it
// any other way answers Cancel.
class TConfirm : public QDialog {
  Q_OBJECT

 public:
  TConfirm(QWidget* parent, const ConfirmTexts& texts);

  void SetQuestion(const std::string& question);
  // The answer of the last showing; Cancel until OK is pressed.
  Answer Choice() const { return result() == QDialog::Accepted ? Answer::Ok : Answer::Cancel; }

  QLabel* Label1;
  QPushButton* OK;
  QPushButton* CANCEL;

 public slots:
  void OKClick();
  void CANCELClick();
};

// The dialog's captions from the catalog file at `catalog`, read now:
// [Caption] ConfirmCaption, ConfirmOK and ConfirmCANCEL, each "Confirm", "OK"
// and "CANCEL" when the file or the key is missing.
ConfirmTexts ReadConfirmTexts(const std::filesystem::path& catalog);

}  // namespace dw
