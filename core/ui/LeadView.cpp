/*
 * Shows the picture of a TLead, stretched to the widget or zoomed and scrolled, and reports mouse
 * and wheel input as signals. Refresh converts the picture and sets the shown size;
 * LayOutScrollBars then limits the origin and brings the bars in line with it. Resizing, SetOrigin
 * and movements of the bars end in that same layout step, so the Dst fields of the TLead remain
 * the one record of the scroll position. Painting only reads this state, laying picture, marks and
 * outlines over each other in that order.
 */
#include "core/ui/LeadView.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/engine/Geometry.h"
#include "core/ui/RasterImage.h"

namespace dw {
namespace {

const QColor kMarkShade(0, 0, 0, 110);
const QColor kMarkLight(255, 255, 255, 150);

}  // namespace

LeadView::LeadView(QWidget* parent)
    : QWidget(parent),
      backColor_(palette().color(QPalette::Button)),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)) {
  // Imaging controls stay out of the keyboard's tab order.
  setFocusPolicy(Qt::NoFocus);
  // Qt no longer clears the background before paintEvent, so old pixels stay wherever paintEvent
  // does not draw.
  setAttribute(Qt::WA_OpaquePaintEvent);
  horizontal_->hide();
  vertical_->hide();
  connect(horizontal_, &QScrollBar::valueChanged, this, &LeadView::ScrollBarsMoved);
  connect(vertical_, &QScrollBar::valueChanged, this, &LeadView::ScrollBarsMoved);
}

void LeadView::SetPaintSizeMode(PaintSize mode) {
  mode_ = mode;
  // The pointer's moves matter to a zoomed view before any button is down.
  setMouseTracking(mode == PaintSize::kZoom);
  Refresh();
}

void LeadView::Refresh() {
  shown_ = ToQImage(lead_.Bitmap());
  // The outlines belong to the picture and zoom shown before, so they go even when the size stays
  // the same. The marks are kept.
  outlines_.clear();
  if (mode_ == PaintSize::kZoom) {
    const Raster& picture = lead_.Bitmap();
    const float width = static_cast<float>(picture.Width()) * lead_.PaintZoomFactor / 100.0F;
    const float height = static_cast<float>(picture.Height()) * lead_.PaintZoomFactor / 100.0F;
    // Exact comparison works because the same picture size and zoom give the same floats again. A
    // picture 200 wide at 150 percent is shown 300 wide; another of that size keeps the scroll
    // position.
    if (width != lead_.DstWidth || height != lead_.DstHeight) {
      lead_.DstLeft = 0.0F;
      lead_.DstTop = 0.0F;
    }
    lead_.DstWidth = width;
    lead_.DstHeight = height;
    LayOutScrollBars();
  }
  update();
}

// Any origin may be passed: it is stored as given, and the layout step then brings it into range.
void LeadView::SetOrigin(float left, float top) {
  lead_.DstLeft = left;
  lead_.DstTop = top;
  LayOutScrollBars();
  update();
}

void LeadView::SetBackColor(const QColor& colour) {
  backColor_ = colour;
  update();
}

// Does not repaint by itself. The pen is not stored with each outline, so at the next paint the
// new one applies to those already drawn too.
void LeadView::SetDrawPen(const QColor& colour, int width) {
  penColor_ = colour;
  penWidth_ = width;
}

void LeadView::DrawRectangle(int left, int top, int width, int height) {
  // Subtracting the origin stores the outline relative to the picture. With the origin at (-40,
  // -10), a rectangle at (10, 10) is kept at (50, 20). Only an exact match in place and size
  // removes one, so after scrolling the caller must pass its present view position.
  const QRect outline = QRect(left, top, width, height).translated(-Origin());
  const auto drawn = std::find(outlines_.begin(), outlines_.end(), outline);
  if (drawn != outlines_.end()) {
    outlines_.erase(drawn);
  } else {
    outlines_.push_back(outline);
  }
  update();
}

void LeadView::SetMarks(std::vector<Mark> marks) {
  marks_ = std::move(marks);
  update();
}

std::vector<QRect> LeadView::Outlines() const {
  std::vector<QRect> shown;
  for (const QRect& outline : outlines_) shown.push_back(outline.translated(Origin()));
  return shown;
}

QSize LeadView::ViewportSize() const {
  // isVisibleTo tells whether a bar would show once the view does; isVisible would be false for
  // both while the window is still hidden.
  return {width() - (vertical_->isVisibleTo(this) ? kScrollBarRoom : 0),
          height() - (horizontal_->isVisibleTo(this) ? kScrollBarRoom : 0)};
}

QPoint LeadView::Origin() const { return {ToPixels(lead_.DstLeft), ToPixels(lead_.DstTop)}; }

void LeadView::LayOutScrollBars() {
  const int shownWidth = ToPixels(lead_.DstWidth);
  const int shownHeight = ToPixels(lead_.DstHeight);
  const bool zoomed = mode_ == PaintSize::kZoom;
  bool across = zoomed && shownWidth > width();
  bool down = zoomed && shownHeight > height();
  // One bar takes room from the other direction.
  if (across && !down) down = shownHeight > height() - kScrollBarRoom;
  // For example, if a bar took 16 pixels, a picture of 290 x 250 in a widget of 300 x 200 needs
  // the vertical bar, which leaves 284 across, so the horizontal one is needed too. No further
  // pass is required, since by then both are on or neither changes the other.
  if (down && !across) across = shownWidth > width() - kScrollBarRoom;

  const int viewWidth = width() - (down ? kScrollBarRoom : 0);
  const int viewHeight = height() - (across ? kScrollBarRoom : 0);
  const int rangeX = across ? shownWidth - viewWidth : 0;
  const int rangeY = down ? shownHeight - viewHeight : 0;
  // The origin is zero or negative, so its negation is the scroll distance. With a range of 100,
  // an origin of -130 becomes -100 and one of 20 becomes 0. Without a bar the range is 0 and the
  // picture returns to the edge.
  lead_.DstLeft = static_cast<float>(-std::clamp(-Origin().x(), 0, rangeX));
  lead_.DstTop = static_cast<float>(-std::clamp(-Origin().y(), 0, rangeY));
  lead_.DstClipLeft = lead_.DstLeft;
  lead_.DstClipTop = lead_.DstTop;
  lead_.DstClipWidth = lead_.DstWidth;
  lead_.DstClipHeight = lead_.DstHeight;

  // setRange and setValue can emit valueChanged. Without this flag ScrollBarsMoved would run
  // halfway through and overwrite the new origin with the vertical bar's old value.
  layingOut_ = true;
  horizontal_->setGeometry(0, viewHeight, viewWidth, kScrollBarRoom);
  horizontal_->setRange(0, rangeX);
  horizontal_->setPageStep(std::max(1, viewWidth));
  horizontal_->setValue(-Origin().x());
  horizontal_->setVisible(across);
  vertical_->setGeometry(viewWidth, 0, kScrollBarRoom, viewHeight);
  vertical_->setRange(0, rangeY);
  vertical_->setPageStep(std::max(1, viewHeight));
  vertical_->setValue(-Origin().y());
  vertical_->setVisible(down);
  layingOut_ = false;
}

void LeadView::ScrollBarsMoved() {
  if (layingOut_) return;
  SetOrigin(static_cast<float>(-horizontal_->value()), static_cast<float>(-vertical_->value()));
}

// A larger widget can leave the origin beyond the new range, so the layout is redone, which also
// limits the origin.
void LeadView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutScrollBars();
}

void LeadView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (mode_ == PaintSize::kStretch) {
    painter.fillRect(rect(), backColor_);
    if (!shown_.isNull()) painter.drawImage(rect(), shown_);
    return;
  }
  // The outlines are combined with the picture by exclusive or, which only
  // an image can do; the view is composed in one first.
  const QSize viewport = ViewportSize();
  // An image of no size is null and cannot be painted on.
  if (viewport.isEmpty()) return;
  QImage view(viewport, QImage::Format_RGB32);
  view.fill(backColor_);
  QPainter composer(&view);
  if (!shown_.isNull()) {
    composer.drawImage(QRect(Origin(), QSize(ToPixels(lead_.DstWidth), ToPixels(lead_.DstHeight))),
                       shown_);
  }
  if (!shown_.isNull()) DrawMarks(composer);
  if (!outlines_.empty()) {
    // The mode affects everything drawn after it, so the picture and the marks must be done first.
    // With a white pen, a pixel of (200, 40, 0) turns into (55, 215, 255).
    composer.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    composer.setPen(QPen(penColor_, penWidth_));
    composer.setBrush(Qt::NoBrush);
    for (const QRect& outline : outlines_) {
      composer.drawRect(QRectF(outline.translated(Origin())));
    }
  }
  composer.end();
  painter.drawImage(0, 0, view);
  // The corner between two bars.
  if (viewport != size()) {
    // With a single bar the viewport is short in one direction only, so this rectangle has no
    // width or no height and nothing is filled.
    const QRect corner(viewport.width(), viewport.height(), width() - viewport.width(),
                       height() - viewport.height());
    painter.fillRect(corner, palette().color(QPalette::Button));
  }
}

// A dark line under a light broken one shows on light and dark pictures
// alike, and fainter than the outline of the area being edited.
void LeadView::DrawMarks(QPainter& composer) const {
  // Marks are in picture pixels, so they are scaled before the origin is added. At 150 percent and
  // an origin of (-40, -10), a mark at (20, 10) and 30 wide is drawn at (-10, 5) and 45 wide.
  const float scale = lead_.PaintZoomFactor / 100.0F;
  const QPointF origin(Origin());
  composer.setBrush(Qt::NoBrush);
  for (const Mark& mark : marks_) {
    const QRectF region(origin.x() + static_cast<float>(mark.region.left()) * scale,
                        origin.y() + static_cast<float>(mark.region.top()) * scale,
                        static_cast<float>(mark.region.width()) * scale,
                        static_cast<float>(mark.region.height()) * scale);
    composer.setPen(QPen(kMarkShade, 1));
    composer.drawRect(region);
    composer.setPen(
        QPen(kMarkLight, 1, mark.style == MarkStyle::kDashed ? Qt::DashLine : Qt::DotLine));
    composer.drawRect(region);
  }
}

// The wheel scrolls the picture as it would over the bars: down, or across
// when the picture only scrolls that way. With Ctrl it zooms.
void LeadView::wheelEvent(QWheelEvent* event) {
  if (event->modifiers().testFlag(Qt::ControlModifier)) {
    zoomTurn_ += event->angleDelta().y();
    const QPoint at = event->position().toPoint();
    // A notch is 120 units. Three turns of 50 add up to 150, which sends one signal and keeps 30
    // for later; a single turn of 240 sends two.
    while (std::abs(zoomTurn_) >= QWheelEvent::DefaultDeltasPerStep) {
      const bool in = zoomTurn_ > 0;
      zoomTurn_ -= in ? QWheelEvent::DefaultDeltasPerStep : -QWheelEvent::DefaultDeltasPerStep;
      emit ZoomWheel(in, at.x(), at.y());
    }
    event->accept();
    return;
  }
  QScrollBar* bar = vertical_->isVisibleTo(this)     ? vertical_
                    : horizontal_->isVisibleTo(this) ? horizontal_
                                                     : nullptr;
  if (bar == nullptr) {
    // The base class ignores the event, which lets a parent widget scroll instead.
    QWidget::wheelEvent(event);
    return;
  }
  // The bar applies its own step, and its valueChanged signal brings the new position back through
  // ScrollBarsMoved.
  QCoreApplication::sendEvent(bar, event);
}

void LeadView::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  emit MouseDown(event->button(), at.x(), at.y());
}

void LeadView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // A move has no single button that caused it, so the set of buttons held is sent; it is empty
  // when the pointer just passes over a zoomed view.
  emit MouseMove(event->buttons(), at.x(), at.y());
}

void LeadView::mouseReleaseEvent(QMouseEvent* event) {
  // Qt keeps sending the mouse to the widget that was pressed, so a release after a drag can lie
  // outside the view, even at negative coordinates.
  const QPoint at = event->position().toPoint();
  emit MouseUp(event->button(), at.x(), at.y());
}

}  // namespace dw
