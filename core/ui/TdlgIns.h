#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <string>

#include "shell/CatalogTexts.h"

namespace dw {

// Before or after the current frame (or input source) new items go.
inline constexpr int kInsertBefore = 1;
inline constexpr int kInsertAfter = 2;

// The insertion-position dialog: asks whether `count` new items go before
// or after the current one. Its texts are the catalog's Messages texts 0 to
// 3 (title, group caption, the two options), empty where the catalog has
// none. After opens selected.
class TdlgIns : public QDialog {
  Q_OBJECT

 public:
  TdlgIns(QWidget* parent, int count,
          const std::array<std::string, kMessageTextCount>& messageTexts);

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
