/*
 * Builds labels that follow a slider. Each function connects a lambda to the slider's signals and
 * then calls it once by hand, since the signals report only later changes.
 */
#include "core/ui/SliderValue.h"

#include <QLabel>
#include <QSlider>

#include "core/ui/Controls.h"

namespace dw {

QLabel* MakeSliderValue(QWidget* parent, const char* name, const QRect& geometry, QSlider& bar,
                        const QString& unit) {
  auto* label = MakeLabel(parent, name, geometry, {});
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const auto show = [label, unit](int value) { label->setText(QString::number(value) + unit); };
  // With the label as context object, Qt drops the connection when the label is destroyed.
  QObject::connect(&bar, &QSlider::valueChanged, label, show);
  show(bar.value());
  return label;
}

QLabel* MakeFramePosition(QWidget* parent, const char* name, const QRect& geometry, QSlider& bar) {
  auto* label = MakeLabel(parent, name, geometry, {});
  // Takes no argument and reads the slider afresh, so it fits both signals, whose arguments
  // differ.
  const auto show = [label, &bar] {
    label->setText(QStringLiteral("%1 / %2").arg(bar.value()).arg(bar.maximum()));
  };
  QObject::connect(&bar, &QSlider::valueChanged, label, show);
  QObject::connect(&bar, &QSlider::rangeChanged, label, show);
  show();
  return label;
}

}  // namespace dw
