/*
 * Builds the confirmation dialog at fixed coordinates and reads its captions from a catalog file.
 * The question is not part of construction: SetQuestion has to be called before the dialog is run.
 * The buttons end it with accept or reject, and Choice derives the answer from the result code
 * these leave.
 */
#include "shell/ui/Picmunit6.h"

#include "shell/Getmes.h"

namespace dw {

TConfirm::TConfirm(QWidget* parent, const ConfirmTexts& texts)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("TConfirm"));
  setWindowTitle(QString::fromStdString(texts.Caption));
  // The children are placed by hand for this size: the buttons span 67 to 156 and 179 to 268,
  // leaving 67 pixels on the left and 68 on the right.
  setFixedSize(336, 102);
  // Its designed place on the screen, whatever window asks.
  move(195, 478);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(12, 13, 311, 28);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  Label1->setTextFormat(Qt::PlainText);

  OK = new QPushButton(QString::fromStdString(texts.Ok), this);
  OK->setObjectName(QStringLiteral("OK"));
  OK->setGeometry(67, 59, 89, 25);
  OK->setDefault(true);
  connect(OK, &QPushButton::clicked, this, &TConfirm::OKClick);

  CANCEL = new QPushButton(QString::fromStdString(texts.Cancel), this);
  CANCEL->setObjectName(QStringLiteral("CANCEL"));
  CANCEL->setGeometry(179, 59, 89, 25);
  connect(CANCEL, &QPushButton::clicked, this, &TConfirm::CANCELClick);
}

void TConfirm::SetQuestion(const std::string& question) {
  Label1->setText(QString::fromStdString(question));
}

void TConfirm::OKClick() { accept(); }

// QDialog also calls reject for Escape, so that key and this button give the same answer.
void TConfirm::CANCELClick() { reject(); }

ConfirmTexts ReadConfirmTexts(const std::filesystem::path& catalog) {
  // The fallbacks come from the member initialisers of ConfirmTexts, so they are written in one
  // place.
  const ConfirmTexts defaults;
  return ConfirmTexts{
      .Caption = ReadCatalogText(catalog, "Caption", "ConfirmCaption", defaults.Caption),
      .Ok = ReadCatalogText(catalog, "Caption", "ConfirmOK", defaults.Ok),
      .Cancel = ReadCatalogText(catalog, "Caption", "ConfirmCANCEL", defaults.Cancel),
  };
}

}  // namespace dw
