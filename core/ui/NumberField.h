#pragma once

#include <QAbstractSlider>
#include <QLineEdit>

#include "core/NumberField.h"

namespace dw {

// A number entry field tied to the control that holds its value: a track bar
// or an UpDown beside it. The tied control holds the position and the range;
// the field applies the rules every number field shares and reports what the
// page acts on:
// - key press: for digit-only fields, a typed character other than a digit
//   or backspace is dropped; selecting all and copying still work;
// - key release: for digit-only fields, the text is clamped to the tied
//   maximum (0 becomes 1) and rewritten only when it differs;
// - change: a text of digits within the tied range emits accepted();
// - leaving: an unusable text is replaced by the tied position, then
//   exited() is emitted.
// An UpDown is the field's buddy: its steps are written into the field, and
// an accepted number becomes its position before accepted() is emitted.
class NumberField : public QLineEdit {
  Q_OBJECT

 public:
  NumberField(const NumberFieldOptions& options, QAbstractSlider* tied, QWidget* parent = nullptr);

  QAbstractSlider* Tied() const { return tied_; }

 signals:
  void accepted(int value);
  void exited();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void ApplyChangeRule(const QString& text);
  void ShowNumber(int value);

  NumberFieldOptions options_;
  QAbstractSlider* tied_;
  bool buddy_ = false;
};

}  // namespace dw
