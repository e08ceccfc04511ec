/*
 * One timer polls until a modal widget is active, then stops and hands it to the action once; a
 * single-shot second timer hides whatever is still modal after five seconds.
 */
#include "tests/support/ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <utility>

namespace dw {

ModalDriver::ModalDriver(std::function<void(QWidget& modal)> act) : act_(std::move(act)) {
  poll_.setInterval(5);
  QObject::connect(&poll_, &QTimer::timeout, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    // Stopped first, because act_ may run an event loop in which the poll would fire again.
    poll_.stop();
    actedOn_ = modal->metaObject()->className();
    act_(*modal);
  });
  watchdog_.setSingleShot(true);
  watchdog_.setInterval(5000);
  QObject::connect(&watchdog_, &QTimer::timeout, [] {
    while (QWidget* modal = QApplication::activeModalWidget()) {
      ADD_FAILURE() << "a modal " << modal->metaObject()->className() << " was left open";
      modal->hide();
    }
  });
  poll_.start();
  watchdog_.start();
}

ModalDriver::~ModalDriver() {
  poll_.stop();
  watchdog_.stop();
}

}  // namespace dw
