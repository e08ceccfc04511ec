#include "core/ui/NumberField.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "core/ui/UpDown.h"

namespace dw {

NumberField::NumberField(const NumberFieldOptions& options, QAbstractSlider* tied, QWidget* parent)
    : QLineEdit(parent), options_(options), tied_(tied) {
  setMaxLength(options.maxLength);
  // Composed input would bypass the key filter.
  if (options.digitKeysOnly) setAttribute(Qt::WA_InputMethodEnabled, false);
  connect(this, &QLineEdit::textChanged, this, &NumberField::ApplyChangeRule);
  if (qobject_cast<UpDown*>(tied) != nullptr) {
    buddy_ = true;
    connect(tied, &QAbstractSlider::valueChanged, this, &NumberField::ShowNumber);
    ShowNumber(tied->value());
  }
}

void NumberField::ShowNumber(int value) {
  const QString shown = QString::number(value);
  if (text() != shown) setText(shown);
}

void NumberField::ApplyChangeRule(const QString& text) {
  const std::optional<int> value =
      AcceptedNumber(text.toStdString(), tied_->minimum(), tied_->maximum());
  if (!value) return;
  if (buddy_) tied_->setValue(*value);
  emit accepted(*value);
}

void NumberField::keyPressEvent(QKeyEvent* event) {
  // Only keys that type a character are filtered; Delete and the cursor
  // keys edit as usual, and selecting all and copying leave the text alone
  // (their keys carry a control character as their text).
  const QString typed = event->text();
  const bool keepsText =
      event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy);
  if (options_.digitKeysOnly && !typed.isEmpty() && event->key() != Qt::Key_Delete && !keepsText &&
      !KeyPasses(typed.toUcs4().value(0))) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void NumberField::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  if (!options_.digitKeysOnly) return;
  if (const auto shown = KeyReleaseText(text().toStdString(), tied_->maximum())) {
    setText(QString::fromStdString(*shown));
  }
}

void NumberField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A popup menu or another window taking the focus does not leave the field.
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) {
    return;
  }
  if (const auto shown =
          LeaveText(text().toStdString(), tied_->minimum(), tied_->maximum(), tied_->value())) {
    setText(QString::fromStdString(*shown));
  }
  emit exited();
}

}  // namespace dw
