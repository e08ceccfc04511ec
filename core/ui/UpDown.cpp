/*
 * Draws two stacked arrow buttons and turns mouse presses into slider steps. The press handler
 * sets pressed_ and starts the repeat, the release handler clears both, and paintEvent draws the
 * held half sunken from pressed_. Keeping the value within its range and signalling changes is
 * left to QAbstractSlider.
 */
#include "core/ui/UpDown.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace dw {
namespace {

// Held arrows repeat like a scroll bar's.
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 60;

}  // namespace

UpDown::UpDown(QWidget* parent) : QAbstractSlider(parent) {
  setFocusPolicy(Qt::NoFocus);
  setOrientation(Qt::Vertical);
  setSingleStep(1);
  setPageStep(1);
}

QSize UpDown::sizeHint() const { return {16, 22}; }

QRect UpDown::UpRect() const { return {0, 0, width(), height() / 2}; }

// Takes the odd pixel, so the halves leave no gap: a height of 23 splits into 11 and 12.
QRect UpDown::DownRect() const { return {0, height() / 2, width(), height() - height() / 2}; }

void UpDown::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const auto drawHalf = [&](const QRect& r, QStyle::PrimitiveElement arrow, bool down) {
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = r;
    if (down) button.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, this);
    QStyleOption option;
    option.initFrom(this);
    option.rect = r.adjusted(3, 2, -3, -2);
    style()->drawPrimitive(arrow, &option, &painter, this);
  };
  drawHalf(UpRect(), QStyle::PE_IndicatorArrowUp, pressed_ > 0);
  drawHalf(DownRect(), QStyle::PE_IndicatorArrowDown, pressed_ < 0);
}

void UpDown::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) return;
  // A press outside the upper half can only be in the lower one.
  pressed_ = UpRect().contains(event->position().toPoint()) ? 1 : -1;
  const SliderAction action = pressed_ > 0 ? SliderSingleStepAdd : SliderSingleStepSub;
  triggerAction(action);
  // The step above answers the click at once; further ones follow only after the delay, while the
  // button stays down.
  setRepeatAction(action, kRepeatDelayMs, kRepeatIntervalMs);
  update();
}

// Qt sends the release to the widget that took the press, so the repeat ends even when the pointer
// has left the control.
void UpDown::mouseReleaseEvent(QMouseEvent* /*event*/) {
  pressed_ = 0;
  setRepeatAction(SliderNoAction);
  update();
}

}  // namespace dw
