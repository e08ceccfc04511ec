/*
 * Lays out a fixed-size dialog with two radio buttons and records the selected one when OK is
 * pressed. Only btnOKClick writes choice_, and it does so before accept(), so the answer is in
 * place by the time the dialog closes.
 */
#include "core/ui/TdlgIns.h"

#include <QVBoxLayout>

#include "core/ui/Controls.h"

namespace dw {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// CustomizeWindowHint turns off the default title bar items and only the title is added back, so
// no close button is asked for. Escape still rejects a QDialog, which leaves choice_ at 0.
TdlgIns::TdlgIns(QWidget* parent, int count, const InsertDialogTexts& messageTexts)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("dlgIns"));
  setWindowTitle(Text(messageTexts[0]));
  setFixedSize(250, 150);

  Label2 = Place(new QLabel(this), "Label2", {12, 8, 226, 18});
  Label2->setText(QString::number(count) + QStringLiteral("Frames"));

  RadioGroup1 = Place(new QGroupBox(Text(messageTexts[1]), this), "RadioGroup1", {12, 28, 226, 76});
  auto* options = new QVBoxLayout(RadioGroup1);
  // Both buttons have RadioGroup1 as parent, which makes Qt treat them as exclusive: checking one
  // clears the other.
  rbPos1 = new QRadioButton(Text(messageTexts[2]), RadioGroup1);
  rbPos1->setObjectName(QStringLiteral("rbPos1"));
  rbPos2 = new QRadioButton(Text(messageTexts[3]), RadioGroup1);
  rbPos2->setObjectName(QStringLiteral("rbPos2"));
  options->addWidget(rbPos1);
  options->addWidget(rbPos2);
  rbPos2->setChecked(true);

  Button1 = Place(new QPushButton(QStringLiteral("OK"), this), "Button1", {84, 114, 82, 26});
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TdlgIns::btnOKClick);
  // The dialog is answered, never cancelled, by its buttons.
  Button2 = Place(new QPushButton(QStringLiteral("Cancel"), this), "Button2", {170, 114, 68, 26});
  Button2->hide();
}

void TdlgIns::btnOKClick() {
  // One of the two is always checked, so testing rbPos1 settles the choice.
  choice_ = rbPos1->isChecked() ? kInsertBefore : kInsertAfter;
  accept();
}

}  // namespace dw
