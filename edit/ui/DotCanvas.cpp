/*
 * Draws an enlarged frame and reports mouse events as dot positions. SetScene stores the scene and
 * sizes the widget and its kept picture; Show then paints dots into that picture and asks for a
 * repaint, which paintEvent serves by copying the picture and adding the selection outline. Dots
 * are thus computed in Show, not while painting, and a new scene needs a Show before it appears.
 */
#include "edit/ui/DotCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <span>

#include "edit/DotLevels.h"

namespace dw {

DotCanvas::DotCanvas(QWidget* parent) : QWidget(parent) {
  // Qt then clears no background, so paintEvent has to cover the widget; the picture is kept at
  // the widget's size for that.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
  setCursor(Qt::CrossCursor);
}

void DotCanvas::SetScene(const DotScene& scene) {
  const bool resized = scene.zoom != scene_.zoom || scene.frame == nullptr ||
                       scene_.frame == nullptr || scene.frame->Width() != scene_.frame->Width() ||
                       scene.frame->Height() != scene_.frame->Height();
  scene_ = scene;
  if (!resized) return;
  const bool empty = scene_.frame == nullptr || scene_.frame->Empty();
  const QSize size =
      empty ? QSize(0, 0)
            : QSize(scene_.frame->Width() * scene_.zoom, scene_.frame->Height() * scene_.zoom);
  picture_ = QImage(size, QImage::Format_RGB32);
  picture_.fill(Qt::black);
  setFixedSize(size);
}

void DotCanvas::Show(std::optional<PixelRect> dots) {
  if (scene_.frame == nullptr || picture_.isNull()) {
    update();
    return;
  }
  const PixelRect whole{0, 0, scene_.frame->Width(), scene_.frame->Height()};
  const PixelRect region = ClipToFrame(*scene_.frame, dots.value_or(whole));
  if (Empty(region)) return;
  // An RGB32 pixel is one 32-bit word, so the row length is passed on in words, not bytes.
  auto* bits = reinterpret_cast<std::uint32_t*>(picture_.bits());
  const int stride = static_cast<int>(picture_.bytesPerLine() / 4);
  PaintDots(scene_, region, std::span(bits, static_cast<std::size_t>(stride) * picture_.height()),
            stride);
  update(PixelsOf(region));
}

void DotCanvas::SetSelection(const PixelRect& selection) {
  if (selection == selection_) return;
  // The outline is drawn over the cells' borders: a pixel beyond each side.
  update(PixelsOf(selection_).adjusted(-1, -1, 1, 1));
  selection_ = selection;
  update(PixelsOf(selection_).adjusted(-1, -1, 1, 1));
}

QRect DotCanvas::PixelsOf(const PixelRect& dots) const {
  const int zoom = scene_.zoom;
  return {dots.left * zoom, dots.top * zoom, dots.width * zoom, dots.height * zoom};
}

void DotCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  painter.drawImage(area.topLeft(), picture_, area);
  if (Empty(selection_)) return;
  QPen pen(Qt::white, 1, Qt::DashLine);
  painter.setPen(pen);
  // A one-pixel pen draws a rectangle one pixel larger than its size: 30 wide from 20 would reach
  // pixel 50, so it is narrowed to end at 49, inside the last cell.
  painter.drawRect(PixelsOf(selection_).adjusted(0, 0, -1, -1));
  // The second pass, black with shifted dashes, gives the outline both colours, so it shows on
  // light and dark dots.
  pen.setColor(Qt::black);
  pen.setDashOffset(4);
  painter.setPen(pen);
  painter.drawRect(PixelsOf(selection_).adjusted(0, 0, -1, -1));
}

// Rounded down, not toward zero: at zoom 10, pixel -3 gives dot -1, outside the frame, where
// truncation would give 0.
QPoint DotCanvas::DotAt(const QPointF& pixel) const {
  const double zoom = scene_.zoom;
  return {static_cast<int>(std::floor(pixel.x() / zoom)),
          static_cast<int>(std::floor(pixel.y() / zoom))};
}

void DotCanvas::mousePressEvent(QMouseEvent* event) {
  const QPoint dot = DotAt(event->position());
  lastDot_ = dot;
  emit DotPressed(event->button(), dot.x(), dot.y());
}

// Moves within one dot say nothing new.
void DotCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint dot = DotAt(event->position());
  if (dot == lastDot_) return;
  lastDot_ = dot;
  emit DotMoved(event->buttons(), dot.x(), dot.y());
}

void DotCanvas::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint dot = DotAt(event->position());
  lastDot_ = {-1, -1};
  emit DotReleased(event->button(), dot.x(), dot.y());
}

}  // namespace dw
