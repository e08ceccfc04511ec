#pragma once

#include <QString>

class QLabel;
class QRect;
class QSlider;
class QWidget;

namespace dw {

// A right-aligned label that shows the track bar's position followed by
// `unit`, and keeps showing it as the position changes.
QLabel* MakeSliderValue(QWidget* parent, const char* name, const QRect& geometry, QSlider& bar,
                        const QString& unit = {});

// A label that shows "position / maximum" of a frame track bar, and keeps
// showing it as either changes.
QLabel* MakeFramePosition(QWidget* parent, const char* name, const QRect& geometry, QSlider& bar);

}  // namespace dw
