#pragma once

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <functional>

namespace dw {

// Acts on the modal dialog that the code under test opens, as soon as the
// dialog's event loop runs. A dialog still open after five seconds is closed
// and fails the test, so that no test waits forever.
class ModalDriver {
 public:
  explicit ModalDriver(std::function<void(QWidget& modal)> act);
  ~ModalDriver();
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;

  // The class of the dialog acted on, empty while none was.
  const char* ActedOn() const { return actedOn_; }

 private:
  std::function<void(QWidget&)> act_;
  QTimer poll_;
  QTimer watchdog_;
  const char* actedOn_ = "";
};

// The modal dialog as the class the test expects, or null after failing the
// test and closing the dialog when it is another.
template <class Dialog>
Dialog* As(QWidget& modal) {
  auto* dialog = qobject_cast<Dialog*>(&modal);
  if (dialog == nullptr) {
    ADD_FAILURE() << "the modal dialog is a " << modal.metaObject()->className();
    modal.hide();
  }
  return dialog;
}

}  // namespace dw
