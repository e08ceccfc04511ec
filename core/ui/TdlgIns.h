#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/InsertPosition.h"

namespace dw {

// The insertion-position dialog: asks whether `count` new items go before
// or after the current one. Its texts are the catalog's Messages texts 0 to
// 3 (title, group caption, the two options), empty where the catalog has
// none. After opens selected.
class TdlgIns : public QDialog {
  Q_OBJECT

 public:
  TdlgIns(QWidget* parent, int count, const InsertDialogTexts& messageTexts);

  // kInsertBefore or kInsertAfter once OK was pressed; 0 when the dialog was
  // closed another way.
  int Choice() const { return choice_; }

  QLabel* Label2;
  QGroupBox* RadioGroup1;
  QRadioButton* rbPos1;
  QRadioButton* rbPos2;
  QPushButton* Button1;
  QPushButton* Button2;

 public slots:
  void btnOKClick();

 private:
  int choice_ = 0;
};

}  // namespace dw
