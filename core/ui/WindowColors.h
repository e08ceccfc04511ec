#pragma once

#include <QColor>

namespace dw {

// The colours the main window gives its areas at start-up.
inline const QColor kInputViewColor(77, 76, 75);
inline const QColor kPreviewAreaColor(152, 174, 208);
inline const QColor kTitleBarColor(92, 121, 165);
inline const QColor kTitleTextColor(Qt::white);
inline const QColor kPanelPageColor(64, 64, 64);
inline const QColor kPanelPageTextColor(Qt::yellow);

}  // namespace dw
