/*
 * Pushes a cursor onto Qt's stack of override cursors on construction and pops it on destruction,
 * so nested objects unwind in turn.
 */
#include "core/ui/OverrideCursor.h"

#include <QApplication>
#include <QCursor>

namespace dw {

OverrideCursor::OverrideCursor(Qt::CursorShape shape) {
  QApplication::setOverrideCursor(QCursor(shape));
}

OverrideCursor::~OverrideCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace dw
