#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "edit/FrameRange.h"

namespace dw {

// The frame-range dialog of text insertion: all frames, the entered range,
// or cancel. It proposes `first` to `last` (the number of frames), against
// which the entered end is checked.
class TFormF : public QDialog {
  Q_OBJECT

 public:
  TFormF(QWidget* parent, const FrameRangeTexts& texts, int first, int last);

  // What the last showing ended with, and the range it accepted.
  FrameRangeChoice Choice() const { return choice_; }

  QLabel* lblStFrame;
  QLineEdit* EditStartF;
  QLabel* lblEdFrame;
  QLineEdit* EditEndF;
  QToolButton* abbInsFontALL;
  QToolButton* abbInsFontS;
  QToolButton* abbInsFontC;

 public slots:
  void abbInsFontALLClick();
  void abbInsFontSClick();
  void abbInsFontCClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int first_;
  int last_;
  FrameRangeChoice choice_;
};

}  // namespace dw
