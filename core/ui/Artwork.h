#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace dw {

// Pictures of our own that decorate the window, drawn as the device shows
// them: dots of four levels of one colour.

// The text as dot-matrix lettering filling `size`, lit in `colour`.
QPixmap DotMatrixText(const QString& text, QSize size, const QColor& colour);

// The program's icon: a "D" of dots.
QIcon ApplicationIcon();

// A band of dots in the four levels, for the panel page's box.
QPixmap DotBand(QSize size, const QColor& colour);

}  // namespace dw
