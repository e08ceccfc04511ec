#include "core/ui/LeadView.h"

#include <QPainter>

#include "core/ui/RasterImage.h"

namespace dw {

LeadView::LeadView(QWidget* parent)
    : QWidget(parent), backColor_(palette().color(QPalette::Button)) {
  // Imaging controls stay out of the keyboard's tab order.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void LeadView::Refresh() {
  shown_ = ToQImage(lead_.Bitmap());
  update();
}

void LeadView::SetBackColor(const QColor& colour) {
  backColor_ = colour;
  update();
}

void LeadView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), backColor_);
  if (!shown_.isNull()) painter.drawImage(rect(), shown_);
}

}  // namespace dw
